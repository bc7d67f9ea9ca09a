/*
 * Turns a brand row's family and parameters into BrandFormat values, and holds the encoders that
 * write one switch packet into a Packet. Each factory sets a gathering mode. PerOutput formats
 * carry a packet or steps function, and the gathered modes (QrvFrame, PairList, ListText,
 * PairGroups) set only the parameters that mode reads. Encoders read those parameters back through
 * c.format, so a SwitchCall must point at the format that owns the encoder. The builder methods
 * return an altered copy and leave the original untouched, which lets a shared constant such as
 * kExtron serve several rows.
 */
#include "core/matrix/format_families.h"

namespace wall {

namespace {

// Fields this does not set keep their BrandFormat defaults, so a plain per-output format has no
// opening, no whole-wall form and no write options.
BrandFormat perOutput(PacketFn packet) {
  BrandFormat f;
  f.gathering = Gathering::PerOutput;
  f.packet = packet;
  return f;
}

// A family whose only parameter is the kind's choice t.
BrandFormat perOutputWithChoice(PacketFn packet, SwitchChoice t) {
  BrandFormat f = perOutput(packet);
  f.t = t;
  return f;
}

// Sets only the gathering mode and leaves packet empty. The caller then fills in the parameters
// that mode reads.
BrandFormat gathered(Gathering gathering) {
  BrandFormat f;
  f.gathering = gathering;
  return f;
}

// The address of the letter text: '*' for ID 0, else the letter x40 + ID.
std::uint8_t letterAddress(int id) { return id == 0 ? '*' : static_cast<std::uint8_t>(0x40 + id); }

void encodeFF(Packet& p, const SwitchCall& c, int out) {
  // t is read from c.format, so c.format must not be null. The same holds for every encoder that
  // dereferences c.format.
  p.x(0xFF).b(c.id).x(c.sw(c.format->t)).b(c.in).b(out).x(0xAA);
}

void encodeBB(Packet& p, const SwitchCall& c, int out) {
  p.x({0xBB, 0x04}).b(c.id).x(c.sw(c.format->t)).b(c.in).b(out).x(0x55);
}

void encodeF2(Packet& p, const SwitchCall& c, int out) {
  // The input is written as two bytes, hi then lo, while the output and the ID get one byte each.
  p.x(0xF2).hi(c.in).lo(c.in).x(0x22).b(out).b(c.id).x(0x00);
  // xorOf reads bytes already in the packet, so it must come after the seven body bytes.
  p.x(p.xorOf(2, 7));
}

void encodeF2Zero(Packet& p, const SwitchCall& c, int out) {
  // Differs from encodeF2 in the x2A byte and in two zero bytes where F2 sends b(ID) x00, so the
  // ID is never sent.
  p.x(0xF2).hi(c.in).lo(c.in).x(0x2A).b(out).x({0x00, 0x00});
  p.x(p.xorOf(2, 7));
}

void encodeNeg(Packet& p, const SwitchCall& c, int out) {
  const auto& f = *c.format;
  // The third byte is the ID cast to a byte when aIsId is set, else the fixed f.a. Input and
  // output are sent zero-based.
  p.x({0xFF, 0x07}).x(f.aIsId ? static_cast<std::uint8_t>(c.id) : f.a).x(0x02).b(c.in - 1).b(out - 1);
  // Appended after the six body bytes it is computed from.
  p.x(p.neg(2, 6));
}

void encodeF8(Packet& p, const SwitchCall& c, int out) {
  const auto in = static_cast<std::uint8_t>(c.in);
  // in is cast to a byte first, so an input above 255 is sent modulo 256. The check byte then uses
  // that byte value: in 130 and out 2 give 130 − 127 + 2 = 5.
  p.x(0xF8).x(in).x({0x00, 0x81}).b(out).x({0x00, 0x00}).b(in - 127 + out).x(0xFF);
}

void encodeLetterText(Packet& p, const SwitchCall& c, int out) {
  p.x(letterAddress(c.id)).D2(out).ch(c.format->letter).D2(c.in).ch('!');
}

void encodeStarText(Packet& p, const SwitchCall& c, int out) {
  p.D(c.in).ch('*').D(out).x(c.sw('!', '%', '$'));
}

// Adds one separate step, '!' x0D, through the format's opening field. bangText installs it;
// zeroBangText and extaText do not.
void encodeBangOpening(PacketSteps& steps, const SwitchCall&) { steps.add().ch('!').x(0x0D); }

void encodeBangText(Packet& p, const SwitchCall& c, int out) {
  // The letter is fixed per format. extaText instead writes the per-kind choice t in this place.
  p.ch('!').D(c.id).ch(':').ch(c.format->letter).D(c.in).ch('*').D(out).x(0x0D);
}

void encodeExtaText(Packet& p, const SwitchCall& c, int out) {
  p.ch('!').D(c.id).ch(':').x(c.sw(c.format->t)).D(c.in).ch('*').D(out).x(0x0D);
}

void encodeTechText(Packet& p, const SwitchCall& c, int out) {
  // Width follows the wall's size and input count, not the value itself: with 120 wall units,
  // output 5 is still written through D3.
  if (c.wallUnits > 99) p.D3(out);
  else p.D2(out);
  if (c.inputMax > 99) p.D3(c.in);
  else p.D2(c.in);
  p.x(c.sw('C', 'V', 'A'));
}

void encodeQbText(Packet& p, const SwitchCall& c, int out) {
  p.x(c.sw(c.format->t)).D2(out).ch('<').Z2(c.in).x(0x0D);
}

void encodeProvFrame(Packet& p, const SwitchCall& c, int out) {
  p.x(0xBA).b(c.id).x({0x01, 0x04}).x(c.sw(c.format->t)).b(out - 1).b(c.in - 1);
  p.x(p.sum(1, 7));
}

void encodeZeroBangText(Packet& p, const SwitchCall& c, int out) {
  // A x00 byte comes before each of the three numbers.
  p.ch('!').x(0x00).D(c.id).ch(':').ch(c.format->letter).x(0x00).D(c.in).ch('*').x(0x00).D(out).x(0x0D);
}

// The SWCH texts carry one or two digits per number; a value of 100 or
// more has no defined form.
void encodeSwchText(Packet& p, const SwitchCall& c, int out) {
  // Refuses before any byte is written, and the return keeps the SWCH text from being appended
  // after the refusal.
  if (c.in >= 100 || out >= 100) {
    p.refuse("the SWCH text carries inputs and outputs up to 99 only");
    return;
  }
  p.text("[SWCH,").digit(c.id).ch(',').D(c.in).text(",0,").D(out).ch(']');
}

void encodePvText(Packet& p, const SwitchCall& c, int out) {
  const auto& f = *c.format;
  // p and q are separate per-kind choices, so XU sends 'V' twice and XU_VR sends 'R' then 'W'.
  p.ch('P').x(c.sw(f.p)).D2(c.id).ch('S').x(c.sw(f.q)).D2(c.in).D2(out).text("NT");
}

void encodeCommaText(Packet& p, const SwitchCall& c, int out) {
  const auto& f = *c.format;
  // A zero open or close character means none is written.
  if (f.open) p.ch(f.open);
  // With shift −1 (KICON1), input 1 is written as D(0).
  p.D(c.in + f.numberShift).ch(',').D(out + f.numberShift).ch(',');
  // ID 0 writes no address part. IDs 1 to 9 are written as one digit and 10 or more through D2.
  if (c.id >= 1) {
    if (c.id < 10) p.digit(c.id);
    else p.D2(c.id);
    p.text(",D,");
  }
  p.x(c.sw(f.tail));
  if (f.close) p.ch(f.close);
}

}  // namespace

// Returns the first refused packet in step order, or nullptr when none is refused. The pointer
// points into items_, so it is valid only while the steps are not changed.
const Packet* PacketSteps::refused() const {
  for (const Item& item : items_) {
    if (item.packet.refused()) return &item.packet;
  }
  return nullptr;
}

// Like the other builders, copies *this and changes only the write settings.
BrandFormat BrandFormat::written(int times, int gapMs) const {
  BrandFormat f = *this;
  f.write.times = times;
  f.write.gapMs = gapMs;
  return f;
}

BrandFormat BrandFormat::oneBytePerWrite(bool pauseAfterEachByte) const {
  BrandFormat f = *this;
  f.write.bytePerWrite = true;
  f.write.pauseAfterEachByte = pauseAfterEachByte;
  return f;
}

BrandFormat BrandFormat::withWholeWall(WholeWallFn form, WholeWallInputs inputs) const {
  BrandFormat f = *this;
  f.wholeWall = form;
  f.wholeWallInputs = inputs;
  return f;
}

BrandFormat BrandFormat::withPauseAfterMany(int ms) const {
  BrandFormat f = *this;
  f.pauseAfterManyMs = ms;
  return f;
}

BrandFormat BrandFormat::withOpening(OpeningFn fn) const {
  BrandFormat f = *this;
  f.opening = fn;
  return f;
}

// A default BrandFormat, used for a row that only recalls presets and sends no switch command
// (CZ004).
BrandFormat noFormat() { return BrandFormat{}; }

BrandFormat own(PacketFn packet) { return perOutput(packet); }

// Sets steps in place of packet, for brands whose command needs several steps.
BrandFormat ownSteps(StepsFn steps) {
  BrandFormat f;
  f.gathering = Gathering::PerOutput;
  f.steps = steps;
  return f;
}

// k = 0 leaves the choice to the kind, as the header describes. Row 60 passes xA4 instead.
BrandFormat qrvFrame(std::uint8_t k) {
  BrandFormat f = gathered(Gathering::QrvFrame);
  f.k = k;
  return f;
}

// All three options are copied as given. maxPairs defaults to 0, inputOffset to 1 and h to x96.
BrandFormat pairList(SwitchChoice m, PairCheck check, PairListOptions options) {
  BrandFormat f = gathered(Gathering::PairList);
  f.m = m;
  f.check = check;
  f.h = options.h;
  f.pairInputOffset = options.inputOffset;
  f.maxPairs = options.maxPairs;
  return f;
}

BrandFormat ffFrame(SwitchChoice t) { return perOutputWithChoice(encodeFF, t); }

BrandFormat bbFrame(SwitchChoice t) { return perOutputWithChoice(encodeBB, t); }

BrandFormat f2Frame() { return perOutput(encodeF2); }

BrandFormat f2ZeroFrame() { return perOutput(encodeF2Zero); }

BrandFormat negFrame(std::uint8_t a) {
  BrandFormat f = perOutput(encodeNeg);
  f.a = a;
  return f;
}

BrandFormat negFrameById() {
  BrandFormat f = perOutput(encodeNeg);
  f.aIsId = true;
  return f;
}

BrandFormat f8Frame() { return perOutput(encodeF8); }

BrandFormat letterText(char s) {
  BrandFormat f = perOutput(encodeLetterText);
  f.letter = s;
  return f;
}

BrandFormat starText() { return perOutput(encodeStarText); }

// The only family here that installs an opening.
BrandFormat bangText(char c) {
  BrandFormat f = perOutput(encodeBangText);
  f.letter = c;
  f.opening = encodeBangOpening;
  return f;
}

BrandFormat extaText(SwitchChoice t) { return perOutputWithChoice(encodeExtaText, t); }

BrandFormat qbText(SwitchChoice t) { return perOutputWithChoice(encodeQbText, t); }

BrandFormat provFrame(SwitchChoice t) { return perOutputWithChoice(encodeProvFrame, t); }

BrandFormat zeroBangText(char c) {
  BrandFormat f = perOutput(encodeZeroBangText);
  f.letter = c;
  return f;
}

BrandFormat swchText() { return perOutput(encodeSwchText); }

BrandFormat techText() { return perOutput(encodeTechText); }

BrandFormat pvText(SwitchChoice p, SwitchChoice q) {
  BrandFormat f = perOutput(encodePvText);
  f.p = p;
  f.q = q;
  return f;
}

BrandFormat commaText(SwitchChoice tail, CommaOptions options) {
  BrandFormat f = perOutput(encodeCommaText);
  f.tail = tail;
  f.open = options.open;
  f.close = options.close;
  f.numberShift = options.shift;
  return f;
}

// The separator goes after each output, while the header makes the last one '.'.
BrandFormat listText(SwitchChoice middle, char separator, std::string_view trailer) {
  BrandFormat f = gathered(Gathering::ListText);
  f.middle = middle;
  f.separator = separator;
  f.trailer = trailer;
  return f;
}

// address is called per call. For TRIOLION it gives the byte by model and SourceCode.
BrandFormat pairGroups(AddressFn address, int pairs) {
  BrandFormat f = gathered(Gathering::PairGroups);
  f.groupAddress = address;
  f.groupPairs = pairs;
  return f;
}

BrandFormat outputLetters() { return gathered(Gathering::OutputLetters); }

}  // namespace wall
