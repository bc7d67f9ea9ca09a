#pragma once
// Salted password hashes (Argon2id, through libsodium) and the comparisons
// the gates make. Only hashes are kept anywhere: in the program for the
// built-in logins, in the settings file for a site's own.

#include <cstddef>
#include <string>
#include <string_view>

namespace wall {

// Longer input is refused before it is hashed: the fields hold no more,
// and a pasted block of text must not cost a hash of megabytes.
inline constexpr std::size_t kMaxCredentialLength = 64;

// A new salted hash of `password` in the library's text form
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"). Throws std::runtime_error
// when the library cannot work (out of memory).
std::string hashPassword(std::string_view password);

// True when `hash` is a hash of the form hashPassword makes, with the same
// cost parameters: a hash with other costs (one that asks for gigabytes of
// memory, say) is not accepted from a settings file.
bool isUsablePasswordHash(std::string_view hash);

// Whether `password` is the one `hash` was made from. False for an unusable
// hash and for an empty or over-long password. The library compares in
// constant time.
bool verifyPassword(std::string_view hash, std::string_view password);

// Equal texts, compared in a time that does not depend on where they differ.
bool sameText(std::string_view a, std::string_view b);

// Overwrites a string that held a typed password before it is released.
void wipe(std::string& secret);

}  // namespace wall
