#include "core/tools/password_hash.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace wall {

namespace {

// Costs of a hash: about 19 MiB and two passes, quick enough for a login
// that tries three accounts on a small control PC, costly for a guesser.
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 19u * 1024u * 1024u;
constexpr std::string_view kPrefix = "$argon2id$";

void ensureLibrary() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the password library could not start");
}

}  // namespace

std::string hashPassword(std::string_view password) {
  ensureLibrary();
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str(out.data(), password.data(), password.size(), kOpsLimit, kMemLimit) != 0) {
    throw std::runtime_error("out of memory while hashing a password");
  }
  return std::string(out.data());
}

bool isUsablePasswordHash(std::string_view hash) {
  if (hash.size() >= crypto_pwhash_STRBYTES || hash.substr(0, kPrefix.size()) != kPrefix) return false;
  ensureLibrary();
  const std::string text(hash);  // the library reads up to a terminating zero
  return crypto_pwhash_str_needs_rehash(text.c_str(), kOpsLimit, kMemLimit) == 0;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
  if (password.empty() || password.size() > kMaxCredentialLength || !isUsablePasswordHash(hash)) return false;
  const std::string text(hash);
  return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
}

bool sameText(std::string_view a, std::string_view b) {
  ensureLibrary();
  // Digests of equal length let the constant-time compare see texts of any
  // length without telling how long the expected one is.
  std::array<unsigned char, crypto_generichash_BYTES> da{}, db{};
  crypto_generichash(da.data(), da.size(), reinterpret_cast<const unsigned char*>(a.data()), a.size(), nullptr, 0);
  crypto_generichash(db.data(), db.size(), reinterpret_cast<const unsigned char*>(b.data()), b.size(), nullptr, 0);
  return sodium_memcmp(da.data(), db.data(), da.size()) == 0;
}

void wipe(std::string& secret) {
  if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace wall
