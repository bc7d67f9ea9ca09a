#pragma once
// The login gates' rules, apart from any window: the start-up login with
// its growing wait after each failure, the advanced-features login with its
// three-strikes limit and the level it grants, the factory entrance, and
// what a level makes available in the main window.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/link/script.h"
#include "core/link/selection.h"
#include "core/tools/credentials.h"

namespace wall {

// The start-up login: unlimited attempts, but after the n-th failure in a
// row the next attempt is taken only after 1 s, 2 s, 4 s ... at most 30 s,
// so that the field cannot be hammered. Times are milliseconds of a
// steady clock the caller reads (tests pass their own).
class StartupLogin {
 public:
  enum class Result { Accepted, Refused, TooSoon };
  struct Outcome {
    Result result;
    std::int64_t waitMs = 0;  // Refused, TooSoon: how long until the next try is taken
  };

  Outcome attempt(const CredentialSet& accounts, std::string_view user, std::string_view password,
                  std::int64_t nowMs);
  bool loggedIn() const { return loggedIn_; }
  // How long until an attempt is taken (0: now).
  std::int64_t waitMs(std::int64_t nowMs) const;

  // The wait after `failures` failures in a row.
  static std::int64_t backOffMs(int failures);

 private:
  bool loggedIn_ = false;
  int failures_ = 0;
  std::int64_t notBefore_ = 0;
};

// The advanced-features login: the accounts are tried in the order level
// 10, 20, 1; failures count for the whole run and the third ends it.
class AdvancedLogin {
 public:
  struct Outcome {
    int level = 0;          // 1, 10 or 20 on success, 0 on failure
    bool endProgram = false;  // the third failure of the run
  };

  Outcome attempt(const CredentialSet& accounts, std::string_view user, std::string_view password);
  int failures() const { return failures_; }

  static constexpr int kFailuresToEnd = 3;

 private:
  int failures_ = 0;
};

// Levels granted during the run, as a set: what each one made available
// stays available, whatever the level is now.
enum AccessGrant : int { kGrantLevel1 = 1, kGrantLevel10 = 2, kGrantLevel20 = 4 };
int grantOf(int level);
// Demo mode: the effects of levels 1 and 20 together.
inline constexpr int kDemoGrants = kGrantLevel1 | kGrantLevel20;
inline constexpr int kDemoLevel = 20;

// One change a login makes to a named control (a tab, a menu entry, a
// button): shown or hidden, enabled or not.
struct GateEffect {
  std::string_view name;
  std::optional<bool> visible;
  std::optional<bool> enabled;
};

// What a login at `level` makes available, on `productType`.
std::vector<GateEffect> loginEffects(int level, int productType);
// The effects of every granted level, in the order 1, 10, 20.
std::vector<GateEffect> grantedEffects(int grants, int productType);

// The factory entrance: its code, and the command it sends to the selected
// units when the code is right (0xC4 written on Dahlia and Elder, the 0xC6
// command on every other board). Nothing for a wrong code.
inline constexpr std::string_view kFactoryCode = "3846";
std::optional<Script> factoryInitialisation(std::string_view code, int productType, int cmdForm,
                                            const Selection& selection);

}  // namespace wall
