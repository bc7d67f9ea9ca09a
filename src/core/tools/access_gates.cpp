/*
 * Implements the login rules as plain state that the window layer drives. StartupLogin keeps a
 * failure count and a not-before time taken from a clock the caller supplies. AdvancedLogin
 * returns the level of the first matching account and counts failures for the whole run. Levels
 * map to grant bits, and grantedEffects replays loginEffects for each granted bit to list which
 * named controls to show or enable. The factory entrance yields a script only for the exact code.
 */
#include "core/tools/access_gates.h"

#include <algorithm>
#include <initializer_list>

#include "core/link/wall_frames.h"
#include "core/settings/product_table.h"

namespace wall {

namespace {

constexpr std::int64_t kFirstWaitMs = 1000;
constexpr std::int64_t kLongestWaitMs = 30000;

// The advanced-features accounts in the order they are tried.
constexpr Account kAdvancedOrder[] = {Account::Level10, Account::Level20, Account::Level1};

void show(std::vector<GateEffect>& out, std::initializer_list<std::string_view> names) {
  for (auto n : names) out.push_back({n, true, {}});
}
void enable(std::vector<GateEffect>& out, std::initializer_list<std::string_view> names) {
  for (auto n : names) out.push_back({n, {}, true});
}

}  // namespace

std::int64_t StartupLogin::backOffMs(int failures) {
  if (failures <= 0) return 0;
  std::int64_t wait = kFirstWaitMs;
  // Doubling stops at the cap, so a large failure count cannot overflow. Example: 6 failures go
  // 1000, 2000, 4000, 8000, 16000, 32000, then are capped to 30000.
  for (int i = 1; i < failures && wait < kLongestWaitMs; ++i) wait *= 2;
  return std::min(wait, kLongestWaitMs);
}

std::int64_t StartupLogin::waitMs(std::int64_t nowMs) const { return std::max<std::int64_t>(0, notBefore_ - nowMs); }

StartupLogin::Outcome StartupLogin::attempt(const CredentialSet& accounts, std::string_view user,
                                            std::string_view password, std::int64_t nowMs) {
  // An early attempt is answered without checking credentials and does not count as a failure.
  if (const std::int64_t wait = waitMs(nowMs); wait > 0) return {Result::TooSoon, wait};
  if (credentialMatches(accounts.of(Account::Startup), user, password)) {
    loggedIn_ = true;
    // notBefore_ is left as it is, but it already lies in the past because the wait was zero.
    failures_ = 0;
    return {Result::Accepted, 0};
  }
  ++failures_;
  const std::int64_t wait = backOffMs(failures_);
  notBefore_ = nowMs + wait;
  return {Result::Refused, wait};
}

AdvancedLogin::Outcome AdvancedLogin::attempt(const CredentialSet& accounts, std::string_view user,
                                              std::string_view password) {
  int level = 0;
  // Every account is checked, also after a match, so the time taken does
  // not tell which account matched.
  for (Account a : kAdvancedOrder) {
    // The level == 0 test keeps the first match, in the order 10, 20, 1, when one user name and
    // password fit several accounts.
    if (credentialMatches(accounts.of(a), user, password) && level == 0) level = accountLevel(a);
  }
  if (level != 0) return {level, false};
  // A success does not reset the count, so three failures anywhere in the run end it.
  ++failures_;
  return {0, failures_ >= kFailuresToEnd};
}

int grantOf(int level) {
  switch (level) {
    case 1: return kGrantLevel1;
    case 10: return kGrantLevel10;
    case 20: return kGrantLevel20;
    // Any other level, 0 included, grants nothing.
    default: return 0;
  }
}

std::vector<GateEffect> loginEffects(int level, int productType) {
  std::vector<GateEffect> out;
  switch (level) {
    case 10:
      show(out, {"N11"});
      break;
    case 20:
      show(out, {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7",
                 "TabSheet8", "suiTabSheet1"});
      // TabSheet9 is hidden, not shown, for this level.
      out.push_back({"TabSheet9", false, {}});
      show(out, {"N22", "N23", "N7", "N9", "N10", "N8", "N21", "N62", "N19", "N11", "N13", "N29"});
      enable(out, {"N25", "N20", "N3"});
      show(out, {"btn2", "btn3"});
      break;
    case 1: {
      show(out, {"TabSheet1", "TabSheet2", "TabSheet4"});
      // Which extra tabs and buttons level 1 shows depends on the flags in the product's row.
      const ProductRow& p = productRow(productType);
      if (p.projectionPage) show(out, {"TabSheet5"});
      if (p.secondProjectionSheet) show(out, {"TabSheet6"});
      if (p.infoButtons) show(out, {"btn2", "btn3"});
      if (p.temperatureControl) show(out, {"suiTabSheet1", "N62"});
      out.push_back({"TabSheet9", false, {}});
      show(out, {"N22", "N23", "N7", "N9", "N10", "N8", "N21", "N13", "N29"});
      enable(out, {"N25", "N20", "N3", "N28"});
      break;
    }
    default:
      break;
  }
  return out;
}

std::vector<GateEffect> grantedEffects(int grants, int productType) {
  std::vector<GateEffect> out;
  for (int level : {1, 10, 20}) {
    // Example: kDemoGrants (1 | 4) applies level 1 and then level 20 and skips 10, so level 20's
    // effects come after level 1's.
    if ((grants & grantOf(level)) == 0) continue;
    const auto effects = loginEffects(level, productType);
    out.insert(out.end(), effects.begin(), effects.end());
  }
  return out;
}

std::optional<Script> factoryInitialisation(std::string_view code, int productType, int cmdForm,
                                            const Selection& selection) {
  if (code != kFactoryCode) return std::nullopt;
  const WallFrames frames(cmdForm, selection);
  return Script().send(kWallDevice, productRow(productType).extendedFrames ? frames.buttonWrite(0xC4, 1) : frames.buttonIncDec(0xC6, 1));
}

}  // namespace wall
