/*
 * Holds the level table as constant data and turns one row of it into a controlNivel record on
 * request. nivel() builds the text id of the wanted map and level, walks kLevels until a row has
 * that id, and lets makeRecord() copy the nine numbers and, as the row's Arrays value directs, the
 * seat codes and masks. tableOrder() gives the places of the rows without building records.
 * Nothing in the table changes at run time, so calls share no mutable state and may come in any
 * order.
 */
#include "game/state/controlMemoria.h"

#include <array>
#include <span>
#include <string_view>

// The level table as designed. Numbers are in field order: Infectado1, Tiempo1, Estrella1,
// Infectado2, Tiempo2, Estrella2, Infectado3, Tiempo3, Estrella3. Mask lists that are all 0 are
// not written out; the record gets one 0 per seat code.

namespace game {

namespace {

// Seat codes of one level, named by map and level. The row's span takes its length from the array,
// so no separate count has to be kept. Where a mask list stands beside the codes, the order
// matters, because the two are paired by position.
constexpr std::int32_t kPargela1_1[] = {4, 12, 16, 17, 13};
constexpr std::int32_t kPargela1_2[] = {1, 3, 11, 14, 15};
constexpr std::int32_t kPargela1_3[] = {3, 4, 10, 11, 12, 13, 31, 32};
constexpr std::int32_t kPargela1_4[] = {7, 8, 11, 13, 15, 16, 17, 18, 19, 20, 21, 24};
constexpr std::int32_t kPargela1_5[] = {4, 7, 12, 15, 33, 19, 26, 27, 32, 34, 24, 29, 22, 16};
// One entry per code of the list above, in the same order. The ones stand at positions 0, 1 and 8
// counted from zero, which marks codes 4, 7 and 32. Adding, removing or moving a code means doing
// the same here.
constexpr std::int32_t kMascara1_5[] = {1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela1_6[] = {3, 4, 7, 12, 16, 14, 32, 34, 31, 18, 19, 20, 21, 23, 24, 25, 28, 29};
constexpr std::int32_t kMascara1_6[] = {0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
// No mask list follows because the row is marked MaskAllZero; makeRecord() supplies eight zeros
// for these eight codes.
constexpr std::int32_t kPargela1_7[] = {36, 40, 4, 12, 16, 27, 30, 13};
constexpr std::int32_t kPargela1_8[] = {37, 41, 3, 11, 14, 15, 30};
constexpr std::int32_t kPargela1_9[] = {3, 4, 10, 11, 12, 13, 31, 32, 22, 23, 24, 25, 38, 42, 39, 43};
constexpr std::int32_t kPargela1_10[] = {3, 4, 5, 12, 16, 17, 32, 21, 24, 25, 10, 11, 14, 15, 31, 18, 19, 23};
constexpr std::int32_t kMascara1_10[] = {1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0};
constexpr std::int32_t kPargela1_11[] = {3, 4, 10, 11, 12, 13, 31, 32, 22, 23, 24, 25, 26, 27, 28, 29, 38, 42, 39, 43};
constexpr std::int32_t kMascara1_11[] = {1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela1_12[] = {3, 10, 11, 12, 13, 31, 32, 22, 23, 24, 25, 26, 27, 30, 38, 42, 39, 43};
// Compared with level 1-11, code 4 is gone from the front of the codes, so the ones for 22 to 25
// stand one position earlier, at 7 to 10.
constexpr std::int32_t kMascara1_12[] = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_1[] = {3, 4, 10, 11, 15, 19, 20, 25, 26, 37, 38, 45, 46, 58, 9};
// The single one is at position 7 and marks code 25.
constexpr std::int32_t kMascara2_1[] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_2[] = {1,  2,  3,  4,  5,  7,  8,  9,  10, 18, 19, 20, 16, 17, 27,
                                        28, 33, 34, 40, 51, 52, 65, 31, 32, 43, 44, 55, 56, 68, 69};
// Codes and masks both break after fifteen entries, so the columns can be read against each other:
// the one that ends the first line belongs to code 27.
constexpr std::int32_t kMascara2_2[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1,
                                        1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0};
constexpr std::int32_t kPargela2_3[] = {1, 6, 8,  13, 18, 20, 25, 30, 32, 37, 42, 44, 49, 54, 56,
                                        3, 5, 10, 15, 17, 22, 27, 29, 34, 39, 41, 46, 51, 53, 58};
constexpr std::int32_t kPargela2_4[] = {3, 4, 0, 1, 2, 9, 10, 7, 8, 12, 13, 14, 15, 44, 55, 66, 45, 58, 70, 71, 217};
constexpr std::int32_t kMascara2_4[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_5[] = {9, 10, 22, 33, 56, 55, 68, 81, 92, 93, 218};
constexpr std::int32_t kPargela2_6[] = {2, 13, 31, 42, 55, 67, 79, 85, 98, 110, 121, 133, 145, 156, 169, 182, 193, 200};
// Here the zeros are the exception: positions 5, 11 and 17 leave codes 67, 133 and 200 unmarked.
constexpr std::int32_t kMascara2_6[] = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0};
constexpr std::int32_t kPargela2_7[] = {219, 25, 26, 31, 43, 44, 42, 56, 61, 62, 70, 76,
                                        88,  89, 27, 28, 33, 34, 35, 45, 46, 57, 70, 71};
constexpr std::int32_t kMascara2_7[] = {0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_8[] = {7,  8,  13, 19, 26, 220, 51, 52, 65, 70, 221,
                                        85, 86, 87, 91, 92, 93,  82, 83, 88, 89, 90};
constexpr std::int32_t kMascara2_8[] = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_9[] = {3,  10,  15, 27, 222, 37,  38,  42,  43,  44,  55,  68,
                                        69, 223, 98, 99, 103, 104, 115, 121, 112, 117, 105, 106};
// Marks codes 3, 10, 15 and 44, from positions 0, 1, 2 and 9.
constexpr std::int32_t kMascara2_9[] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_10[] = {7,   8,   19,  31,  38,  224, 73,  74,  85,  92,  98,  75,  76,  82,  87,
                                         89,  94,  99,  225, 127, 128, 133, 145, 158, 129, 130, 135, 147, 159, 226,
                                         181, 182, 193, 200, 211, 212, 205, 183, 184, 190, 195, 208, 213};
// Both lists have 43 entries but wrap at different places, fifteen codes against 22 masks on the
// first line, so pair them by counting from the start. The one that opens the second line is at
// position 22 and belongs to code 145.
constexpr std::int32_t kMascara2_10[] = {0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1,
                                         1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0};
constexpr std::int32_t kPargela2_11[] = {
    0,   1,   2,   7,   14,  3,   4,   16,  21,  22,  227, 50,  49,  55,  56,  61,  68,  51,  52,  57,  58,  69,
    228, 91,  92,  104, 103, 110, 93,  94,  100, 99,  105, 106, 111, 229, 134, 133, 140, 144, 145, 146, 150, 151,
    152, 158, 169, 176, 187, 200, 135, 136, 141, 147, 148, 149, 153, 154, 155, 165, 166, 177, 178, 190, 195};
// Matches the 65 codes line by line, 22, 22 and 21 entries. The two ones on the last line
// therefore belong to codes 141 and 147.
constexpr std::int32_t kMascara2_11[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0,
                                         0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela2_12[] = {19,  20,  32,  21,  22,  45,  230, 67,  68,  79,  90,  103, 116,
                                         115, 69,  82,  95,  105, 106, 117, 231, 152, 170, 181, 182, 193,
                                         206, 153, 172, 177, 191, 201, 232, 216, 184, 8,   9};
// Has 37 entries like the codes, though the lines break elsewhere; the closing pair of ones marks
// codes 8 and 9.
constexpr std::int32_t kMascara2_12[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0,
                                         0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1};
constexpr std::int32_t kPargela3_1[] = {1, 8, 22, 25, 29, 33};
constexpr std::int32_t kPargela3_2[] = {0, 10, 14, 16, 19, 26, 30, 32};
constexpr std::int32_t kPargela3_3[] = {2, 11, 14, 19, 26, 33, 87};
// Marks the first five codes and leaves 33 and 87 unmarked.
constexpr std::int32_t kMascara3_3[] = {1, 1, 1, 1, 1, 0, 0};
constexpr std::int32_t kPargela3_4[] = {4, 12, 22, 25, 29, 32, 3, 10, 16, 19, 35, 38, 85, 52, 57, 39, 45};
constexpr std::int32_t kMascara3_4[] = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela3_5[] = {6, 10, 13, 17, 19, 29, 33, 85, 42, 45, 50, 88};
constexpr std::int32_t kPargela3_6[] = {5, 8, 13, 18, 27, 33, 85, 52, 55, 57, 42, 46, 49, 87, 88};
constexpr std::int32_t kPargela3_7[] = {1,  11, 8,  21, 25, 26, 33, 6,  13, 19, 29, 85, 51,
                                        55, 57, 65, 70, 42, 45, 47, 50, 59, 61, 88, 89};
constexpr std::int32_t kPargela3_8[] = {0, 6, 10, 13, 18, 34, 30, 85, 51, 53, 57, 66, 70, 58, 61, 87, 89};
// Positions 0 to 3, 9, 11 and 13 are set, which marks codes 0, 6, 10, 13, 53, 66 and 58.
constexpr std::int32_t kMascara3_8[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0};
constexpr std::int32_t kPargela3_9[] = {1, 6, 11, 22, 25, 29, 33, 85, 51, 54, 57, 64, 61, 71, 76, 88};
constexpr std::int32_t kMascara3_9[] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kPargela3_10[] = {9, 11, 23, 34, 38, 85, 51, 54, 57, 39, 43, 48};
// Marks codes 9, 11, 54 and 43, from positions 0, 1, 7 and 10.
constexpr std::int32_t kMascara3_10[] = {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
constexpr std::int32_t kPargela3_11[] = {6,  10, 14, 19, 26, 29, 1,  8,  21, 23, 25, 33, 85, 52, 56,
                                         64, 69, 42, 47, 74, 71, 78, 80, 83, 84, 86, 87, 88, 89, 90};
constexpr std::int32_t kPargela3_12[] = {10};

// Tells makeRecord() how to fill the two lists: None leaves both unset, MaskAllZero copies the
// codes and makes a zero for each, and Listed copies both as written.
enum class Arrays { None, MaskAllZero, Listed };

// One level as stored. The spans only point at the constant arrays above, which live as long as
// the program, so rows are cheap and own nothing.
struct LevelRow {
  std::string_view id;
  // Repeats the id as numbers. nivel() searches by id while tableOrder() returns place, so the two
  // must name the same level.
  LevelId place;
  std::array<std::int32_t, 9> numbers;
  std::span<const std::int32_t> pargela;
  std::span<const std::int32_t> mascara;
  Arrays arrays;
};

// One row for 0-1 and twelve for each of maps 1 to 3, which makes 37. The size has to follow when
// rows are added or removed: too many rows do not compile, while too few would leave blank ones
// that nivel() cannot find but tableOrder() would still list.
constexpr std::array<LevelRow, 37> kLevels{{
    {"0-1", {0, 1}, {1, 60, 3, 1, 60, 3, 1, 60, 3}, {}, {}, Arrays::None},
    {"1-1", {1, 1}, {2, 60, 1, 2, 40, 2, 3, 30, 3}, kPargela1_1, {}, Arrays::MaskAllZero},
    {"1-2", {1, 2}, {2, 60, 1, 2, 40, 2, 3, 30, 3}, kPargela1_2, {}, Arrays::MaskAllZero},
    {"1-3", {1, 3}, {2, 60, 1, 2, 30, 2, 3, 20, 3}, kPargela1_3, {}, Arrays::MaskAllZero},
    {"1-4", {1, 4}, {3, 60, 1, 3, 40, 2, 4, 30, 3}, kPargela1_4, {}, Arrays::MaskAllZero},
    {"1-5", {1, 5}, {3, 60, 1, 3, 30, 2, 3, 20, 3}, kPargela1_5, kMascara1_5, Arrays::Listed},
    {"1-6", {1, 6}, {4, 60, 1, 4, 30, 2, 5, 40, 3}, kPargela1_6, kMascara1_6, Arrays::Listed},
    {"1-7", {1, 7}, {2, 60, 1, 3, 30, 2, 3, 15, 3}, kPargela1_7, {}, Arrays::MaskAllZero},
    {"1-8", {1, 8}, {2, 60, 1, 3, 30, 2, 3, 15, 3}, kPargela1_8, {}, Arrays::MaskAllZero},
    {"1-9", {1, 9}, {3, 60, 1, 4, 30, 2, 5, 30, 3}, kPargela1_9, {}, Arrays::MaskAllZero},
    {"1-10", {1, 10}, {3, 60, 1, 4, 40, 2, 5, 30, 3}, kPargela1_10, kMascara1_10, Arrays::Listed},
    {"1-11", {1, 11}, {3, 60, 1, 3, 40, 2, 3, 30, 3}, kPargela1_11, kMascara1_11, Arrays::Listed},
    {"1-12", {1, 12}, {4, 60, 1, 4, 40, 2, 4, 30, 3}, kPargela1_12, kMascara1_12, Arrays::Listed},
    {"2-1", {2, 1}, {6, 60, 1, 7, 40, 2, 8, 30, 3}, kPargela2_1, kMascara2_1, Arrays::Listed},
    {"2-2", {2, 2}, {2, 60, 1, 3, 40, 2, 4, 30, 3}, kPargela2_2, kMascara2_2, Arrays::Listed},
    {"2-3", {2, 3}, {3, 60, 1, 6, 40, 2, 9, 30, 3}, kPargela2_3, {}, Arrays::MaskAllZero},
    {"2-4", {2, 4}, {4, 60, 1, 5, 40, 2, 6, 40, 3}, kPargela2_4, kMascara2_4, Arrays::Listed},
    {"2-5", {2, 5}, {6, 60, 1, 7, 40, 2, 8, 30, 3}, kPargela2_5, {}, Arrays::MaskAllZero},
    {"2-6", {2, 6}, {1, 60, 1, 2, 45, 3, 3, 40, 3}, kPargela2_6, kMascara2_6, Arrays::Listed},
    {"2-7", {2, 7}, {4, 60, 1, 5, 40, 2, 6, 30, 3}, kPargela2_7, kMascara2_7, Arrays::Listed},
    {"2-8", {2, 8}, {5, 60, 1, 8, 40, 2, 9, 30, 3}, kPargela2_8, kMascara2_8, Arrays::Listed},
    {"2-9", {2, 9}, {7, 120, 1, 8, 60, 2, 10, 45, 3}, kPargela2_9, kMascara2_9, Arrays::Listed},
    {"2-10", {2, 10}, {11, 150, 1, 13, 100, 2, 15, 50, 3}, kPargela2_10, kMascara2_10, Arrays::Listed},
    {"2-11", {2, 11}, {13, 150, 1, 16, 100, 2, 20, 50, 3}, kPargela2_11, kMascara2_11, Arrays::Listed},
    {"2-12", {2, 12}, {13, 150, 1, 13, 150, 2, 13, 150, 3}, kPargela2_12, kMascara2_12, Arrays::Listed},
    {"3-1", {3, 1}, {6, 60, 1, 6, 40, 2, 6, 30, 3}, kPargela3_1, {}, Arrays::MaskAllZero},
    {"3-2", {3, 2}, {6, 60, 1, 7, 40, 2, 7, 30, 3}, kPargela3_2, {}, Arrays::MaskAllZero},
    {"3-3", {3, 3}, {1, 60, 1, 1, 50, 2, 1, 40, 3}, kPargela3_3, kMascara3_3, Arrays::Listed},
    {"3-4", {3, 4}, {5, 120, 1, 6, 85, 2, 3, 70, 3}, kPargela3_4, kMascara3_4, Arrays::Listed},
    {"3-5", {3, 5}, {7, 120, 1, 9, 100, 2, 11, 90, 3}, kPargela3_5, {}, Arrays::MaskAllZero},
    {"3-6", {3, 6}, {7, 150, 1, 9, 100, 2, 7, 100, 3}, kPargela3_6, {}, Arrays::MaskAllZero},
    {"3-7", {3, 7}, {8, 60, 110, 9, 100, 2, 9, 90, 3}, kPargela3_7, {}, Arrays::MaskAllZero},
    {"3-8", {3, 8}, {5, 130, 1, 6, 110, 2, 7, 100, 3}, kPargela3_8, kMascara3_8, Arrays::Listed},
    {"3-9", {3, 9}, {9, 135, 1, 11, 130, 2, 14, 120, 3}, kPargela3_9, kMascara3_9, Arrays::Listed},
    {"3-10", {3, 10}, {5, 110, 1, 5, 100, 2, 6, 80, 3}, kPargela3_10, kMascara3_10, Arrays::Listed},
    {"3-11", {3, 11}, {16, 250, 1, 17, 250, 2, 18, 250, 3}, kPargela3_11, {}, Arrays::MaskAllZero},
    {"3-12", {3, 12}, {1, 60, 1, 1, 60, 2, 1, 60, 3}, kPargela3_12, {}, Arrays::MaskAllZero},
}};

// Builds a record with its own copies of the lists, so a caller's changes to one cannot reach the
// table.
controlNivel makeRecord(const LevelRow& row) {
  controlNivel::Codes pargela;
  controlNivel::Codes mascara;
  switch (row.arrays) {
    case Arrays::None: break;
    case Arrays::MaskAllZero:
      pargela.emplace(row.pargela.begin(), row.pargela.end());
      // The size comes from the codes, not from the row's empty mask span: the five codes of 1-1
      // give five zeros.
      mascara.emplace(row.pargela.size(), 0);
      break;
    case Arrays::Listed:
      pargela.emplace(row.pargela.begin(), row.pargela.end());
      // Copied without comparing lengths, so keeping one mask per code is up to the arrays above.
      mascara.emplace(row.mascara.begin(), row.mascara.end());
      break;
  }
  const auto& n = row.numbers;
  // The numbers are passed by position, three groups of three; for 1-6 these are 4, 60, 1, then 4,
  // 30, 2, then 5, 40, 3. Reordering a row would compile and silently change the level.
  return controlNivel(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], std::move(pargela), std::move(mascara));
}

}  // namespace

// The dash keeps the two numbers apart: map 1 level 11 gives 1-11 and map 11 level 1 gives 11-1.
// There is no padding, so the ids in the table must be written without it too.
std::string levelIdText(std::int32_t mapa, std::int32_t nivel) {
  return std::to_string(mapa) + "-" + std::to_string(nivel);
}

// Needs an exact match of the id. A place outside the table, such as map 1 level 13, gives an
// empty result and not a neighbouring level, so callers must test for it. Each call builds a new
// record.
std::optional<controlNivel> controlMemoria::nivel(std::int32_t mapa, std::int32_t level) const {
  const std::string id = levelIdText(mapa, level);
  for (const LevelRow& row : kLevels) {
    if (row.id == id) return makeRecord(row);
  }
  return std::nullopt;
}

// Returns the places in the order the rows are written, which is numeric, so 1-10 comes after 1-9
// and not after 1-1 as sorting the id texts would put it. Moving a row changes this result but not
// what nivel() finds.
std::vector<LevelId> controlMemoria::tableOrder() const {
  std::vector<LevelId> order;
  order.reserve(kLevels.size());
  for (const LevelRow& row : kLevels) order.push_back(row.place);
  return order;
}

}  // namespace game
