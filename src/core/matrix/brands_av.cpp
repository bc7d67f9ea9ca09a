// The AV brands' switch commands (SourceCode 2 to 6): one row per brand of
// the AV brand list, in list order. Each row is a family with its
// parameters or a format of the brand's own in the Packet notation; the
// longer ones live in formats_av and mainvan_formats.
#include "core/matrix/brand_tables.h"
#include "core/matrix/format_families.h"
#include "core/matrix/formats_av.h"
#include "core/matrix/mainvan_formats.h"
#include "core/matrix/own_formats.h"

namespace wall {

namespace {

// The preset families of the rows' last field.
using enum PresetFamily;

// The text of the 'A' and 'N01' brands after their numbers.
constexpr std::string_view kPeTail = "031000000B";

// The LQAD and PE5051K rows share this form, so a change reaches both. The output comes before the
// input, then kPeTail, which the PE5052NTK and PE5052K forms also end with.
void lqad(Packet& p, const SwitchCall& c, int out) { p.ch('A').D3(out).D3(c.in).text(kPeTail); }

// SWITCHER's whole-wall form, used instead of the per-output walk. brands_dvi_ypbpr.cpp has its
// own copy in its own unnamed namespace, so editing one leaves the other as it is.
void switcherWholeWall(Packet& p, const SwitchCall& c) { p.x(0x40).D2(c.id).ch(',').D2(c.in).text("ALL!"); }

// Formats used by several rows are built once here and copied into each row's format field;
// kMainvan serves MAINVAN, HOKUTO1 and P-Video. If their initializers run at startup, defining
// them above kRows matters, since dynamic initialization within a translation unit follows
// definition order.
const BrandFormat kMainvan = mainvanFrame();
const BrandFormat kFFFrame = ffFrame(sw(0x03, 0x05, 0x04));
// f2Frame is written twice, 30 ms apart, for SISO, HOKUTO2 and ACV. kF8Twice does the same at 100
// ms for ADT and XTA002, while YM001 and LWAD take f8Frame as it is.
const BrandFormat kF2Twice = f2Frame().written(2, 30);
const BrandFormat kF8Twice = f8Frame().written(2, 100);
// kCreatek and kCreatekM differ only in the choice for video and audio together ('B' against 'M');
// both give 'V' for video alone and 'A' for audio.
const BrandFormat kCreatek = listText(sw('B', 'V', 'A'));
const BrandFormat kCreatekM = listText(sw('M', 'V', 'A'));
const BrandFormat kDb = commaText(sw('B', 'V', 'A'), {.open = '<', .close = '>'});

// Each row's index must match the brand's place in the AV brand list, because findBrandRow files
// rows by that index and drops any index outside the list. BrandFormat holds plain function
// pointers, so the lambdas below capture nothing.
const BrandRow kRows[] = {
    {1, "QRV001", qrvFrame(), preset(P1)},
    {2, "QRV002", pairList(sw(0xA4, 0xA1, 0xA2), PairCheck::Sum96), preset(P2)},
    {3, "AB8TO4", ab8to4Frames(), noPreset()},
    {4, "ZC001", kFFFrame, preset(P6)},
    {5, "MAINVAN", kMainvan, byRouting(), {.cameraMenus = true, .ptz = PtzFamily::Sum}},
    {6, "LANMA", lanmaFrame(), byRouting()},
    {7, "XJ", lanmaFrame(), byRouting()},
    {8, "ADT", kF8Twice, byRouting()},
    {9, "CREATEK", kCreatek, preset(P11).upTo(8)},
    {10, "CREATEK2", kFFFrame, noPreset()},
    {11, "TRIOLION", triolionAvFrame(), byRouting()},
    {12, "YM001", f8Frame(), noPreset()},
    {13, "AC", bangText('V'), noPreset()},
    {14, "SL001",
     own([](Packet& p, const SwitchCall& c, int out) { p.x(slAddressLetter(c.id)).D(out).ch('+').D(c.in).ch('!'); }),
     preset(P14)},
    {15, "LW001", kFFFrame, preset(P7)},
    {16, "INFINOVA", outputInputTexts(), byRouting(), {.cameraMenus = true, .ptz = PtzFamily::Text}},
    {17, "ZHIMIN", f2ZeroFrame(), noPreset()},
    {18, "GCZ001", own([](Packet& p, const SwitchCall& c, int out) { p.x(0x02).text("00F").H2(c.in).H2(out).x(0x03); }),
     byRouting()},
    {19, "SHATIAN", shatianFrame(), byRouting()},
    {20, "LANMA2", outputThenInputFrames(), preset(P23)},
    {21, "MINGKONG", bbFrame(sw(0x01)), byRouting()},
    {22, "SISO", kF2Twice, byRouting(), {.preamble = true}},
    {23, "SL002",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Like SL001, this starts with slAddressLetter(c.id), but it puts '[' rather than '+'
       // between output and input and passes them through atLeast2 rather than D.
       p.x(slAddressLetter(c.id)).atLeast2(out).ch('[').atLeast2(c.in).ch('!');
     }), byRouting()},
    {24, "VINET", vinetFrame(), byRouting()},
    {25, "CZ002", pairList(sw(0xA4), PairCheck::Sum96, {.inputOffset = 0}), preset(P2).recallOnly()},
    {26, "LIGUO16X16",
     own([](Packet& p, const SwitchCall& c, int out) { p.x({0xEB, 0x32, 0x12, 0x02}).b(out - 1).b(c.in - 1); }),
     preset(P15)},
    {27, "TC8800",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x({0xFA, 0xFA, 0x0C, 0x81, 0xC0, 0x00}).b(out).hi(c.in).lo(c.in).b(c.id).x({0xFD, 0xFD});
     }), byRouting()},
    {28, "EXTRON", starText(), byRouting(), {.cameraMenus = true}},
    {29, "KICON", commaText(sw('V')), preset(P16)},
    {30, "LWAD", f8Frame(), byRouting()},
    {31, "CREATEK3", listText(sw('B')).oneBytePerWrite(true), preset(P22).saveOnly().upTo(8)},
    {32, "XIE",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.ch('#').digit(floorMod(c.id, 6)).text("05V").D2(out).D2(c.in);
     }), preset(P18).upTo(7)},
    {33, "ITRON", letterText('<'), byRouting()},
    {34, "KEDI", kediText(), byRouting()},
    {35, "HOKUTO1", kMainvan, byRouting()},
    {36, "HOKUTO2", kF2Twice, byRouting()},
    {37, "XU", pvText(sw('A'), sw('V')), preset(P19).withLetter('A').upTo(14)},
    {38, "SIERRA", own([](Packet& p, const SwitchCall& c, int out) { p.text("**Y").D(out).ch(',').D(c.in).text("!!"); }),
     byRouting()},
    {39, "LANMA3", lanmaZeroInputFrame(), byRouting()},
    {40, "MVIIBR",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Output and input are passed as out - 1 and c.in - 1, so output 1 and input 3 give 0 and
       // 2. 0xA1 is fixed here and in the YPbPr row, while the DVI row picks it with c.sw.
       p.x(0x96).b(c.id).x({0x01, 0x04, 0xA1}).b(out - 1).b(c.in - 1).x(0x00);
     }), byRouting()},
    {41, "LQAD", own(lqad), byRouting()},
    {42, "ZD",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.ch('L');
       // Address 0 is written as '*' in place of a digit.
       if (c.id == 0) p.ch('*');
       else p.digit(c.id);
       p.D3(c.in).ch('>').D3(out).text("V#");
     }), byRouting()},
    {43, "V1064", v1064Frame(), byRouting()},
    {44, "PE5052NTK",
     own([](Packet& p, const SwitchCall& c, int out) { p.text("N01").D3(c.id).D3(out).D4(c.in).text(kPeTail); }),
     byRouting()},
    {45, "CKDZ", ffFrame(sw(0x09, 0x03, 0x02)), preset(P7)},
    {46, "PGVAS2406",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The choice follows the switch type: 0x00 for video and audio, the address for video, and
       // address + 1 for audio. Address 255 with audio wraps to 0x00 in sw's byte cast.
       p.x(0xBB).x(c.sw(0x00, c.id, c.id + 1)).b(c.in - 1).b(out - 1);
     }), byRouting()},
    {47, "CH001", negFrame(0x00), byRouting()},
    {48, "SYYT", syytFrame(), byRouting()},
    {49, "DB", kDb, preset(P17)},
    {50, "CREATEK4",
     own([](Packet& p, const SwitchCall& c, int out) {
       // c.sw gives 0x03 for video and audio or for video alone, and 0x02 for audio. Then (out /
       // 9) | 0x80 gives 0x80 for outputs 1 to 8 and 0x81 for output 9.
       p.x({0xFE, 0xEF, 0x00, 0x00, 0x00}).b(c.id).x(c.sw(0x03, 0x03, 0x02)).b((out / 9) | 0x80);
       // The loop passes the input for the slot equal to floorMod(out - 1, 8) and 0 for the other
       // seven slots.
       for (int slot = 0; slot < 8; ++slot) p.b(slot == floorMod(out - 1, 8) ? c.in : 0);
       p.x(0xAB);
     }), preset(P20)},
    {51, "ADEMCO", own([](Packet& p, const SwitchCall& c, int out) { p.text("SWITCH").D(c.in).ch(',').D(out).x(0x0D); }),
     byRouting()},
    {52, "KEDI1",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x(0x01).text("WR").x(c.sw('N', 'V', 'A')).ch('x').H2(out - 1).ch('y').H2(c.in - 1);
       // The check value comes from p.xorOf(2, 10) after the bytes above are written, so this line
       // must stay last but for the closing 0x04. BV6416, SMTH6 and REA likewise compute their
       // check from p last.
       p.H2(p.xorOf(2, 10)).x(0x04);
     }), byRouting()},
    {53, "KEDI2", kedi2Text(), byRouting()},
    {54, "HVSM", bbFrame(sw(0x01, 0x02, 0x03)), byRouting()},
    {55, "CZ003", pairList(sw(0xA0), PairCheck::Sum96, {.maxPairs = 20}), preset(P2)},
    {56, "SITO", sitoFrame(), byRouting()},
    {57, "DET", detText(), byRouting()},
    {58, "EXTB", starText(), byRouting()},
    {59, "EXTA", extaText(sw('V', 'W', 'A')), byRouting()},
    {60, "QB", qbText(sw('S', 'V', 'A')), byRouting()},
    {61, "PROV", provFrame(sw(0xA4, 0xA1, 0xA2)), preset(P3)},
    {62, "SMTH2", outputInputTexts100(), byRouting()},
    {63, "PE5052K",
     own([](Packet& p, const SwitchCall& c, int out) { p.ch('A').D2(c.id).D3(out).D4(c.in).text(kPeTail); }),
     byRouting()},
    {64, "SMTH1", smth1Frames(), noPreset()},
    {65, "SMTH3", smth3AvFrame(), noPreset()},
    {66, "TECH", techText(), preset(P21)},
    {67, "SWITCHER",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The per-output form always uses 'B' for the type, and the row keeps the units' inputs
       // unchanged. The DVI SWITCHER picks the letter by switch type and sets the inputs to IN.
       p.x(0x40).D2(c.id).ch(',').D2(c.in).ch('B').D2(out).ch('!');
     }).withWholeWall(switcherWholeWall, WholeWallInputs::Unchanged), preset(P13).upTo(8)},
    {68, "SFLAG",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x({0xE0, 0xE9}).b(out).x({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).b(c.in).x({0x01, 0xA1});
     }), byRouting()},
    {69, "PE5051K", own(lqad), byRouting()},
    {70, "HYK",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The last value is out - 1 + c.in - 1, so output 3 and input 5 give 2 + 4 = 6.
       p.x({0x55, 0x05}).b(c.id).x(c.sw(0xAF, 0xA1, 0xA0)).b(out - 1).b(c.in - 1).b(out - 1 + c.in - 1);
     }), byRouting()},
    {71, "SMTH4",
     own([](Packet& p, const SwitchCall& c, int out) {
       // When refuseOver99 returns true, the lambda returns before writing anything.
       if (refuseOver99(p, {c.in, out}, "SMTH4")) return;
       p.Z2(c.id).ch('V').Z2(c.in).x(c.sw('M', 'V', 'A')).Z2(out);
     }), byRouting()},
    {72, "MAINVAN2", mainvanBlockFrame(), noPreset()},
    {73, "HXD1", outputThenInputFrames(), byRouting()},
    {74, "CZ001", pairList(sw(0xA4, 0xA1, 0xA2), PairCheck::Sum96), preset(P2)},
    {75, "XZ001", pairList(sw(0xA4, 0xA1, 0xA2), PairCheck::Sum96, {.h = 0xBA}), preset(P2).withHeader(0xBA)},
    {76, "QJ", outputThenInputFrames(), byRouting()},
    {77, "MAINVAN3", mainvan0FFrame(), byRouting()},
    {78, "MAINVAN4", mainvan0FZeroBasedFrame(), byRouting()},
    {79, "MAINVAN5", mainvan0FZeroBasedFrame(), byRouting()},
    {80, "AC002", zeroBangText('V'), noPreset()},
    {81, "BV6416",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x({0xEA, 0x01, 0x00}).b(c.in).b(out);
       p.x(p.sum(1, 5));
     }), byRouting()},
    {82, "SMTH6",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The input is split in two parts: for input 300, c.in / 128 is 2, and the second part
       // comes from floorMod(c.in, 128).
       p.x(0xFF).b(floorMod(c.id, 16)).x(0x11).b(floorMod(c.in / 128, 4)).b(floorMod(c.in, 128)).b(out).x(0x55);
       p.x(p.sum(2, 7));
     }), byRouting()},
    {83, "REA",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The input is split by 32 from a zero base, so input 70 gives (70 - 1) / 32 = 2 first.
       // Output and address go in as out - 1 and c.id - 1.
       p.x({0xF8, 0x01}).b((c.in - 1) / 32).b(floorMod(c.in - 1, 32)).b(out - 1).b(c.id - 1);
       p.x(p.s7(1, 6));
     }), byRouting()},
    {84, "ACV", kF2Twice, byRouting(), {.preamble = true}},
    {85, "JKLi", listText(sw('X'), '&'), preset(P22).saveOnly().upTo(8)},
    {86, "PEARMAIN",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The input is split in decimal: input 123 gives 1 and then 23, and inputs under 100 give 0
       // first.
       p.x(0xF6).b(c.id).x(0x01).b(out).b(c.in / 100).b(c.in % 100).x(0x1F);
     }), byRouting()},
    {87, "SMTH5", own([](Packet& p, const SwitchCall& c, int out) { p.x({0xBB, 0x00}).b(c.in - 1).b(out - 1); }),
     byRouting()},
    {88, "Panasonic", panasonicFrames(), byRouting(), {.panasonicMenus = true}},
    {89, "SMTH7", smth7Frame(), noPreset()},
    {90, "AC003", ac003Text(), byRouting()},
    {91, "MAINVAN6", mainvanXorFrame(), byRouting()},
    {92, "MAINVAN7", mainvanXorHighFrame(), byRouting(), {.ptz = PtzFamily::Xor}},
    {93, "MAINVAN8", mainvanHighByteFrame(), byRouting()},
    {94, "ITRON2", letterText('<'), byRouting()},
    {95, "AC6800", ac6800Keys(), noPreset()},
    {96, "RL-B", pairList(sw(0xA0, 0xA1, 0xA2), PairCheck::Zero), preset(P2a)},
    {97, "AnDiWeiShi", mainvanXorFrame(), byRouting()},
    {98, "LANMA4", lanmaZeroBasedFrame(), byRouting()},
    {99, "LANMA5", lanma5Frame(), noPreset()},
    {100, "CREATEK5", kCreatekM, preset(P11)},
    {101, "XTA001", pvText(sw('A'), sw('V')), preset(P19).withLetter('A')},
    {102, "EKL414H", ekl414hText(), noPreset()},
    {103, "MAINVAN9", mainvanWideFrame(), noPreset()},
    {104, "MAINVAN10", mainvanHighFrame(), byRouting()},
    {105, "FE", own([](Packet& p, const SwitchCall& c, int out) { p.x(0xFE).b(c.in + 0x70).b(out).x(0x80); }),
     noPreset()},
    {106, "SMTH8", own([](Packet& p, const SwitchCall& c, int out) { p.D(out).text("Ma").D(c.in).text("#a"); }),
     byRouting()},
    {107, "XTA002", kF8Twice, byRouting()},
    {108, "HaoCheng", outputThenInputFrames(), preset(P23)},
    {109, "LWAD2",
     own([](Packet& p, const SwitchCall& c, int out) {
       // lo holds the input's low eight bits and hi the next eight, so input 300 gives 44 and 1.
       const int lo = c.in & 0xFF, hi = (c.in >> 8) & 0xFF;
       // The last value adds lo, hi, the address and the output, then takes away 127: input 300,
       // address 1 and output 90 give 44 + 1 + 1 - 127 + 90 = 9.
       p.x(0xF8).b(lo).b(hi).x(0x81).b(out).x(0x00).b(c.id).b(lo + hi + c.id - 127 + out);
     }), byRouting()},
    {110, "XIAONIAO", swchText(), preset(P12)},
    {111, "CUSTOM", customFrame(), noPreset()},
    {112, "Mixed", swchText(), preset(P12)},
    {113, "P-Video", kMainvan, byRouting(), {.cameraMenus = true, .ptz = PtzFamily::Sum}},
    {114, "CHANGE1", kDb, preset(P17)},
    {115, "CHANGE2", kCreatek, preset(P11)},
    {116, "CHANGE3", swchText(), preset(P12)},
    {117, "RZET", kCreatek, preset(P11)},
    {118, "CREATEK6", kCreatekM, preset(P10)},
};

}  // namespace

// The span views the static array, so the span and findBrandRow's pointers into it stay valid for
// the program's life.
std::span<const BrandRow> avBrandRows() { return kRows; }

}  // namespace wall
