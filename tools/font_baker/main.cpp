// germflick-font-baker: bakes the signed-distance-field atlas of a TrueType font ahead of time and
// writes its two files (see engine/render/font_atlas_file.h), so the program loads it ready-made.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_atlas_file.h"
#include "tools/font_baker/font_baking.h"

namespace {

// Returns the exit code as well, 0 for help on stdout and 2 for a wrong call.
int usage(std::FILE* to) {
  std::fputs(
      "usage: germflick-font-baker FONT.ttf OUT\n"
      "Bakes the UI font's distance-field atlas from FONT.ttf and writes OUT.glyphs (metrics, glyphs,\n"
      "kerning) and OUT.r8 (the atlas, one byte a texel), then prints the atlas's figures.\n",
      to);
  return to == stdout ? 0 : 2;
}

// Binary mode keeps the bytes as they are. An empty file gives an empty vector, which
// bakeFontAtlas rejects as unreadable.
std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Buffered bytes may fail only when they are flushed, and the stream's destructor would not
  // report it. A file that could not be opened is caught here too, as its stream is already in a
  // failed state.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) return usage(stdout);
  if (argc != 3) return usage(stderr);
  // Reading, baking and writing all report failure by throwing, so this one handler gives the
  // message and exit code 1.
  try {
    const engine::FontAtlas atlas = tools::bakeFontAtlas(readFile(argv[1]));
    // Encoded before the first write, so a font that cannot be baked leaves existing output files
    // untouched.
    const std::vector<std::uint8_t> table = engine::encodeFontAtlasTable(atlas.data());
    const std::string out = argv[2];
    writeFile(out + ".glyphs", table);
    writeFile(out + ".r8", atlas.pixels());
    std::printf("%s: atlas %dx%d (%zu bytes), %zu glyphs, %zu kerning pairs, table %zu bytes\n", out.c_str(),
                atlas.width(), atlas.height(), atlas.pixels().size(), atlas.data().glyphs.size(),
                atlas.data().kerning.size(), table.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "germflick-font-baker: %s\n", e.what());
    return 1;
  }
  return 0;
}
