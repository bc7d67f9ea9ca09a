#pragma once
// The product types (processor boards) 0 to 13 as rows: everything a board
// does differently from the others is a field of its row, so a new board or
// a changed trait is one row, not a list of type numbers in some function.
// A product type outside 0..13 (a hand-edited BoardSel) reads as the plain
// row: 48 plans, the short frames, no extra pages and no sources.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace wall {

// One input source of a board's list: the name offered and its SourceCode.
struct SourceEntry {
  std::string_view name;
  int sourceCode = 0;
};

// The names the wall grid shows for SourceCodes 0 to 12 (12: no source).
using GridNames = std::array<std::string_view, 13>;

namespace product_sources {
inline constexpr SourceEntry kAster[] = {{"VGA", 0}, {"AV", 2}};
inline constexpr SourceEntry kBramble[] = {{"VGA", 0}, {"AV", 2}, {"AV2", 3}, {"DVI", 10}, {"HDMI", 11}};
inline constexpr SourceEntry kCedar[] = {{"VGA", 0}, {"AV", 2}, {"DVI", 10}, {"DP", 11}};
inline constexpr SourceEntry kDahlia[] = {{"VGA", 0}, {"AV", 2}, {"AV2", 3}, {"DVI", 10}, {"HDMI", 11}};
inline constexpr SourceEntry kElder[] = {{"VGA", 0},   {"AV", 2},   {"AV2", 3},   {"AV3", 4},
                                         {"YPBPR", 8}, {"DVI", 10}, {"HDMI", 11}};
inline constexpr SourceEntry kHeather[] = {{"VGA", 0},    {"AV1", 2},   {"AV2", 3},   {"AV3", 4},
                                           {"SVIDEO", 7}, {"YPBPR", 8}, {"DVI1", 10}, {"DVI2", 11}};
inline constexpr SourceEntry kFennel[] = {{"VGA", 0},   {"AV", 2},   {"SVIDEO", 7},
                                          {"YPBPR", 8}, {"DVI", 10}, {"HDMI", 11}};
inline constexpr SourceEntry kGorse[] = {{"VGA1", 0}, {"VGA2", 1}, {"AV1", 2},   {"AV2", 3},
                                         {"AV3", 4},  {"AV4", 5},  {"DVI1", 10}, {"HDMI1", 11}};
inline constexpr SourceEntry kIvy[] = {{"VGA", 0}, {"AV", 2}, {"YPBPR", 8}, {"HDMI1", 10}, {"HDMI2", 11}};
inline constexpr SourceEntry kJuniper[] = {{"VGA", 0}, {"AV", 2}, {"YPBPR", 8}, {"DVI1", 10}};
inline constexpr SourceEntry kKestrel[] = {{"VGA", 0},  {"AV1", 2},    {"AV2", 3},   {"AV3", 4},  {"AV4", 5},
                                           {"QUAD", 6}, {"SVIDEO", 7}, {"DVI1", 10}, {"DVI2", 11}};
inline constexpr SourceEntry kType11[] = {{"VGA", 0},    {"RGBHV", 1}, {"AV1", 2},  {"AV2", 3},
                                          {"SVIDEO", 7}, {"YPBPR", 8}, {"DVI", 10}, {"HDMI", 11}};
inline constexpr SourceEntry kLarch[] = {{"VGA", 0},    {"RGBHV", 1}, {"AV1", 2},  {"YPBPR", 8},
                                         {"YPBPR2", 9}, {"DVI1", 10}, {"DVI2", 11}};
inline constexpr SourceEntry kMyrtle[] = {{"VGA", 0},   {"RGBHV", 1},  {"AV1", 2},   {"AV2", 3},  {"SVIDEO", 7},
                                          {"YPBPR", 8}, {"YPBPR2", 9}, {"DVI1", 10}, {"DVI2", 11}};

inline constexpr GridNames kHdmi = {"VGA", "RGB", "AV",   "AV2", "AV3",  "AV4", "AV5",
                                    "SV",  "YUV", "YUV2", "DVI", "HDMI", ""};
inline constexpr GridNames kDp = {"VGA", "RGB", "AV",   "AV2", "AV3", "AV4", "AV5",
                                  "SV",  "YUV", "YUV2", "DVI", "DP",  ""};
inline constexpr GridNames kDvi12 = {"VGA", "RGB",  "AV1", "AV2",  "AV3",  "AV4", "AV5",
                                     "SV",  "YUV", "YUV2", "DVI1", "DVI2", ""};
inline constexpr GridNames kGorseNames = {"VGA1", "VGA2", "AV1", "AV2", "AV3", "AV4", "DVI1",
                                          "HDMI1", "",    "",    "",    "",    ""};
inline constexpr GridNames kHdmi12 = {"VGA", "RGB",  "AV", "AV2",   "AV3",   "AV4", "AV5",
                                      "SV",  "YUV", "YUV2", "HDMI1", "HDMI2", ""};
inline constexpr GridNames kJuniperNames = {"VGA", "RGB",  "AV",   "AV2",  "AV3", "AV4", "AV5",
                                           "SV",  "YUV", "YUV2", "DVI1", "DVI2", ""};
inline constexpr GridNames kQuad = {"VGA", "RGB",  "AV1", "AV2",  "AV3",  "AV4", "QUAD",
                                    "SV",  "YUV", "YUV2", "DVI1", "DVI2", ""};
inline constexpr GridNames kAv1Hdmi = {"VGA", "RGB", "AV1",  "AV2", "AV3",  "AV4", "AV5",
                                       "SV",  "YUV", "YUV2", "DVI", "HDMI", ""};
}  // namespace product_sources

