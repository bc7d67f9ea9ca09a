// wallctl access: a site's own logins, stored as salted hashes.
#include <gtest/gtest.h>

#include "../core/tools/built_in_logins.h"
#include "core/settings/settings_file.h"
#include "core/tools/credentials.h"
#include "run_wallctl.h"

namespace wall::test {
namespace {

std::vector<std::string> on(const TempDir& dir, std::vector<std::string> args) {
  // Each run is pointed at the temporary folder's Setting.ini, so tests never share a settings
  // file.
  args.insert(args.begin(), {"--settings", dir.file("Setting.ini")});
  return args;
}

// Reads back what the file now holds. Load problems are collected and not checked.
CredentialSet accountsIn(const TempDir& dir) {
  SettingsFile file(dir.file("Setting.ini"));
  std::vector<std::string> problems;
  return CredentialSet::load(file, problems);
}

TEST(WallctlAccess, SetStoresAHashAndResetReturnsToTheBuiltInLogin) {
  TempDir dir;
  // Standard input answers the three prompts in order: user name, password, and the password
  // again.
  const RunResult set = runWallctl(on(dir, {"access", "set", "20"}), "chief\nS3cret pass\nS3cret pass\n");
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.err.find("Password again: "), std::string::npos);
  const std::string text = dir.read("Setting.ini");
  EXPECT_EQ(text.find("S3cret"), std::string::npos);  // only the hash is kept
  // The stored value is an argon2id hash string.
  EXPECT_NE(text.find("Level20Hash=$argon2id$"), std::string::npos);
  EXPECT_TRUE(credentialMatches(accountsIn(dir).of(Account::Level20), "chief", "S3cret pass"));

  const RunResult show = runWallctl(on(dir, {"access", "show"}));
  ASSERT_EQ(show.status, 0);
  // show lists level 20 as a site login for user chief, while the login account stays the built-in
  // admin.
  EXPECT_NE(show.out.find("20\tsite\tchief"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("login\tbuilt-in\tadmin"), std::string::npos) << show.out;

  // After reset, level 20 matches the built-in user and password again.
  ASSERT_EQ(runWallctl(on(dir, {"access", "reset", "20"})).status, 0);
  const auto& l20 = wall::testing::builtIn(Account::Level20);
  EXPECT_TRUE(credentialMatches(accountsIn(dir).of(Account::Level20), l20.user, l20.password));
}

// Nothing is stored when the answers are not usable.
TEST(WallctlAccess, RefusesBadAnswersAndChangesNothing) {
  // A bad answer ends with status 1 and a level outside those accepted ends with status 2. Each
  // case states the text expected on stderr.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string message;
  } cases[] = {
      {{"access", "set", "20"}, "chief\none\ntwo\n", 1, "the two passwords differ"},
      {{"access", "set", "1"}, "\npw\npw\n", 1, "the user name is empty"},
      {{"access", "set", "1"}, "chief\n\n\n", 1, "the password is empty"},
      {{"access", "set", "1"}, "chief\n" + std::string(5 * 1024 * 1024, 'p') + "\n", 1, "too long"},
      {{"access", "set", "1"}, "chief\npw", 1, "end of input"},
      {{"access", "set", "2"}, "", 2, "LEVEL must be"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps one case's file from affecting the next.
    TempDir dir;
    const RunResult r = runWallctl(on(dir, c.args), c.input);
    EXPECT_EQ(r.status, c.status) << c.message << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // No account of any level may end up with a site login after a refused run.
    for (Account a : kAccounts) EXPECT_FALSE(accountsIn(dir).of(a).site) << c.message;
  }
}

}  // namespace
}  // namespace wall::test
