// Runs a window program once and measures it from outside, the same way for any program:
//   window_run [--probe LIB] [--idle-seconds S] -- PROGRAM [ARGS...]
// prints one line of key=value figures:
//   exit=N wall_ms=T peak_rss_kib=M            always (M: the child's peak resident memory)
//   first_frame_ms=F                           with --probe: from just before the program was
//                                              started to the end of its first swap; the
//                                              program ends there (its peak is the first frame's)
//   cpu_percent=C                              with --probe and --idle-seconds: the program's
//                                              CPU time over S seconds, starting one second
//                                              after its first swap, as a share of one core;
//                                              then it is asked to quit (SIGTERM)
// LIB is first_swap_probe, preloaded into the program before any LD_PRELOAD of the caller. Exits 1 when the program could not be
// measured (it never swapped, or did not start).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string probe;
  std::optional<double> idleSeconds;
  std::vector<char*> command;
};

std::int64_t nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void sleepSeconds(double seconds) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
  while (nanosleep(&t, &t) != 0) {
  }
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--probe") == 0 && i + 1 < argc) {
      o.probe = argv[++i];
    } else if (std::strcmp(argv[i], "--idle-seconds") == 0 && i + 1 < argc) {
      o.idleSeconds = std::strtod(argv[++i], nullptr);
    } else {
      return std::nullopt;
    }
  }
  if (i + 1 >= argc || (o.idleSeconds && o.probe.empty())) return std::nullopt;
  o.command.assign(argv + i + 1, argv + argc);
  o.command.push_back(nullptr);
  return o;
}

/// The user plus system CPU seconds the process has used so far; nullopt once it is gone.
std::optional<double> cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // Fields after the command name, which ends at the last ')': state is field 3, utime 14, stime 15.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n >= 14) ticks += std::strtod(field.c_str(), nullptr);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Waits up to `timeoutMs` for the probe's 8 bytes; the swap time, or nullopt.
std::optional<std::int64_t> readSwapTime(int fd, int timeoutMs) {
  std::int64_t ns = 0;
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&ns);
  while (got < sizeof ns) {
    pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    const ssize_t n = read(fd, bytes + got, sizeof ns - got);
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return ns;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: window_run [--probe LIB] [--idle-seconds S] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  int swapPipe[2] = {-1, -1};
  if (!options->probe.empty() && pipe(swapPipe) != 0) return 1;

  const std::int64_t startedNs = nowNs();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    if (!options->probe.empty()) {
      close(swapPipe[0]);
      const char* preloaded = std::getenv("LD_PRELOAD");
      const std::string preload = options->probe + (preloaded && *preloaded ? std::string(":") + preloaded : "");
      setenv("LD_PRELOAD", preload.c_str(), 1);
      setenv("FIRST_SWAP_FD", std::to_string(swapPipe[1]).c_str(), 1);
      setenv("FIRST_SWAP_EXIT", options->idleSeconds ? "0" : "1", 1);
    }
    execvp(options->command[0], options->command.data());
    _exit(127);
  }

  std::optional<std::int64_t> swappedNs;
  std::optional<double> cpuPercent;
  if (!options->probe.empty()) {
    close(swapPipe[1]);
    swappedNs = readSwapTime(swapPipe[0], 60'000);
    if (swappedNs && options->idleSeconds) {
      sleepSeconds(1.0);
      const std::optional<double> before = cpuSeconds(child);
      sleepSeconds(*options->idleSeconds);
      const std::optional<double> after = cpuSeconds(child);
      if (before && after) cpuPercent = 100.0 * (*after - *before) / *options->idleSeconds;
    }
    if (!swappedNs || options->idleSeconds) kill(child, SIGTERM);
  }

  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  const std::int64_t endedNs = nowNs();
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

  std::printf("exit=%d wall_ms=%.1f peak_rss_kib=%ld", exitCode, static_cast<double>(endedNs - startedNs) / 1e6,
              usage.ru_maxrss);
  if (swappedNs) std::printf(" first_frame_ms=%.1f", static_cast<double>(*swappedNs - startedNs) / 1e6);
  if (cpuPercent) std::printf(" cpu_percent=%.1f", *cpuPercent);
  std::printf("\n");
  const bool measured = options->probe.empty() || (swappedNs && (!options->idleSeconds || cpuPercent));
  return measured ? 0 : 1;
}
