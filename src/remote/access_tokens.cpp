/*
 * Keeps the remote API's tokens as hashes in a text file and creates, revokes and checks them.
 * `create` and `revoke` reload the file first, change the list in memory, then write it back
 * through a temporary file that is renamed over the old one. `check` and `idOf` read only the
 * entries from the last `load`, so they see a token made elsewhere only after `load` runs again.
 * `sodiumReady` starts libsodium once, before any hashing or random bytes.
 */
#include "remote/access_tokens.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wall::remote {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kIdBytes = 4;
constexpr const char* kTokenPrefix = "wct_";

std::string hexOf(const unsigned char* data, std::size_t n) {
  // `sodium_bin2hex` also writes a closing NUL, so the buffer holds one extra byte that `pop_back`
  // then drops: 4 id bytes give a 9-byte buffer and 8 hex characters.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, n);
  out.pop_back();
  return out;
}

std::string hashOf(const std::string& token) {
  unsigned char h[crypto_generichash_BYTES];
  // Unkeyed hash of default length, so the same token always gives the same hex text, and that
  // text is what the file stores and compares.
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return hexOf(h, sizeof h);
}

bool sodiumReady() {
  // A function-local static is set up only once, even with several threads calling, so
  // `sodium_init` runs one time per process.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string roleName(Role role) { return role == Role::Admin ? "admin" : "operator"; }

std::optional<Role> roleFromName(const std::string& name) {
  if (name == "admin") return Role::Admin;
  if (name == "operator") return Role::Operator;
  return std::nullopt;
}

bool AccessTokens::load() {
  entries_.clear();
  std::ifstream in(path_);
  // A file that does not exist yet means no tokens and counts as success; any other open failure
  // returns false with the list left empty.
  if (!in) return errno == ENOENT;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    TokenEntry e;
    std::string role;
    // A line with fewer than three words is skipped; words after the third are ignored.
    if (!(words >> e.id >> role >> e.hash)) continue;
    const auto r = roleFromName(role);
    // A line with an unknown role, or a hash not twice `crypto_generichash_BYTES` hex digits long,
    // is skipped and is lost at the next save.
    if (!r || e.hash.size() != crypto_generichash_BYTES * 2) continue;
    e.role = *r;
    entries_.push_back(e);
  }
  return true;
}

bool AccessTokens::save(std::string* error) const {
  // Everything is written to a sibling ".new" file and then renamed over the real one, so the
  // token file is always replaced whole and never left half-written.
  const std::string temp = path_ + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) {
      if (error) *error = temp + ": " + std::strerror(errno);
      return false;
    }
    // Permissions are narrowed before any hash is written.
    chmod(temp.c_str(), 0600);
    for (const TokenEntry& e : entries_) out << e.id << ' ' << roleName(e.role) << ' ' << e.hash << '\n';
    // Flushing here makes a failed write show on the stream before the rename can replace the good
    // file.
    out.flush();
    if (!out) {
      if (error) *error = temp + ": write failed";
      return false;
    }
  }
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    if (error) *error = path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<std::string> AccessTokens::create(Role role, std::string* error) {
  if (!sodiumReady()) {
    if (error) *error = "libsodium did not start";
    return std::nullopt;
  }
  // Reloading first keeps tokens another process added since the last load; saving the stale list
  // would drop them.
  if (!load()) {
    if (error) *error = path_ + ": cannot read";
    return std::nullopt;
  }
  unsigned char secret[kTokenBytes];
  randombytes_buf(secret, sizeof secret);
  unsigned char id[kIdBytes];
  randombytes_buf(id, sizeof id);
  // The token is the prefix plus 64 hex characters; only its hash is stored, so this string is the
  // only copy.
  const std::string token = kTokenPrefix + hexOf(secret, sizeof secret);
  sodium_memzero(secret, sizeof secret);
  // The 8-hex-character id is random and is not checked against existing ids.
  entries_.push_back(TokenEntry{hexOf(id, sizeof id), role, hashOf(token)});
  if (!save(error)) return std::nullopt;
  return token;
}

bool AccessTokens::revoke(const std::string& id, std::string* error) {
  if (!load()) {
    if (error) *error = path_ + ": cannot read";
    return false;
  }
  const auto before = entries_.size();
  // Every entry with this id is removed, not just the first.
  std::erase_if(entries_, [&](const TokenEntry& e) { return e.id == id; });
  if (entries_.size() == before) {
    if (error) *error = "no token " + id;
    return false;
  }
  return save(error);
}

std::optional<Role> AccessTokens::check(const std::string& token) const {
  if (token.empty() || !sodiumReady()) return std::nullopt;
  const std::string h = hashOf(token);
  std::optional<Role> found;
  // Every entry is compared in full, in constant time.
  for (const TokenEntry& e : entries_) {
    // The loop never stops early; when several entries share a hash, the last one's role wins.
    if (e.hash.size() == h.size() && sodium_memcmp(e.hash.data(), h.data(), h.size()) == 0) found = e.role;
  }
  return found;
}

std::optional<std::string> AccessTokens::idOf(const std::string& token) const {
  if (token.empty() || !sodiumReady()) return std::nullopt;
  const std::string h = hashOf(token);
  std::optional<std::string> found;
  for (const TokenEntry& e : entries_) {
    // Same full scan as `check`, giving the id of the last matching entry.
    if (e.hash.size() == h.size() && sodium_memcmp(e.hash.data(), h.data(), h.size()) == 0) found = e.id;
  }
  return found;
}

}  // namespace wall::remote
