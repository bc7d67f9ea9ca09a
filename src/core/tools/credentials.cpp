#include "core/tools/credentials.h"

#include "core/settings/settings_file.h"
#include "core/tools/password_hash.h"

namespace wall {

namespace {

struct BuiltIn {
  std::string_view user;
  std::string_view hash;  // only the hash: the password itself is in no binary
};

// Made once with hashPassword; the passwords are in the operator's manual
// (README), not here.
constexpr std::array<BuiltIn, 4> kBuiltIn = {{
    {"admin", "$argon2id$v=19$m=19456,t=2,p=1$nuDI4r6blEauxkH5qqWdGg$W+G8iRS0/QPl0dmANN35i/h4w8kEBSaSneOi/X5L9mo"},
    {"admin", "$argon2id$v=19$m=19456,t=2,p=1$U7Sp0+Q3/LCPtPF2sKrk1g$YFTe+hUtcR6sfsIVTvof4SxTJ6n2GEfjGtP49uylfQk"},
    {"engineer",
     "$argon2id$v=19$m=19456,t=2,p=1$VT/qsqx3EOo19qM8pMjk6g$Vaisj1ZqPJgUy8EeNC7voxSNwlCRZl5Vupanqvyef2Q"},
    {"fab", "$argon2id$v=19$m=19456,t=2,p=1$hG9ySftQDiie5uz2p3hYTA$8oxRCxEi+8eXb9qeHQvAn6SNU2k5nQZyu2udhYt8EPo"},
}};

constexpr std::array<std::string_view, 4> kNames = {"login", "1", "10", "20"};
constexpr std::array<std::string_view, 4> kKeyNames = {"Login", "Level1", "Level10", "Level20"};
constexpr std::array<int, 4> kLevels = {0, 1, 10, 20};

std::size_t at(Account a) { return static_cast<std::size_t>(a); }

bool hasControlCharacter(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

int accountLevel(Account account) { return kLevels[at(account)]; }
std::string_view accountName(Account account) { return kNames[at(account)]; }

std::optional<Account> parseAccount(std::string_view name) {
  for (Account a : kAccounts) {
    if (accountName(a) == name) return a;
  }
  return std::nullopt;
}

std::string siteUserKey(Account account) { return std::string(kKeyNames[at(account)]) + "User"; }
std::string siteHashKey(Account account) { return std::string(kKeyNames[at(account)]) + "Hash"; }

bool credentialMatches(const Credential& c, std::string_view user, std::string_view password) {
  if (user.empty() || user.size() > kMaxCredentialLength) return false;
  // Both are checked whatever the first says, so that the time taken does
  // not tell a right user name from a wrong one.
  const bool passwordOk = verifyPassword(c.passwordHash, password);
  const bool userOk = sameText(c.user, user);
  return userOk && passwordOk;
}

CredentialSet::CredentialSet() {
  for (Account a : kAccounts) {
    accounts_[at(a)] = Credential{std::string(kBuiltIn[at(a)].user), std::string(kBuiltIn[at(a)].hash), false};
  }
}

CredentialSet CredentialSet::load(SettingsFile& file, std::vector<std::string>& problems) {
  CredentialSet set;
  // A file that cannot be read may hold the site's own logins: falling back
  // to the built-in ones (whose passwords are published) would open what
  // the site closed. Every login stays shut until the file reads again.
  if (const std::string why = file.unreadableReason(); !why.empty()) {
    for (Account a : kAccounts) set.accounts_[at(a)] = Credential{std::string(), std::string(), true};
    problems.push_back("the settings file cannot be read (" + why + "): every login is locked until it can");
    return set;
  }
  for (Account a : kAccounts) {
    const std::string user = file.readString(kAccessSection, siteUserKey(a), "");
    const std::string hash = file.readString(kAccessSection, siteHashKey(a), "");
    if (user.empty() && hash.empty()) continue;
    const std::string where = "[Access] " + std::string(kKeyNames[at(a)]);
    if (!userNameProblem(user).empty()) {
      problems.push_back(where + ": the site's user name is not usable; the built-in login applies");
    } else if (!isUsablePasswordHash(hash)) {
      problems.push_back(where + ": the site's password hash does not parse; the built-in login applies");
    } else {
      set.accounts_[at(a)] = Credential{user, hash, true};
    }
  }
  return set;
}

std::string_view builtInStartupUser() { return kBuiltIn[at(Account::Startup)].user; }

std::string userNameProblem(std::string_view user) {
  if (user.empty()) return "the user name is empty";
  if (user.size() > kMaxCredentialLength) return "the user name is longer than 64 bytes";
  if (hasControlCharacter(user)) return "the user name holds a control character";
  // The settings file trims blanks and strips quotes around a value.
  const char first = user.front(), last = user.back();
  if (first == ' ' || last == ' ' || first == '"' || last == '"' || first == '\'' || last == '\'') {
    return "the user name begins or ends with a blank or a quote";
  }
  return {};
}

std::string passwordProblem(std::string_view password) {
  if (password.empty()) return "the password is empty";
  if (password.size() > kMaxCredentialLength) return "the password is longer than 64 bytes";
  if (hasControlCharacter(password)) return "the password holds a control character";
  return {};
}

bool storeSiteCredential(SettingsFile& file, Account account, std::string_view user, std::string_view password) {
  const std::string hash = hashPassword(password);
  SettingsFile::Batch batch(file);
  const bool written = file.writeString(kAccessSection, siteUserKey(account), user) &&
                       file.writeString(kAccessSection, siteHashKey(account), hash);
  return written;
}

bool resetSiteCredential(SettingsFile& file, Account account) {
  SettingsFile::Batch batch(file);
  return file.writeString(kAccessSection, siteUserKey(account), "") &&
         file.writeString(kAccessSection, siteHashKey(account), "");
}

}  // namespace wall
