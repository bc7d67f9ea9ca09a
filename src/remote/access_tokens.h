#pragma once
// The remote API's access tokens. A token is shown once, when it is made;
// only its hash is kept, in a file beside the settings file
// ("Setting.ini.tokens", readable by its owner only), one token a line:
//   ID ROLE HASH
// with ROLE admin or operator and HASH the BLAKE2b-256 of the token in
// hexadecimal. Tokens are 256 random bits, so a fast hash is as good as a
// slow one, and checking one costs microseconds per request.

#include <optional>
#include <string>
#include <vector>

#include "remote/wall_api.h"

namespace wall::remote {

struct TokenEntry {
  std::string id;
  Role role = Role::Operator;
  std::string hash;  // hexadecimal
};

class AccessTokens {
 public:
  explicit AccessTokens(std::string path) : path_(std::move(path)) {}
  static std::string pathFor(const std::string& settingsPath) { return settingsPath + ".tokens"; }

  // Reads the file again (a token made while the service runs counts at
  // once). False when it exists but cannot be read.
  bool load();
  const std::vector<TokenEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // A new token of `role`: appended to the file; the token's text is
  // returned (the only time it exists), or nothing when the file cannot be
  // written (`error` says why).
  std::optional<std::string> create(Role role, std::string* error);
  // Removes the token `id`; false when there is none or the file cannot be written.
  bool revoke(const std::string& id, std::string* error);

  // The role of a presented token, or nothing when it is not one of ours.
  std::optional<Role> check(const std::string& token) const;
  // The id of a presented token (what a record may name; never the token).
  std::optional<std::string> idOf(const std::string& token) const;

 private:
  bool save(std::string* error) const;

  std::string path_;
  std::vector<TokenEntry> entries_;
};

std::string roleName(Role role);
std::optional<Role> roleFromName(const std::string& name);

}  // namespace wall::remote
