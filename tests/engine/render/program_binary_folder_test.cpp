// The folder that keeps program binaries between runs: what it gives back, and what it refuses
// to read or write.

#include "engine/render/program_binary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The bytes follow from the seed, wrapping at 256: seed 1 gives 1, 8, 15 and so on. Equal
// arguments give equal bytes, so a test can rebuild what it expects instead of keeping a copy.
ProgramBinary binaryOf(std::uint32_t format, std::size_t size, unsigned char seed) {
  ProgramBinary binary{.format = format, .bytes = std::vector<unsigned char>(size)};
  for (std::size_t i = 0; i < size; ++i) binary.bytes[i] = static_cast<unsigned char>(seed + i * 7);
  return binary;
}

// Searches subfolders and lists folders as well as files, by bare name. A missing folder gives an
// empty list.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(ProgramBinaryFolderTest, GivesBackWhatWasStoredUnderEachKeyAndTheLatestOfEach) {
  testing::TempDir dir;
  // Neither level of this path exists yet, so storing has to create both.
  ProgramBinaryFolder folder(dir / "cache" / "programs");
  EXPECT_FALSE(folder.load("00ab").has_value()) << "nothing stored yet";

  folder.store("00ab", binaryOf(0x8741, 5000, 1));
  folder.store("ff00", binaryOf(7, 1, 2));
  folder.store("00ab", binaryOf(0x8742, 300, 3));
  // A second object on the same path, so what it returns must come from disk and not from the
  // first one's memory.
  ProgramBinaryFolder later(dir / "cache" / "programs");
  const std::optional<ProgramBinary> first = later.load("00ab");
  const std::optional<ProgramBinary> second = later.load("ff00");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(first->format, 0x8742u);
  EXPECT_EQ(first->bytes, binaryOf(0x8742, 300, 3).bytes);
  EXPECT_EQ(second->bytes, binaryOf(7, 1, 2).bytes);
  // Each binary is one file, and no half-written one is left beside it.
  EXPECT_EQ(filesIn(dir / "cache" / "programs").size(), 2u);
}

TEST(ProgramBinaryFolderTest, KeysThatAreNotPlainNamesReachNoFile) {
  testing::TempDir dir;
  ProgramBinaryFolder folder(dir / "programs");
  folder.store("inside", binaryOf(1, 10, 1));
  // Separators, dots, spaces, an empty key and one of 65 characters are refused both ways: nothing
  // is written and nothing is found.
  for (const std::string& key : std::vector<std::string>{"", "../outside", "a/b", "..", "a.b", "with space", std::string(65, 'a')}) {
    folder.store(key, binaryOf(1, 10, 9));
    EXPECT_FALSE(folder.load(key).has_value()) << key;
  }
  // Lists from the parent folder, where a file written for "../outside" would show up as an extra
  // entry.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"programs", "inside.program"}));
}

TEST(ProgramBinaryFolderTest, FilesThatAreNotWholeBinariesReadAsMissing) {
  testing::TempDir dir;
  ProgramBinaryFolder folder(dir.path());
  folder.store("k", binaryOf(3, 64, 4));
  std::ifstream in(dir / "k.program", std::ios::binary);
  const std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A 12-byte header precedes the 64 bytes stored. The cases below depend on this layout, with the
  // magic at byte 0 and the count at byte 8.
  ASSERT_EQ(good.size(), 12u + 64u);

  // The same file with one byte changed.
  const auto changed = [&good](std::size_t at, char to) {
    std::vector<char> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at));
    bytes.push_back(to);
    bytes.insert(bytes.end(), good.begin() + static_cast<std::ptrdiff_t>(at) + 1, good.end());
    return bytes;
  };
  // Each case breaks one rule. Raising the count from 64 to 65 asks for one byte more than the
  // file holds, and the last case is one byte over 4 MiB.
  const struct {
    const char* what;
    std::vector<char> bytes;
  } cases[] = {
      {"empty", {}},
      {"header cut short", std::vector<char>(good.begin(), good.begin() + 11)},
      {"bytes cut short", std::vector<char>(good.begin(), good.end() - 1)},
      {"another magic", changed(0, 'X')},
      {"a count past the end", changed(8, static_cast<char>(65))},
      {"past the size limit", std::vector<char>((4u << 20) + 1, 'G')},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before load opens it.
    std::ofstream(dir / "k.program", std::ios::binary | std::ios::trunc)
        .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_FALSE(folder.load("k").has_value()) << c.what;
  }
}

TEST(ProgramBinaryFolderTest, AFolderThatCannotBeMadeKeepsNothingAndSaysNothing) {
  testing::TempDir dir;
  // A regular file cannot have a folder beneath it, so creating "taken/programs" is bound to fail
  // whatever the user's rights.
  std::ofstream(dir / "taken") << "a file where the folder should be";
  ProgramBinaryFolder folder(dir / "taken" / "programs");
  folder.store("k", binaryOf(1, 10, 1));
  EXPECT_FALSE(folder.load("k").has_value());
  // An empty path is a second way to have no folder, and it is equally quiet.
  ProgramBinaryFolder nowhere{fs::path()};
  nowhere.store("k", binaryOf(1, 10, 1));
  EXPECT_FALSE(nowhere.load("k").has_value());
}

TEST(ProgramBinaryKeyTest, TheSamePartsGiveTheSameKeyAndAnyChangeAnother) {
  const auto key = [](std::initializer_list<std::string_view> parts) {
    return programBinaryKey(std::span<const std::string_view>(parts.begin(), parts.size()));
  };
  const std::string base = key({"Mesa", "llvmpipe", "void main() {}"});
  // Sixteen hex digits hold 64 bits. They also satisfy the folder's rule for plain names.
  EXPECT_EQ(base.size(), 16u);
  EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(key({"Mesa", "llvmpipe", "void main() {}"}), base);
  EXPECT_NE(key({"Mesa", "llvmpipe", "void main() { }"}), base);
  EXPECT_NE(key({"Mesa", "llvmpipe 2", "void main() {}"}), base);
  // Joined together, both lists read "Mesallvmpipe", so the key has to depend on where each part
  // ends.
  EXPECT_NE(key({"Mesall", "vmpipe", "void main() {}"}), base) << "parts run together";
}

}  // namespace
}  // namespace engine