struct ProductRow {
  // The class byte of the timer system's wall frames (the 7- and 9-byte formats).
  std::uint8_t timerClass = 0xB0;
  // The board takes ButtonWrite where the others take ButtonIncDec, the
  // extended colour frame and its own remote-key codes; it keeps 16 plans
  // and has no read-back.
  bool extendedFrames = false;
  int planCount = 48;
  // AV entries per unit in the matrix tables and the plan recall stride.
  int entriesPerUnit = 1;
  // The matrix tables hold one entry per AV channel (four) and DVI input (two).
  bool channelTables = false;
  // The projection page ("TabSheet5") shown by a login and read by "读取所有".
  bool projectionPage = false;
  // The second projection sheet ("TabSheet6") shown by a login.
  bool secondProjectionSheet = false;
  // "温度信息" and "版本信息" ("btn2", "btn3") shown by a login.
  bool infoButtons = false;
  // "温度控制" and its sheet ("N62", "suiTabSheet1") shown by a login.
  bool temperatureControl = false;
  // The picture-in-picture page with size groups, whose "写" wait for a read.
  bool pipSizes = false;
  // The test-pattern page's "-"/"+" step with 0x80/0x81.
  bool wideTestPattern = false;
  // The defaults of CmdForm, bReadEn and bManYou when the file has none.
  int defaultCmdForm = 0;
  int defaultReadEn = 0;
  int defaultManYou = 0;
  // The command-format list entry the system settings show; -1: the stored one.
  int shownCmdForm = -1;
  std::span<const SourceEntry> sources = {};
  // The wall grid's names of the sources; none outside 0..13.
  const GridNames* gridNames = nullptr;
};

inline constexpr int kProductTypes = 14;

// Row n is product type n; a row names only what differs from the plain board.
namespace product_rows {
namespace s = product_sources;
inline constexpr std::array<ProductRow, kProductTypes> kRows = {{
    /* 0 Aster */ {.sources = s::kAster, .gridNames = &s::kHdmi},
    /* 1 Bramble A/B */ {.temperatureControl = true, .sources = s::kBramble, .gridNames = &s::kHdmi},
    /* 2 Cedar */ {.sources = s::kCedar, .gridNames = &s::kDp},
    /* 3 Dahlia */
    {.timerClass = 0xB1, .extendedFrames = true, .planCount = 16, .sources = s::kDahlia, .gridNames = &s::kHdmi},
    /* 4 Elder: the system settings show "9个字节" */
    {.timerClass = 0xB1, .extendedFrames = true, .planCount = 16, .shownCmdForm = 2, .sources = s::kElder,
     .gridNames = &s::kHdmi},
    /* 5 Heather */ {.defaultReadEn = 1, .defaultManYou = 1, .sources = s::kHeather, .gridNames = &s::kDvi12},
    /* 6 Fennel */ {.sources = s::kFennel, .gridNames = &s::kHdmi},
    /* 7 Gorse */ {.sources = s::kGorse, .gridNames = &s::kGorseNames},
    /* 8 Ivy */ {.sources = s::kIvy, .gridNames = &s::kHdmi12},
    /* 9 Juniper */ {.defaultReadEn = 1, .sources = s::kJuniper, .gridNames = &s::kJuniperNames},
    /* 10 Kestrel */
    {.entriesPerUnit = 4, .channelTables = true, .defaultReadEn = 1, .defaultManYou = 1, .sources = s::kKestrel,
     .gridNames = &s::kQuad},
    /* 11 (no menu entry) */
    {.projectionPage = true, .secondProjectionSheet = true, .wideTestPattern = true, .sources = s::kType11,
     .gridNames = &s::kAv1Hdmi},
    /* 12 Larch */
    {.projectionPage = true, .secondProjectionSheet = true, .pipSizes = true, .wideTestPattern = true,
     .defaultCmdForm = 1, .defaultReadEn = 1, .sources = s::kLarch, .gridNames = &s::kDvi12},
    /* 13 Myrtle */
    {.projectionPage = true, .infoButtons = true, .pipSizes = true, .defaultCmdForm = 1, .defaultReadEn = 1,
     .sources = s::kMyrtle, .gridNames = &s::kDvi12},
}};
// What a product type outside 0..13 reads as.
inline constexpr ProductRow kUnknown{};
}  // namespace product_rows

inline constexpr const std::array<ProductRow, kProductTypes>& kProductTable = product_rows::kRows;

// The row of a product type; the plain row without sources outside 0..13.
inline constexpr const ProductRow& productRow(int productType) {
  if (productType < 0 || productType >= kProductTypes) return product_rows::kUnknown;
  return kProductTable[static_cast<std::size_t>(productType)];
}

}  // namespace wall
