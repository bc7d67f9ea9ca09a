// The VGA brands' switch commands (SourceCode 0 and 1): one row per brand of
// the VGA brand list, in list order. Each row is a family with its
// parameters or a format of the brand's own in the Packet notation.
#include <array>

#include "core/matrix/brand_tables.h"
#include "core/matrix/format_families.h"
#include "core/matrix/formats_av.h"
#include "core/matrix/own_formats.h"

namespace wall {

namespace {

// The preset families of the rows' last field.
using enum PresetFamily;

// "TRIOLION": the address byte by model, one row for RGB (SourceCode 1)
// and one for VGA (SourceCode 0).
constexpr std::array<std::uint8_t, 17> kTriolionRgb = {0x47, 0x47, 0x45, 0x45, 0x40, 0xF6, 0xF6, 0x54, 0x61,
                                                       0x61, 0x61, 0x61, 0x60, 0x60, 0x60, 0x60, 0x60};
// Both tables hold 17 entries, one per model, and the VGA table's size bounds the model check for
// both.
constexpr std::array<std::uint8_t, 17> kTriolionVga = {0x50, 0x50, 0x49, 0x51, 0x52, 0x20, 0x62, 0x63, 0x73,
                                                       0x73, 0x34, 0x73, 0x74, 0x74, 0x74, 0x74, 0x74};

// Chooses the RGB table for SourceCode 1 and the VGA table for any other code. Returns −1 for a
// model outside 0..16.
int triolionAddress(const SwitchCall& c) {
  if (c.model < 0 || c.model >= static_cast<int>(kTriolionVga.size())) return -1;
  const auto& table = c.sourceCode == 1 ? kTriolionRgb : kTriolionVga;
  return table[static_cast<std::size_t>(c.model)];
}

// The whole-wall form of kExtron: the input followed by "*N" and the kind's terminator, in place
// of a '*' and an output number.
void starWholeWall(Packet& p, const SwitchCall& c) { p.D(c.in).text("*N").x(c.sw('!', '%', '$')); }

// Shared by rows 22, 83 and 90. Changing it changes all three brands.
const BrandFormat kExtron = starText().withWholeWall(starWholeWall, WholeWallInputs::BecomeIn);

// Shared by rows 35 and 98. For input 3, output 5 and ID 0 it writes '<' D(3) ',' D(5) ',' then
// the kind's tail letter and '>'.
const BrandFormat kDb = commaText(sw('B', 'V', 'A'), {.open = '<', .close = '>'});

// Each row gives its number, its name, its format and its preset handling, and some add an option
// struct. The numbers run from 1 to 102 in list order.
const BrandRow kRows[] = {
    {1, "QRV001", qrvFrame(), preset(P1)},
    {2, "QRV002", pairList(sw(0xA3, 0xA0, 0xA2), PairCheck::Sum), preset(P2)},
    {3, "ZC001", ffFrame(sw(0x03, 0x05, 0x04)), preset(P6)},
    {4, "CREATEK", listText(sw('B', 'V', 'A')), preset(P11).upTo(8)},
    {5, "HRCMS", own([](Packet& p, const SwitchCall& c, int out) { p.ch('A').H2(out).H2(c.in); }), noPreset()},
    {6, "XJ", ffFrame(sw(0x03, 0x05, 0x04)), preset(P6)},
    {7, "AITE", pairList(sw(0xA0), PairCheck::Zero), byRouting()},
    {8, "CREATEK2", ffFrame(sw(0x03, 0x05, 0x04)), byRouting()},
    {9, "TRIOLION", pairGroups(triolionAddress, 4), byRouting()},
    {10, "CREATEK3", listText(sw('B')).oneBytePerWrite(true), preset(P22).upTo(8)},
    {11, "AC", bangText('G'), noPreset()},
    {12, "SL001",
     own([](Packet& p, const SwitchCall& c, int out) { p.x(slAddressLetter(c.id)).D(out).ch('&').D(c.in).ch('!'); }),
     preset(P14)},
    {13, "LW001", ffFrame(sw(0x03, 0x05, 0x04)), preset(P7)},
    {14, "ZHIMIN", f2ZeroFrame(), noPreset()},
    {15, "SWITCHER",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The whole-wall form keeps this same head (x40, ID, comma, input) and ends in "ALL!" where
       // this writes 'B', the output and '!'.
       p.x(0x40).D2(c.id).ch(',').D2(c.in).ch('B').D2(out).ch('!');
     }).withWholeWall([](Packet& p, const SwitchCall& c) { p.x(0x40).D2(c.id).ch(',').D2(c.in).text("ALL!"); },
                      WholeWallInputs::Unchanged), preset(P13).upTo(8)},
    {16, "MINGKONG", bbFrame(sw(0x02)), byRouting()},
    {17, "SL002",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Uses the same address letter as SL001 but atLeast2 numbers and '(' between them, with the
       // output first.
       p.x(slAddressLetter(c.id)).atLeast2(out).ch('(').atLeast2(c.in).ch('!');
     }), byRouting()},
    {18, "CZ002", pairList(sw(0xA0), PairCheck::Sum96, {.inputOffset = 0}), preset(P2)},
    {19, "LIGUO",
     own([](Packet& p, const SwitchCall& c, int out) { p.x({0xEB, 0x1B, 0x02, 0x02}).b(out - 1).b(c.in - 1); }),
     preset(P15)},
    {20, "LW002", ffFrame(sw(0x04)).withPauseAfterMany(3000), preset(P7)},
    {21, "ITRON", letterText('<'), byRouting()},
    {22, "EXTRON", kExtron, byRouting()},
    {23, "KICON", commaText(sw('Y', 'V', 'A')), preset(P16).withExtraByte()},
    {24, "XIE",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The ID is reduced with floorMod(id, 6), so ID 7 is sent as digit 1 and ID 6 as 0.
       p.ch('#').digit(floorMod(c.id, 6)).text("05").x(c.sw('G', 'V', 'A')).D2(out).D2(c.in);
     }), preset(P18).upTo(7)},
    {25, "ITRON312", letterText('('), byRouting()},
    {26, "KEDI",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The input comes before the output here, between '*' and '#', with the kind's letter
       // between them.
       p.ch('*').D2(c.in).x(c.sw('N', 'R', 'A')).D2(out).ch('#');
     }), byRouting()},
    {27, "SISO", f2Frame(), byRouting(), {.preamble = true}},
    {28, "XU", pvText(sw('V'), sw('V')), preset(P19).withLetter('V').upTo(14)},
    {29, "FST",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The fourth byte is floorMod(in − 1 + out − 69, 128). Input 1 and output 2 give
       // floorMod(−67, 128) = 61, and input 10 and output 70 give 10.
       p.x(0xBB).b(out).b(c.in - 1).b(floorMod(c.in - 1 + out - 69, 128)).x(0x99);
     }), byRouting()},
    {30, "MVIIBR",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Output and input are sent zero-based, after the ID and the fixed x01 x04 xA1 bytes.
       p.x(0x96).b(c.id).x({0x01, 0x04, 0xA1}).b(out - 1).b(c.in - 1).x(0x00);
     }), byRouting()},
    {31, "NIE", ffFrame(sw(0x05)), byRouting()},
    {32, "ZD",
     own([](Packet& p, const SwitchCall& c, int out) {
       // ID 0 sends "L*" as its address. Any other ID sends 'L' followed by digit(id).
       if (c.id == 0) p.ch('L').ch('*');
       else p.ch('L').digit(c.id);
       // Input first and output second, both through D3.
       p.D3(c.in).ch('>').D3(out).text("R#");
     }), byRouting()},
    {33, "CKDZ", ffFrame(sw(0x09, 0x04, 0x02)), preset(P7)},
    {34, "CH001", negFrame(0x03), byRouting()},
    {35, "DB", kDb, preset(P17)},
    {36, "CREATEK4",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The fixed bytes, ID, kind byte and (out / 9) | 0x80 come first. For output 3 that byte is
       // 0x80.
       p.x({0xFE, 0xEF, 0x00, 0x00, 0x00}).b(c.id).x(c.sw(0x04, 0x04, 0x02)).b((out / 9) | 0x80);
       // Eight input slots follow. Only slot floorMod(out − 1, 8) carries the input and the rest
       // are 0, so output 3 puts the input in slot 2.
       for (int slot = 0; slot < 8; ++slot) p.b(slot == floorMod(out - 1, 8) ? c.in : 0);
       p.x(0xAB);
     }), preset(P20)},
    {37, "HOKUTO", f2Frame(), byRouting(), {.preamble = true}},
    {38, "KEDI1",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Output and input are written zero-based through H2, after 'x' and 'y'.
       p.x(0x01).text("WR").x(c.sw('N', 'V', 'A')).ch('x').H2(out - 1).ch('y').H2(c.in - 1);
       // xorOf reads the ten bytes already written, so the checksum must follow the body. It is
       // written through H2, and x04 closes the packet.
       p.H2(p.xorOf(2, 10)).x(0x04);
     }), byRouting()},
    {39, "ZC003", ffFrame(sw(0x03)), preset(P6)},
    {40, "KEDI2",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Any input or output outside 1..16 refuses the whole command, and the return stops the
       // text from being written after the refusal.
       if (c.in < 1 || c.in > 16 || out < 1 || out > 16) {
         p.refuse("KEDI2 carries inputs and outputs 1 to 16 only");
         return;
       }
       p.text("*WRVx").H2(out - 1).ch('y').H2(c.in - 1).text("--#");
     }), byRouting()},
    {41, "HVSM", bbFrame(sw(0x01, 0x02, 0x03)), byRouting()},
    {42, "CZ003", pairList(sw(0xA0), PairCheck::Sum96, {.maxPairs = 20}), preset(P2)},
    {43, "EXTA", extaText(sw('G', 'M', 'L')), byRouting()},
    {44, "CK", ffFrame(sw(0x04, 0x03, 0x02)), byRouting()},
    {45, "CK1", ffFrame(sw(0x04, 0x03, 0x02)), preset(P5)},
    {46, "QB", qbText(sw('S', 'G', 'G')), byRouting()},
    {47, "PROV", provFrame(sw(0xA0, 0xA0, 0xA3)), preset(P3)},
    {48, "ODIN", negFrameById(), preset(P4)},
    {49, "TECH", techText(), preset(P21)},
    {50, "SFLAG",
     own([](Packet& p, const SwitchCall& c, int out) {
       // One-based output, eight xFF bytes, then the one-based input.
       p.x({0xE0, 0xF9}).b(out).x({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).b(c.in).x({0x01, 0xA1});
     }), byRouting()},
    {51, "HYK",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The last byte is the sum of the two zero-based numbers: output 3 and input 5 give 2 + 4 =
       // 6.
       p.x({0x55, 0x05}).b(c.id).x(0xA1).b(out - 1).b(c.in - 1).b(out - 1 + c.in - 1);
     }), byRouting()},
    {52, "CREATEK5",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Input, kind letter, output, '.' and CR. The row also enables camera menus.
       p.D(c.in).x(c.sw('B', 'V', 'A')).D(out).ch('.').x(0x0D);
     }), preset(P8), {.cameraMenus = true}},
    {53, "SISO2", f2Frame(), byRouting()},
    {54, "SMTH4",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Checks only the input and output against 99, because the ID is written through Z2 but not
       // passed to the check.
       if (refuseOver99(p, {c.in, out}, "SMTH4")) return;
       p.Z2(c.id).ch('V').Z2(c.in).x(c.sw('M', 'V', 'A')).Z2(out);
     }), byRouting()},
    {55, "HXD2", bbFrame(sw(0x01, 0x02, 0x03)), byRouting()},
    {56, "SMTH5",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The ID is checked too, since it is written through D2 like the numbers.
       if (refuseOver99(p, {c.id, c.in, out}, "SMTH5")) return;
       p.D2(c.id).ch('V').D2(c.in).ch('V').D2(out);
     }), byRouting()},
    {57, "CZ001", pairList(sw(0xA3, 0xA0, 0xA2), PairCheck::Sum), preset(P2)},
    {58, "XZ001", pairList(sw(0xA3, 0xA0, 0xA2), PairCheck::Sum, {.h = 0xBA}), preset(P2).withHeader(0xBA)},
    {59, "QJ", ffFrame(sw(0x03, 0x05, 0x04)), preset(P6)},
    {60, "QRV001_VR", qrvFrame(0xA4), preset(P1)},
    {61, "AC_VR", bangText('R'), noPreset()},
    {62, "AC002_VR", zeroBangText('R'), noPreset()},
    {63, "Erton",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Output is written before input, both through Z2.
       if (refuseOver99(p, {c.in, out}, "Erton")) return;
       p.x(c.sw('B', 'V', 'A')).Z2(out).Z2(c.in);
     }), byRouting()},
    {64, "AC002", zeroBangText('G'), noPreset()},
    {65, "CKDZ2", ffFrame(sw(0x04, 0x04, 0x02)), preset(P7)},
    {66, "ACV", f2Frame(), byRouting(), {.preamble = true}},
    {67, "JKLi", listText(sw('X'), '&'), preset(P22).upTo(8)},
    {68, "HOKUTO2", f2Frame(), byRouting()},
    {69, "XU_VR", pvText(sw('R'), sw('W')), preset(P19).withLetter('R').upTo(14)},
    {70, "SMTH6",
     own([](Packet& p, const SwitchCall& c, int out) { p.x(0x7E).b(c.id).b(c.in).b(out).x({0x00, 0x0D}); }),
     byRouting()},
    {71, "XTA001", pvText(sw('V'), sw('V')), preset(P19).withLetter('V').upTo(14)},
    {72, "AC003", bangText('G'), byRouting()},
    {73, "REA",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The input is split into (in − 1) / 32 and floorMod(in − 1, 32). Input 70 gives 2 and 5.
       // Output and ID follow zero-based.
       p.x({0xF8, 0x01}).b((c.in - 1) / 32).b(floorMod(c.in - 1, 32)).b(out - 1).b(c.id - 1);
       // s7 reads the six bytes just written, so it is appended after them.
       p.x(p.s7(1, 6));
     }), byRouting()},
    {74, "VSS", own([](Packet& p, const SwitchCall& c, int out) { p.b(0x40 + out).digit(c.in).x({0x0D, 0x0A}); }),
     byRouting()},
    {75, "CZ004", noFormat(), preset(P2).recallOnly()},
    {76, "A5",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Input before output. A5_01 below is the same packet with the two swapped.
       p.x({0xA5, 0x00}).b(c.id).x(0x01).b(c.in).b(out).x(c.sw(0x01, 0x02, 0x03));
       // The sum covers the seven bytes written so far and is appended as the last byte.
       p.x(p.sum(1, 7));
     }), byRouting()},
    {77, "ITRON2", letterText('<'), byRouting()},
    {78, "A5_01",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x({0xA5, 0x00}).b(c.id).x(0x01).b(out).b(c.in).x(c.sw(0x01, 0x02, 0x03));
       p.x(p.sum(1, 7));
     }), byRouting()},
    {79, "MAINVAN",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The last byte is x00 for inputs below 256 and x21 from 256 on.
       p.x(0xF4).b(c.in).x(0x21).b(out).x(0x00).x(c.in < 256 ? 0x00 : 0x21);
       // Computed from the six bytes above and appended after them.
       p.x(p.sum(2, 6));
     }), byRouting()},
    {80, "ZX02", f2Frame(), byRouting(), {.preamble = true}},
    {81, "RL-B", pairList(sw(0xA0, 0xA0, 0xA2), PairCheck::Zero), preset(P2a)},
    {82, "CREATEK6",
     own([](Packet& p, const SwitchCall& c, int out) { p.D(c.in).x(c.sw('B', 'V', 'A')).D(out); })
         .withWholeWall([](Packet& p, const SwitchCall& c) { p.D(c.in).text("All"); }, WholeWallInputs::BecomeIn),
         preset(P10).saveOnly().upTo(8)},
    {83, "XTA002", kExtron, byRouting()},
    {84, "SWI", own([](Packet& p, const SwitchCall& c, int out) { p.text("^SWI").D3(c.in).D3(out).ch('$'); }),
     preset(P9)},
    {85, "HaoCheng", bbFrame(sw(0x02)), byRouting()},
    {86, "GCZ001", own([](Packet& p, const SwitchCall& c, int out) { p.x(0x02).text("00F").H2(c.in).H2(out).x(0x03); }),
     byRouting()},
    {87, "LCD", listText(sw('B', 'V', 'A')), preset(P11)},
    {88, "XIAONIAO", swchText(), preset(P12)},
    {89, "AC004",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Like bangText('G'), but with '~' before CR and without bangText's '!' CR opening.
       p.ch('!').D(c.id).text(":G").D(c.in).ch('*').D(out).ch('~').x(0x0D);
     }), noPreset()},
    {90, "LCD001", kExtron, byRouting()},
    {91, "KICON1", commaText(sw('V'), {.shift = -1}), preset(P16).withExtraByte()},
    {92, "YUJIN",
     own([](Packet& p, const SwitchCall& c, int out) { p.x(0xFD).x(c.sw(0x01, 0x05, 0x06)).b(out).b(c.in).x(0x55); }),
     noPreset()},
    {93, "Mixed", swchText(), preset(P12)},
    {94, "SITO", sitoFrame(), byRouting()},
    {95, "P-VGA", pairList(sw(0xA3, 0xA0, 0xA2), PairCheck::Sum), preset(P2)},
    {96, "P-RGB", pairList(sw(0xA3, 0xA0, 0xA2), PairCheck::Sum), preset(P2)},
    {97, "JKJS",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Output and input are sent zero-based, between the fixed head and 'V' xFF.
       p.text("#A").x({0x00, 0x03, 0x04}).b(out - 1).b(c.in - 1).ch('V').x(0xFF);
     }), byRouting()},
    {98, "CHANGE1", kDb, preset(P17)},
    {99, "CHANGE2", listText(sw('B', 'V', 'A')), preset(P11)},
    {100, "CHANGE3", swchText(), preset(P12)},
    {101, "RZET", listText(sw('B', 'V', 'A')), preset(P11)},
    {102, "SMTH8",
     own([](Packet& p, const SwitchCall& c, int out) {
       // All three numbers are checked, because each is written through Z2.
       if (refuseOver99(p, {c.id, c.in, out}, "SMTH8")) return;
       p.text("<m").Z2(c.id).ch('#').Z2(c.in).ch('v').Z2(out).ch('>');
     }), byRouting()},
};

}  // namespace

// The span points at the static row array, so it stays valid for the whole run.
std::span<const BrandRow> vgaBrandRows() { return kRows; }

}  // namespace wall
