#pragma once
// The accounts of the logins: the start-up login and the three levels of
// the advanced features. Each is a user name and a salted password hash.
// The built-in accounts are compiled in as hashes; a site may set its own
// in the settings file (section Access), which then win.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wall {

class SettingsFile;

enum class Account { Startup, Level1, Level10, Level20 };
inline constexpr std::array<Account, 4> kAccounts = {Account::Startup, Account::Level1, Account::Level10,
                                                     Account::Level20};

// The access level a login to the account gives (0 for the start-up login).
int accountLevel(Account account);
// The account's name on wallctl's command line: "login", "1", "10", "20".
std::string_view accountName(Account account);
std::optional<Account> parseAccount(std::string_view name);

struct Credential {
  std::string user;
  std::string passwordHash;
  bool site = false;  // set by the site, not built in
};

// Whether the typed user name and password are the credential's. An empty
// or over-long field is a wrong login.
bool credentialMatches(const Credential& c, std::string_view user, std::string_view password);

class CredentialSet {
 public:
  // The built-in accounts only.
  CredentialSet();
  // The built-in accounts, each replaced by the site's own where the
  // settings file holds a usable one. A site entry that is not usable (a
  // hash that does not parse, an empty user name) is ignored and described
  // in `problems`, one line each.
  static CredentialSet load(SettingsFile& file, std::vector<std::string>& problems);

  const Credential& of(Account account) const { return accounts_[static_cast<std::size_t>(account)]; }

 private:
  std::array<Credential, 4> accounts_;
};

// The start-up login's user name, also the first text of its field.
std::string_view builtInStartupUser();

// What makes a site's user name or password acceptable; an empty text
// when it is, else the reason.
std::string userNameProblem(std::string_view user);
std::string passwordProblem(std::string_view password);

// Stores the site's own account (the password as a new salted hash) in
// section Access; returns false when the settings file could not take it.
bool storeSiteCredential(SettingsFile& file, Account account, std::string_view user, std::string_view password);
// Returns the account to the built-in one.
bool resetSiteCredential(SettingsFile& file, Account account);

// The settings keys of an account: Access <Name>User and <Name>Hash.
std::string siteUserKey(Account account);
std::string siteHashKey(Account account);
inline constexpr std::string_view kAccessSection = "Access";

}  // namespace wall
