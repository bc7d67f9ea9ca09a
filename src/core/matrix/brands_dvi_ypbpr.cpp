// The DVI brands' (SourceCode 10 and 11) and the YPbPr brands' (SourceCode
// 8) switch commands: one row per brand of each list, in list order.
#include <string>

#include "core/matrix/brand_tables.h"
#include "core/matrix/format_families.h"
#include "core/matrix/own_formats.h"

namespace wall {

namespace {

// The preset families of the rows' last field.
using enum PresetFamily;

// "DVI001" takes an address of 0 or above 99 as 1.
int dvi001Address(int id) { return id == 0 || id > 99 ? 1 : id; }

// "SMTH3" is driven by keys: 73 opens the input's number, 61 an output's,
// 61 + d is the digit d and 76 ends a number. Each press and each release
// is followed by the pause.
constexpr int kSmth3InputKey = 73;
constexpr int kSmth3OutputKey = 61;
constexpr int kSmth3DigitBase = 61;
constexpr int kSmth3EndKey = 76;

// Presses the opening key, then one key per digit that decimalDigits yields (61 plus the digit),
// then the end key; digits 1 and 2 give keys 62 and 63.
void smth3Number(PacketSteps& steps, int id, int firstKey, int v) {
  keyStroke(steps, id, firstKey, false);
  for (int d : decimalDigits(v)) keyStroke(steps, id, kSmth3DigitBase + d, false);
  keyStroke(steps, id, kSmth3EndKey, false);
}

// This runs once per call, before the output walk, so the input is keyed once and smth3Output then
// keys each new output.
void smth3Opening(PacketSteps& steps, const SwitchCall& c) { smth3Number(steps, c.id, kSmth3InputKey, c.in); }

void smth3Output(PacketSteps& steps, const SwitchCall& c, int out) {
  smth3Number(steps, c.id, kSmth3OutputKey, out);
}

// "QRV004": '{{' x01 x02 b(IN − 1) m c '}}', m the bit of output 1..8 and c
// the sum of every other byte; a byte has no bit for a ninth output.
void qrv004(Packet& p, const SwitchCall& c, int out) {
  if (out < 1 || out > 8) {
    p.refuse("QRV004 addresses outputs 1 to 8 only");
    return;
  }
  // The mask has one bit per output, so output 3 gives 1 << 2 = 0x04. The 0x00 holds the check's
  // place until set fills it.
  p.text("{{").x({0x01, 0x02}).b(c.in - 1).b(1 << (out - 1)).x(0x00).text("}}");
  // Counting positions from 1, the placeholder is the seventh byte, and sum(1, 6) with sum(8, 9)
  // covers the bytes on either side of it. The cast keeps the low byte of the total.
  p.set(7, static_cast<std::uint8_t>(p.sum(1, 6) + p.sum(8, 9)));
}

// A separate copy of the AV file's form; the SWITCHER row here pairs it with
// WholeWallInputs::BecomeIn.
void switcherWholeWall(Packet& p, const SwitchCall& c) { p.x(0x40).D2(c.id).ch(',').D2(c.in).text("ALL!"); }

// CREATEK7's whole-wall form: the input number, then the text "All".
void createkWholeWall(Packet& p, const SwitchCall& c) { p.D(c.in).text("All"); }

// kCreatek is shared by CREATEK, P-DVI, P-HDMI, CHANGE2 and RZET; kDb by DB, QRV003 and CHANGE1;
// kXu by XU and XTA001. They are separate from the AV file's constants of the same names.
const BrandFormat kCreatek = listText(sw('B', 'V', 'A'));
const BrandFormat kDb = commaText(sw('B', 'V', 'A'), {.open = '<', .close = '>'});
const BrandFormat kXu = pvText(sw('D', 'H', 'S'), sw('W'));

const BrandRow kDviRows[] = {
    {1, "QRV001", qrvFrame(), preset(P1)},
    {2, "DVI001",
     ownSteps([](PacketSteps& s, const SwitchCall& c, int out) {
       // Each output gets two packets, each followed by the kind's pause: input, output, address
       // and ",D,V", then the same with the output first and ",D,Z". Address 150 is sent as 1.
       const int id = dvi001Address(c.id);
       s.add().D(c.in).ch(',').D(out).ch(',').D(id).text(",D,V");
       s.add().D(out).ch(',').D(c.in).ch(',').D(id).text(",D,Z");
     }), preset(P26)},
    {3, "LKV344",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The packet is written three times with no gap; IDOT below writes the same 'a' and code
       // without the trailing 0x00.
       p.ch('a');
       putFourByFourCode(p, c.in, out);
       p.x(0x00);
     }).written(3, 0), byRouting()},
    {4, "CKDZ", ffFrame(sw(0x09)), preset(P7)},
    {5, "HDMI0808", own([](Packet& p, const SwitchCall& c, int out) { p.x({0xBB, 0x00}).b(c.in - 1).b(out - 1); }),
     byRouting()},
    {6, "MVIIBR",
     own([](Packet& p, const SwitchCall& c, int out) {
       // c.sw gives 0xA0 for video and audio or for video alone, and 0xA1 for audio.
       p.x(0x96).b(c.id).x({0x01, 0x04}).x(c.sw(0xA0, 0xA0, 0xA1)).b(out - 1).b(c.in - 1).x(0x00);
     }), byRouting()},
    {7, "CH001", negFrame(0x01), byRouting()},
    {8, "ATYC",
     own([](Packet& p, const SwitchCall& c, int out) { p.x({0xFF, 0xAA, 0x05}).b(c.in - 1).b(out - 1).x(0x3C); }),
     byRouting()},
    {9, "PROV", provFrame(sw(0xAF, 0xA5, 0xA6)), preset(P3)},
    {10, "ODIN", negFrameById(), byRouting()},
    {11, "SFLAG",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x({0xE0, 0xD9}).b(out).x({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).b(c.in).x({0x01, 0xA1});
     }), byRouting()},
    {12, "IDOT",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.ch('a');
       putFourByFourCode(p, c.in, out);
     }), noPreset()},
    {13, "SMTH3", ownSteps(smth3Output).withOpening(smth3Opening), byRouting()},
    {14, "JKJS",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.text("#A").x({0x00, 0x03, 0x04}).b(out - 1).b(c.in - 1).ch('V').x(0xFF);
     }), byRouting()},
    {15, "HDMx", listText(sw('X'), '&'), preset(P28)},
    {16, "EXTRON", starText(), preset(P27)},
    {17, "CREATEK", kCreatek, preset(P28)},
    {18, "YD4x4",
     own([](Packet& p, const SwitchCall& c, int out) {
       // Both numbers go into one value: input 2 and output 3 give 16 plus floorMod(2, 16).
       p.x({0x7E, 0x06, 0x3F, 0x01, 0xFF, 0x30}).b((c.in - 1) * 16 + floorMod(out - 1, 16)).x(0x7F);
     }), noPreset()},
    {19, "CREATEK2", listText(sw('B', 'V', 'A'), '&', "\r\n"), preset(P28).withCrlfFromTen()},
    {20, "MAINVAN",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The value passed is 0x00 for inputs below 256 and 0x21 from 256 on.
       p.x(0xF4).b(c.in).x(0x21).b(out).x(0x00).x(c.in < 256 ? 0x00 : 0x21);
       p.x(p.sum(2, 6));
     }), byRouting()},
    {21, "DB", kDb, preset(P17)},
    {22, "DB002", commaText(sw('B', 'V', 'A')), preset(P25)},
    {23, "XU", kXu, preset(P19).withLetters('D', 'H', 'S').upTo(14)},
    {24, "ITRON", letterText('<'), byRouting()},
    {25, "QRV003", kDb, preset(P17)},
    {26, "GC002", pairList(sw(0xA2, 0xA0, 0xA1), PairCheck::Zero), preset(P24).withZeroCheck()},
    {27, "IFB", own([](Packet& p, const SwitchCall& c, int out) { p.text("IFBF").digit(c.in).ch('0').digit(out).ch('P'); }),
     byRouting()},
    {28, "QRV002", pairList(sw(0xA2, 0xA0, 0xA1), PairCheck::Sum96), preset(P24)},
    {29, "CREATEK6",
     own([](Packet& p, const SwitchCall& c, int out) { p.D(c.in).ch('X').x(c.sw('B', 'V', 'A')).D(out).ch('.'); }),
     preset(P28).cutTo(6, 8)},
    {30, "ITRON2", letterText('<'), byRouting()},
    {31, "SWITCHER",
     own([](Packet& p, const SwitchCall& c, int out) {
       // The packet is written one byte per write, with the pause after each byte. The whole-wall
       // form also sets the units' inputs to IN.
       p.x(0x40).D2(c.id).ch(',').D2(c.in).x(c.sw('B', 'V', 'A')).D2(out).ch('!');
     })
         .oneBytePerWrite(true)
         .withWholeWall(switcherWholeWall, WholeWallInputs::BecomeIn), preset(P13).upTo(8)},
    {32, "CREATEK7",
     own([](Packet& p, const SwitchCall& c, int out) { p.D(c.in).x(c.sw('B', 'V', 'A')).D(out); })
         .withWholeWall(createkWholeWall, WholeWallInputs::BecomeIn), noPreset()},
    {33, "ZC001", ffFrame(sw(0x03, 0x05, 0x04)), preset(P7)},
    {34, "XTA001", kXu, preset(P19).withLetters('D', 'H', 'S')},
    {35, "SWIT", own([](Packet& p, const SwitchCall& c, int out) { p.text("<swit,").D(out).ch(',').D(c.in).ch('>'); }),
     byRouting()},
    {36, "SISO", f2Frame(), byRouting(), {.preamble = true}},
    {37, "MX0404",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.text("cir ");
       putFourByFourCode(p, c.in, out);
       p.x({0x0D, 0x0A});
     }), noPreset()},
    {38, "XUHDMI", pvText(sw('V'), sw('W', 'V', 'A')), preset(P19).withLetter('V').upTo(14)},
    {39, "XIAONIAO", swchText(), preset(P12)},
    {40, "A8EXTRON",
     own([](Packet& p, const SwitchCall& c, int out) {
       // c.sw gives 0x02 for video and audio or for audio, and 0x01 for video alone.
       p.x({0xC8, 0xA5, 0x00}).x(c.sw(0x02, 0x01, 0x02)).b(c.in).b(out).x({0x55, 0xAA});
     }), preset(P29)},
    {41, "CREATEK8",
     own([](Packet& p, const SwitchCall& c, int out) { p.D(c.in).x(c.sw('B', 'V', 'A')).D(out).ch('.'); })
         .oneBytePerWrite(true), noPreset()},
    {42, "AC", bangText('H'), noPreset()},
    {43, "Mixed", swchText(), preset(P12)},
    {44, "XTA002", pvText(sw('V', 'R', 'A'), sw('W')), preset(P19).withLetters('V', 'R', 'A')},
    {45, "PR0404", outputLetters(), byRouting()},
    {46, "P-DVI", kCreatek, preset(P28)},
    {47, "P-HDMI", kCreatek, preset(P28)},
    {48, "CHANGE1", kDb, preset(P17)},
    {49, "CHANGE2", kCreatek, preset(P28)},
    {50, "CHANGE3", swchText(), preset(P12)},
    {51, "RZET", kCreatek, preset(P28)},
    {52, "QRV004", own(qrv004), preset(P30)},
    {53, "HVSM", bbFrame(sw(0x02, 0x03, 0x01)), preset(P31)},
    {54, "HDMXs",
     own([](Packet& p, const SwitchCall& c, int out) {
       const auto code = fourByFourCode(c.in, out);
       // The packet is refused before anything is written when the numbers have no four-by-four
       // code.
       if (!code) {
         p.refuse("a four-by-four switcher takes inputs and outputs 1 to 4 only");
         return;
       }
       // The same code as one byte: its two characters read as hexadecimal.
       p.x({0x05, 0x55, 0x19}).b(std::stoi(std::string(*code), nullptr, 16)).x(0x77);
     }), byRouting()},
};

// This table has three brands only; MVIIBR's form matches the AV row's, with 0xA1 fixed.
const BrandRow kYpbprRows[] = {
    {1, "QRV001", qrvFrame(), preset(P1)},
    {2, "MVIIBR",
     own([](Packet& p, const SwitchCall& c, int out) {
       p.x(0x96).b(c.id).x({0x01, 0x04, 0xA1}).b(out - 1).b(c.in - 1).x(0x00);
     }), byRouting()},
    {3, "AC002_VR", zeroBangText('R'), noPreset()},
};

}  // namespace

// These spans view the static arrays, so they stay valid for the program's life.
std::span<const BrandRow> dviBrandRows() { return kDviRows; }
std::span<const BrandRow> ypbprBrandRows() { return kYpbprRows; }

}  // namespace wall
