// One run of the real window under a virtual X server: a script taps from the menu through to
// the first bus level, and a screenshot is taken from the X server while the level shows.
// Skipped where Xvfb or xwd is not installed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/arg_reader.h"
#include "app/play_command.h"
#include "tests/engine/render/image_checks.h"
#include "xwd_image.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::testing::countHue;
using engine::testing::distinctColours;
using engine::testing::keep;
using engine::testing::whole;

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A virtual X server on a display of its own for the life of the object.
class VirtualDisplay {
 public:
  VirtualDisplay() : number_(90 + static_cast<int>(getpid() % 100)) {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string display = ":" + std::to_string(number_);
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "600x1000x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number_);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(50ms);
  }
  ~VirtualDisplay() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string name() const {
    std::string text(1, ':');  // not ":" + number, which GCC 12 warns of falsely (-Wrestrict)
    return text.append(std::to_string(number_));
  }

 private:
  int number_;
  pid_t pid_ = -1;
};

TEST(WindowTest, AScriptTapsThroughToALevelAndTheXServerShowsIt) {
  if (!onPath("Xvfb") || !onPath("xwd")) GTEST_SKIP() << "Xvfb and xwd are needed (packages xvfb, x11-apps)";
  const fs::path folder = fs::temp_directory_path() / ("gf-window-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path script = folder / "to_level.txt", events = folder / "events.jsonl", dump = folder / "screen.xwd";
  std::ofstream(script) << "wait 0.3\ntap butonPlay\nwait 0.3\ntap butonBus\nwait 0.3\ntap level1\n"
                           "until scene 10\nwait 2.5\n";

  VirtualDisplay display;
  const pid_t child = fork();
  if (child == 0) {
    // The window runs in a process of its own, as the game does; _exit skips the leak report
    // of the X and GL libraries at exit.
    setenv("DISPLAY", display.name().c_str(), 1);
    // Multisampled as on a real GPU (the window is then made twice), so the shades counted
    // below include the smoothed edges they were counted with.
    setenv("GF_MULTISAMPLE", "on", 1);
    std::ofstream out(events);
    out << std::unitbuf;
    std::ostringstream err;
    ArgReader args({"--fresh", "--scene", "Menu", "--set", "Tutorial=int:1", "--set", "lvlBus=int:1", "--script",
                    script.string(), "--events"});
    int code = 1;
    try {
      code = runPlayCommand(args, std::cin, out, err);
    } catch (const std::exception& e) {
      err << e.what();
    }
    std::ofstream(folder / "stderr.txt") << err.str();
    _exit(code);
  }

  bool inLevel = false;
  int status = 0;
  bool exited = false;
  for (int i = 0; i < 600 && !inLevel && !exited; ++i) {
    std::this_thread::sleep_for(50ms);
    inLevel = slurp(events).find(R"("ev":"scene","name":"Joc")") != std::string::npos;
    exited = waitpid(child, &status, WNOHANG) == child;
  }
  std::this_thread::sleep_for(800ms);
  const int dumped = std::system(("xwd -root -silent -display " + display.name() + " -out " + dump.string()).c_str());
  if (!exited) waitpid(child, &status, 0);

  ASSERT_TRUE(inLevel) << "the level never loaded; stderr: " << slurp(folder / "stderr.txt");
  ASSERT_TRUE(WIFEXITED(status)) << "the window crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(folder / "stderr.txt");
  const std::string stream = slurp(events);
  EXPECT_NE(stream.find(R"("ev":"summary","scene":"Joc")"), std::string::npos) << stream;

  ASSERT_EQ(dumped, 0);
  const std::optional<engine::PixelImage> screen = testing::readXwd(dump);
  ASSERT_TRUE(screen);
  keep(*screen, "window_bus_level");
  // The window (540x960 of the 600x1000 screen) shows a lit scene, the blue pause button and
  // the bus's yellow poles.
  EXPECT_GT(distinctColours(*screen, whole(*screen)), 300);
  EXPECT_GT(countHue(*screen, whole(*screen), {51, 133, 235}, 8), 4000) << "no pause button";
  EXPECT_GT(countHue(*screen, whole(*screen), {250, 209, 31}, 10), 3000) << "no yellow poles";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace app
