/*
 * Tests the logins from two sides: the built-in ones the programs hold only as hashes, and site
 * logins kept in the settings file. CredentialSet::load starts from the built-in logins. It
 * replaces one with a site entry when that entry's user name and hash are usable, and it adds a
 * problem line for each entry it ignores. When the settings file cannot be read, load locks every
 * login. storeSiteCredential writes the user name and a salted hash to disk, and
 * resetSiteCredential brings back the built-in login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "../settings/temp_folder.h"
#include "built_in_logins.h"
#include "core/settings/settings_file.h"
#include "core/tools/credentials.h"
#include "core/tools/password_hash.h"

namespace wall {
namespace {

using testing::builtIn;
using testing::kBuiltInLogins;

// Each char is widened through unsigned char first, because passing a negative char to a ctype
// predicate is undefined.
bool allOf(std::string_view s, int (*pred)(int)) {
  return std::all_of(s.begin(), s.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

// The forms the logins must have: lower-case user names and passwords of
// given lengths; level 20's password is its user name and four digits.
TEST(BuiltInLogins, HaveTheirFormsAndAreTheCompiledHashes) {
  // A default set holds only the built-in logins, so none of them is marked as a site entry.
  const CredentialSet set;
  for (const auto& l : kBuiltInLogins) {
    SCOPED_TRACE(std::string(accountName(l.account)));
    EXPECT_TRUE(credentialMatches(set.of(l.account), l.user, l.password));
    EXPECT_FALSE(set.of(l.account).site);
  }
  const auto& startup = builtIn(Account::Startup);
  EXPECT_EQ(startup.user.size(), 5u);
  EXPECT_TRUE(allOf(startup.user, islower));
  EXPECT_EQ(startup.password.size(), 5u);
  EXPECT_TRUE(allOf(startup.password, islower));
  // The startup user name is also exposed in clear and must agree with the manual.
  EXPECT_EQ(builtInStartupUser(), startup.user);

  const auto& l1 = builtIn(Account::Level1);
  // Level 1 shares the startup user name, so only the password tells the two accounts apart.
  EXPECT_EQ(l1.user, startup.user);
  EXPECT_EQ(l1.password.size(), 7u);
  EXPECT_TRUE(allOf(l1.password, islower));

  const auto& l10 = builtIn(Account::Level10);
  EXPECT_EQ(l10.user.size(), 8u);
  EXPECT_TRUE(allOf(l10.user, isalpha));
  // ASSERT stops the test before the substr checks, which assume this length.
  ASSERT_EQ(l10.password.size(), 13u);
  EXPECT_TRUE(allOf(l10.password.substr(0, 2), islower));
  EXPECT_TRUE(allOf(l10.password.substr(2), isdigit));

  const auto& l20 = builtIn(Account::Level20);
  EXPECT_EQ(l20.user.size(), 3u);
  EXPECT_TRUE(allOf(l20.user, islower));
  ASSERT_EQ(l20.password.size(), 7u);
  EXPECT_EQ(l20.password.substr(0, 3), l20.user);
  EXPECT_TRUE(allOf(l20.password.substr(3), isdigit));
}

// Whole texts, case-sensitive; an empty field is a wrong login.
TEST(BuiltInLogins, RefuseAnythingElse) {
  const CredentialSet set;
  const Credential& c = set.of(Account::Startup);
  const std::string user(builtIn(Account::Startup).user);
  const std::string pw(builtIn(Account::Startup).password);
  std::string upper = pw;
  // Changing only the case of the first letter checks that the comparison is case-sensitive.
  upper[0] = static_cast<char>(std::toupper(upper[0]));
  struct Case {
    std::string user, password;
  } cases[] = {
      {"", pw},          {user, ""},           {"", ""},
      {user + " ", pw},  {"Admin", pw},        {user, upper},
      {user, pw + "x"},  {user, pw.substr(1)}, {user, builtIn(Account::Level1).password.data()},
      {user, std::string(10 * 1024 * 1024, 'a')},
  };
  // The failure message cuts the password at 20 characters, so the 10 MiB case does not flood the
  // output.
  for (const auto& k : cases) {
    EXPECT_FALSE(credentialMatches(c, k.user, k.password)) << k.user << " / " << k.password.substr(0, 20);
  }
}

TEST(PasswordHash, IsSaltedAndKeepsItsCosts) {
  const std::string a = hashPassword("secret1");
  const std::string b = hashPassword("secret1");
  // Both hashes still verify, so they differ only by a random salt.
  EXPECT_NE(a, b);  // salted
  EXPECT_TRUE(isUsablePasswordHash(a));
  EXPECT_TRUE(verifyPassword(a, "secret1"));
  EXPECT_TRUE(verifyPassword(b, "secret1"));
  EXPECT_FALSE(verifyPassword(a, "secret2"));
  EXPECT_EQ(a.find("secret1"), std::string::npos);

  std::string costly = a;
  // Raises the memory cost in the hash text; a hash asking for that much is neither usable nor
  // verified.
  costly.replace(costly.find("m=19456"), 7, "m=4194304");
  // Empty, not a hash, truncated, too costly, another argon2 variant with the rest unchanged (the
  // replaced prefix is 10 characters), and trailing junk.
  const std::string unusable[] = {
      "",
      "not a hash",
      a.substr(0, a.size() - 10),
      costly,
      "$argon2i$" + a.substr(10),
      a + std::string(200, 'A'),
  };
  for (const auto& h : unusable) {
    EXPECT_FALSE(isUsablePasswordHash(h)) << h;
    EXPECT_FALSE(verifyPassword(h, "secret1")) << h;
  }
}

TEST(PasswordHash, SameTextComparesWholeTexts) {
  EXPECT_TRUE(sameText("admin", "admin"));
  EXPECT_FALSE(sameText("admin", "admi"));
  EXPECT_FALSE(sameText("admin", "admin "));
  EXPECT_FALSE(sameText("admin", "Admin"));
  EXPECT_TRUE(sameText("", ""));
}

TEST(Accounts, NamesRoundTrip) {
  for (Account a : kAccounts) EXPECT_EQ(parseAccount(accountName(a)), a);
  // "2" is not an account name, so parsing it gives nothing.
  EXPECT_FALSE(parseAccount("2"));
  EXPECT_FALSE(parseAccount(""));
  EXPECT_EQ(accountLevel(Account::Level20), 20);
}

class SiteCredentials : public ::testing::Test {
 protected:
  testing::TempFolder dir;
  // Members are initialised in declaration order, so dir exists before path is taken from it.
  std::string path = dir.file("Setting.ini");
};

TEST_F(SiteCredentials, WinWhenStoredAndGoBackOnReset) {
  {
    SettingsFile file(path);
    ASSERT_TRUE(storeSiteCredential(file, Account::Level20, "chief", "n3w-Pass word"));
    // No unsaved changes means the store has already written the file itself.
    EXPECT_FALSE(file.hasUnsavedChanges());
  }
  const std::string text = testing::readBytes(path);
  // The password never reaches the file; the user name is written as given.
  EXPECT_EQ(text.find("n3w-Pass word"), std::string::npos);
  EXPECT_NE(text.find("Level20User=chief"), std::string::npos);

  SettingsFile file(path);
  std::vector<std::string> problems;
  CredentialSet set = CredentialSet::load(file, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(set.of(Account::Level20).site);
  EXPECT_TRUE(credentialMatches(set.of(Account::Level20), "chief", "n3w-Pass word"));
  EXPECT_FALSE(credentialMatches(set.of(Account::Level20), builtIn(Account::Level20).user,
                                 builtIn(Account::Level20).password));
  // The others keep the built-in logins.
  EXPECT_TRUE(credentialMatches(set.of(Account::Level1), builtIn(Account::Level1).user,
                                builtIn(Account::Level1).password));

  // problems is not cleared here; the check below relies on the first load having left it empty.
  ASSERT_TRUE(resetSiteCredential(file, Account::Level20));
  set = CredentialSet::load(file, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(set.of(Account::Level20).site);
  EXPECT_TRUE(credentialMatches(set.of(Account::Level20), builtIn(Account::Level20).user,
                                builtIn(Account::Level20).password));
}

TEST_F(SiteCredentials, UnusableEntriesAreIgnoredWithAProblemLine) {
  const std::string good = hashPassword("pw");
  // The startup entry has a malformed hash, Level1 has an empty user name with a good hash, and
  // only Level10 is whole.
  testing::writeBytes(path, "[Access]\n"
                            "LoginUser=site\nLoginHash=$argon2id$garbage\n"
                            "Level1User=\nLevel1Hash=" + good + "\n"
                            "Level10User=boss\nLevel10Hash=" + good + "\n");
  SettingsFile file(path);
  std::vector<std::string> problems;
  const CredentialSet set = CredentialSet::load(file, problems);
  // One line per ignored entry, in file order, each naming the section and the account key; those
  // accounts keep their built-in logins.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("[Access] Login:"), std::string::npos);
  EXPECT_NE(problems[1].find("[Access] Level1:"), std::string::npos);
  EXPECT_FALSE(set.of(Account::Startup).site);
  EXPECT_FALSE(set.of(Account::Level1).site);
  EXPECT_TRUE(set.of(Account::Level10).site);
  EXPECT_TRUE(credentialMatches(set.of(Account::Level10), "boss", "pw"));
}

TEST(SiteCredentialRules, RefuseWhatTheFileCannotKeep) {
  struct Case {
    std::string text;
    bool userOk, passwordOk;
  } cases[] = {
      {"chief", true, true},
      {"", false, false},
      {" chief", false, true},
      {"chief\"", false, true},
      {"a\tb", false, false},
      {std::string(64, 'x'), true, true},
      {std::string(65, 'x'), false, false},
  };
  // An empty result means the text is accepted. A leading space or a quote is refused in a user
  // name but allowed in a password, a tab is refused in both, and 64 characters is the longest
  // either takes.
  for (const auto& k : cases) {
    EXPECT_EQ(userNameProblem(k.text).empty(), k.userOk) << k.text;
    EXPECT_EQ(passwordProblem(k.text).empty(), k.passwordOk) << k.text;
  }
}

}  // namespace
}  // namespace wall

namespace wall {
namespace {

// A settings file that cannot be read is no reason to open the site to the
// published built-in logins: every login is locked and the reason given;
// once the file reads again, the built-in logins work as before.
TEST(SiteLogins, AnUnreadableSettingsFileLocksEveryLogin) {
  testing::TempFolder folder;
  const std::string path = folder.file("Setting.ini");
  {
    std::ofstream out(path, std::ios::binary);
    // Passing the length 17 keeps the embedded NUL, which construction from the bare literal would
    // stop at; that NUL makes the file unreadable.
    out << std::string("[Plan]\nName9=x\0y\n", 17);
  }
  SettingsFile file(path);
  std::vector<std::string> problems;
  const CredentialSet locked = CredentialSet::load(file, problems);
  ASSERT_EQ(problems.size(), 1u);
  // A single problem explains the lock, and no built-in login matches while it lasts.
  EXPECT_NE(problems[0].find("every login is locked"), std::string::npos) << problems[0];
  for (const auto& l : kBuiltInLogins) {
    EXPECT_FALSE(credentialMatches(locked.of(l.account), l.user, l.password)) << l.user;
  }

  // The same SettingsFile object is loaded again after the rewrite, so a load sees the file's
  // current bytes.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Plan]\nName9=xy\n";
  // Cleared so the check below sees only the lines from this load.
  problems.clear();
  const CredentialSet open = CredentialSet::load(file, problems);
  EXPECT_TRUE(problems.empty());
  for (const auto& l : kBuiltInLogins) EXPECT_TRUE(credentialMatches(open.of(l.account), l.user, l.password)) << l.user;
}

}  // namespace
}  // namespace wall
