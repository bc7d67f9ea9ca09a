/*
 * Tests the login gates and what a login changes on screen. StartupLogin accepts only the startup
 * account. After each refusal it makes the operator wait, doubling from one second up to a cap of
 * thirty, and answers TooSoon until that wait is over. AdvancedLogin turns each level account into
 * its level and counts failures over the whole run. loginEffects and setBoard return lists of
 * effects on named controls, and apply folds those lists into maps so that two orders of login and
 * product change can be compared. factoryInitialisation gives a script only for the exact code.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "built_in_logins.h"
#include "core/app/board_view.h"
#include "core/link/script.h"
#include "core/tools/access_gates.h"

namespace wall {
namespace {

using testing::builtIn;

struct Typed {
  std::string user, password;
};
// Turns the built-in login's string views into owned strings, the texts an operator would type for
// that account.
Typed typed(Account a) { return {std::string(builtIn(a).user), std::string(builtIn(a).password)}; }
// A user name and password pair that matches no built-in login.
const Typed kWrong{"admin", "wrong"};

// The wait grows 1 s, 2 s, 4 s ... and stays at 30 s.
TEST(StartupLogin, WaitsLongerAfterEachFailureUpToThirtySeconds) {
  const CredentialSet accounts;
  StartupLogin gate;
  // The wait after each further refusal. It doubles from 1000 ms; the sixth would be 32000 and is
  // capped at 30000, and the cap holds for every refusal after.
  const std::int64_t expected[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
  // The gate reads no clock: the caller passes the time in milliseconds, so the test steps it by
  // hand.
  std::int64_t now = 5000;
  for (std::int64_t wait : expected) {
    const auto out = gate.attempt(accounts, kWrong.user, kWrong.password, now);
    ASSERT_EQ(out.result, StartupLogin::Result::Refused);
    EXPECT_EQ(out.waitMs, wait);
    // At the moment of refusal, waitMs reports the same wait that the refusal returned.
    EXPECT_EQ(gate.waitMs(now), wait);
    // One millisecond early, even the right login is not taken yet.
    const Typed right = typed(Account::Startup);
    // Even the right login at 1 ms before the end is TooSoon. It adds no failure, because the next
    // refusal still follows the doubling series.
    const auto early = gate.attempt(accounts, right.user, right.password, now + wait - 1);
    EXPECT_EQ(early.result, StartupLogin::Result::TooSoon);
    EXPECT_EQ(early.waitMs, 1);
    EXPECT_FALSE(gate.loggedIn());
    now += wait;
    // At exactly now + wait the wait is zero, so the last millisecond is included.
    EXPECT_EQ(gate.waitMs(now), 0);
  }
  const Typed right = typed(Account::Startup);
  // Eight refusals delay the right login but never shut it out.
  EXPECT_EQ(gate.attempt(accounts, right.user, right.password, now).result, StartupLogin::Result::Accepted);
  EXPECT_TRUE(gate.loggedIn());
}

TEST(StartupLogin, TakesOnlyTheStartupAccount) {
  const CredentialSet accounts;
  // Each level account is tried on a fresh gate, so one refusal's wait cannot make the next
  // attempt TooSoon.
  for (Account a : {Account::Level1, Account::Level10, Account::Level20}) {
    StartupLogin gate;
    const Typed t = typed(a);
    EXPECT_EQ(gate.attempt(accounts, t.user, t.password, 0).result, StartupLogin::Result::Refused);
  }
  StartupLogin gate;
  const Typed t = typed(Account::Startup);
  EXPECT_EQ(gate.attempt(accounts, t.user, t.password, 0).result, StartupLogin::Result::Accepted);
}

TEST(AdvancedLogin, EachAccountGivesItsLevel) {
  const CredentialSet accounts;
  for (auto [account, level] : {std::pair{Account::Level1, 1}, {Account::Level10, 10}, {Account::Level20, 20}}) {
    AdvancedLogin gate;
    const Typed t = typed(account);
    EXPECT_EQ(gate.attempt(accounts, t.user, t.password).level, level);
    // A successful login leaves the failure count at zero.
    EXPECT_EQ(gate.failures(), 0);
  }
  AdvancedLogin gate;
  const Typed startup = typed(Account::Startup);
  // The startup login gives level 0 at the advanced gate.
  EXPECT_EQ(gate.attempt(accounts, startup.user, startup.password).level, 0);
}

// Two failures and a success; the third failure of the run ends it even
// after the success.
TEST(AdvancedLogin, TheThirdFailureOfTheRunEndsTheProgram) {
  const CredentialSet accounts;
  AdvancedLogin gate;
  const Typed l1 = typed(Account::Level1);
  EXPECT_FALSE(gate.attempt(accounts, kWrong.user, kWrong.password).endProgram);
  // Empty fields count as a failure, the same as a wrong login.
  EXPECT_FALSE(gate.attempt(accounts, "", "").endProgram);
  EXPECT_EQ(gate.attempt(accounts, l1.user, l1.password).level, 1);
  // The success between them does not reset the count, so this third failure ends the program.
  const auto third = gate.attempt(accounts, kWrong.user, kWrong.password);
  EXPECT_EQ(third.level, 0);
  EXPECT_TRUE(third.endProgram);
  EXPECT_EQ(gate.failures(), 3);
}

// The state a list of effects leaves on named controls, applied in order
// over a window in which nothing is set yet.
struct Shown {
  std::map<std::string, bool> visible, enabled;
  bool operator==(const Shown&) const = default;
};
// A later effect on the same name overrides an earlier one. An effect with neither field set
// leaves the maps as they are.
Shown apply(Shown s, const BoardView& v) {
  for (const auto& e : v.effects) {
    if (e.visible) s.visible[e.name] = *e.visible;
    if (e.enabled) s.enabled[e.name] = *e.enabled;
  }
  return s;
}

TEST(LoginEffects, LevelOneAddsTheProductsPages) {
  struct Case {
    int product;
    std::set<std::string> extra;
  } cases[] = {
      {6, {}},
      {1, {"suiTabSheet1", "N62"}},
      {11, {"TabSheet5", "TabSheet6"}},
      {12, {"TabSheet5", "TabSheet6"}},
      {13, {"TabSheet5", "btn2", "btn3"}},
  };
  // The controls a level 1 login shows for every product here; product 6 adds none to them.
  const std::set<std::string> always = {"TabSheet1", "TabSheet2", "TabSheet4", "N22", "N23", "N7",
                                        "N9",        "N10",       "N8",        "N21", "N13", "N29"};
  for (const auto& c : cases) {
    std::set<std::string> shown, hidden, enabled;
    for (const auto& e : loginEffects(1, c.product)) {
      if (e.visible) (*e.visible ? shown : hidden).insert(std::string(e.name));
      if (e.enabled && *e.enabled) enabled.insert(std::string(e.name));
    }
    std::set<std::string> want = always;
    want.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(shown, want) << c.product;
    EXPECT_EQ(hidden, std::set<std::string>{"TabSheet9"});
    EXPECT_EQ(enabled, (std::set<std::string>{"N25", "N20", "N3", "N28"}));
  }
  // Level 10 on product 6 touches only N11, and level 0 yields no effects at all.
  EXPECT_EQ(loginEffects(10, 6).size(), 1u);
  EXPECT_EQ(loginEffects(10, 6)[0].name, "N11");
  EXPECT_TRUE(loginEffects(0, 6).empty());
}

// What a login shows stays shown after a product change, and the window
// ends the same whichever came first.
TEST(LoginEffects, CombineWithSetBoardInEitherOrder) {
  // The level is taken from the highest grant bit present, so a mask with both 1 and 10 logs in at
  // level 10.
  for (int grants : {int{kGrantLevel1}, int{kGrantLevel20}, kGrantLevel1 | kGrantLevel10, kDemoGrants}) {
    const int level = (grants & kGrantLevel20) ? 20 : (grants & kGrantLevel10) ? 10 : 1;
    for (int from : {1, 3, 6, 13}) {
      for (int to : {1, 4, 6, 11, 12}) {
        SCOPED_TRACE(::testing::Message() << "grants " << grants << " " << from << " -> " << to);
        // Login first, then the product change.
        Shown a = apply({}, setBoard({from, 0, false, false, 0}));
        a = apply(a, setBoard({from, level, false, false, grants}));
        a = apply(a, setBoard({to, level, false, false, grants}));
        // Product change first, then the login.
        Shown b = apply({}, setBoard({from, 0, false, false, 0}));
        b = apply(b, setBoard({to, 0, false, false, 0}));
        b = apply(b, setBoard({to, level, false, false, grants}));
        // Both orders start from the same board with level 0 and no grants, and must end with
        // identical maps.
        EXPECT_EQ(a, b);
        if (grants & kGrantLevel20) {
          for (const char* n : {"TabSheet5", "TabSheet6", "TabSheet7", "N62", "N19", "btn2", "btn3"}) {
            EXPECT_TRUE(a.visible[n]) << n;
          }
        }
        // operator[] inserts false for a name never touched, so this passes when TabSheet9 is
        // hidden or left alone, while N8 must have been shown explicitly.
        EXPECT_FALSE(a.visible["TabSheet9"]);
        EXPECT_TRUE(a.visible["N8"]);
      }
    }
  }
}

TEST(FactoryEntrance, SendsTheBoardsCommandToTheSelection) {
  // Every case uses the same selection, so only the product and the command form change the text.
  const Selection sel{0, 0, 1, 1};
  struct Case {
    int product, cmdForm;
    std::string text;
  } cases[] = {
      {6, 0, "send 1 FB B0 11 22 C6 01 AE"},
      {3, 0, "send 1 FB B1 11 22 C4 01 AE"},
      {4, 0, "send 1 FB B1 11 22 C4 01 AE"},
      {13, 1, "send 1 FB B0 11 22 C6 01 00 AE"},
  };
  for (const auto& c : cases) {
    const auto script = factoryInitialisation("3846", c.product, c.cmdForm, sel);
    ASSERT_TRUE(script) << c.product;
    // The script's text ends each command with a newline.
    EXPECT_EQ(script->toText(), c.text + "\n") << c.product;
  }
  // Empty, short, long, one digit off and a leading space are all refused, so only the exact code
  // gives a script.
  for (const char* wrong : {"", "384", "38460", "3847", " 3846"}) {
    EXPECT_FALSE(factoryInitialisation(wrong, 6, 0, sel)) << wrong;
  }
}

}  // namespace
}  // namespace wall
