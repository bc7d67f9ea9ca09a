/*
 * Keeps the tours in sixteen slots, read from their settings sections by load and written back as
 * the key lists tourWrites and tourDeleteWrites build. checkTour is separate from set, which
 * stores whatever it is given for a valid number. Tours are found by number or displayed name, and
 * step lists convert to and from PLAN:SECONDS text.
 */
#include "core/plans/tour_store.h"

#include <algorithm>

#include "core/settings/settings_file.h"
#include "core/settings/valid_name.h"

namespace wall {

namespace {

std::string planKey(int step) { return "Plan" + std::to_string(step); }
std::string dwellKey(int step) { return "Dwell" + std::to_string(step); }

}  // namespace

std::string tourSection(int number) { return "Tour" + std::to_string(number); }

std::string tourDisplayName(const Tour& tour, int number, int language) {
  if (!tour.name.empty()) return tour.name;
  // An unnamed tour 3 shows as "Tour3" in any language but 0.
  return (language == 0 ? std::string("轮巡") : std::string("Tour")) + std::to_string(number);
}

void TourStore::load(SettingsFile& file) {
  SettingsFile::Batch batch(file);
  for (int number = 1; number <= kTourSlots; ++number) {
    const std::string section = tourSection(number);
    Tour tour;
    // A Steps value of 60 reads as 48 and a negative one as 0.
    const int count = std::clamp(file.readInt(section, "Steps", 0), 0, kTourSteps);
    for (int k = 1; k <= count; ++k) {
      const int plan = file.readInt(section, planKey(k), 0);
      // A step without a plan the program could ever recall is no step.
      if (plan < 1 || plan > kTourPlanLimit) continue;
      const int dwell = std::clamp(file.readInt(section, dwellKey(k), kDefaultDwellSeconds), kMinDwellSeconds,
                                   kMaxDwellSeconds);
      tour.steps.push_back(TourStep{plan, dwell});
    }
    // A section with no step left is stored as a free slot with no name, whatever its Name key
    // holds.
    if (!tour.steps.empty()) tour.name = file.readString(section, "Name", "");
    tours_[static_cast<std::size_t>(number - 1)] = std::move(tour);
  }
}

const Tour& TourStore::at(int number) const {
  static const Tour kNone;
  return validNumber(number) ? tours_[static_cast<std::size_t>(number - 1)] : kNone;
}

void TourStore::set(int number, Tour tour) {
  if (validNumber(number)) tours_[static_cast<std::size_t>(number - 1)] = std::move(tour);
}

std::optional<int> TourStore::find(std::string_view nameOrNumber, int language) const {
  // Text that slotNumber accepts is looked up only as a number, never as a name.
  if (const auto n = slotNumber(nameOrNumber)) {
    if (validNumber(*n) && at(*n).inUse()) return *n;
    return std::nullopt;
  }
  for (int number = 1; number <= kTourSlots; ++number) {
    // Names are matched as displayed, so in a language other than 0 "Tour5" finds an unnamed tour
    // 5.
    if (at(number).inUse() && tourDisplayName(at(number), number, language) == nameOrNumber) return number;
  }
  return std::nullopt;
}

std::optional<int> TourStore::firstFree() const {
  for (int number = 1; number <= kTourSlots; ++number) {
    if (!at(number).inUse()) return number;
  }
  return std::nullopt;
}

int TourStore::count() const {
  return static_cast<int>(std::count_if(tours_.begin(), tours_.end(), [](const Tour& t) { return t.inUse(); }));
}

TourRefusal checkTour(const TourStore& store, int number, const Tour& tour, int planCount, int language) {
  if (!TourStore::validNumber(number)) return TourRefusal::NoSuchTour;
  if (tour.steps.empty()) return TourRefusal::NoSteps;
  if (tour.steps.size() > static_cast<std::size_t>(kTourSteps)) return TourRefusal::TooManySteps;
  for (const TourStep& s : tour.steps) {
    // The plan bound is the smaller of the product's plan count and 48: with 20 plans, plan 21 is
    // refused.
    if (s.plan < 1 || s.plan > std::min(planCount, kTourPlanLimit)) return TourRefusal::BadPlan;
    if (s.dwell < kMinDwellSeconds || s.dwell > kMaxDwellSeconds) return TourRefusal::BadDwell;
  }
  if (!tour.name.empty()) {
    const std::string& n = tour.name;
    // Refused: a name validName rejects, one of spaces only, one with a space at either end, or
    // one longer than 64 code points.
    if (!validName(n) || n.find_first_not_of(' ') == std::string::npos || n.front() == ' ' || n.back() == ' ' ||
        codePoints(n) > static_cast<std::size_t>(kMaxTourNameLength)) {
      return TourRefusal::BadName;
    }
    // "3" would name tour 3 whatever tour bears it.
    if (slotNumber(n)) return TourRefusal::NumberName;
    for (int other = 1; other <= kTourSlots; ++other) {
      // Other tours' displayed names count too, so naming tour 2 "Tour5" is refused while tour 5
      // is in use unnamed, in a language other than 0.
      if (other != number && store.at(other).inUse() && tourDisplayName(store.at(other), other, language) == n) {
        return TourRefusal::RepeatedName;
      }
    }
  }
  return TourRefusal::None;
}

KeyWrites tourWrites(int number, const Tour& tour) {
  const std::string section = tourSection(number);
  KeyWrites w{{section, "Name", tour.name}, {section, "Steps", static_cast<std::int32_t>(tour.steps.size())}};
  int k = 1;
  for (const TourStep& s : tour.steps) {
    w.push_back({section, planKey(k), s.plan});
    w.push_back({section, dwellKey(k), s.dwell});
    ++k;
  }
  return w;
}

KeyWrites tourDeleteWrites(int number) {
  const std::string section = tourSection(number);
  return {{section, "Name", std::string()}, {section, "Steps", 0}};
}

TourStepsParse parseTourSteps(std::string_view text) {
  TourStepsParse out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t') ++end;
    const std::string_view word = text.substr(i, end - i);
    i = end;
    const std::size_t colon = word.find(':');
    const auto plan = colon == std::string_view::npos ? std::nullopt : slotNumber(word.substr(0, colon));
    const auto dwell = colon == std::string_view::npos ? std::nullopt : slotNumber(word.substr(colon + 1));
    // A word without a colon, or with either side not a number, fails the whole text with no
    // partial list; the message quotes at most 32 bytes of the word.
    if (!plan || !dwell) {
      out.steps.clear();
      out.error = "\"" + std::string(word.substr(0, 32)) + "\" is not PLAN:SECONDS";
      return out;
    }
    out.steps.push_back(TourStep{*plan, *dwell});
  }
  return out;
}

std::string tourStepsText(const std::vector<TourStep>& steps) {
  std::string t;
  for (const TourStep& s : steps) {
    if (!t.empty()) t += ' ';
    t += std::to_string(s.plan) + ":" + std::to_string(s.dwell);
  }
  return t;
}

}  // namespace wall
