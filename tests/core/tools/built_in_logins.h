#pragma once
// The built-in logins as the operator's manual gives them. Only the tests
// hold them in clear: the programs hold their hashes.

#include <string_view>

#include "core/tools/credentials.h"

namespace wall::testing {

struct BuiltInLogin {
  Account account;
  std::string_view user;
  std::string_view password;
};

inline constexpr BuiltInLogin kBuiltInLogins[] = {
    {Account::Startup, "admin", "zqlcd"},
    {Account::Level1, "admin", "mosaicq"},
    {Account::Level10, "engineer", "wc73019482615"},
    {Account::Level20, "fab", "fab5270"},
};

inline const BuiltInLogin& builtIn(Account a) {
  for (const auto& l : kBuiltInLogins) {
    if (l.account == a) return l;
  }
  return kBuiltInLogins[0];
}

}  // namespace wall::testing
