#pragma once
// Takes a fuzzer's input apart: small numbers from its front, the rest as
// bytes or text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/link/bytes.h"

namespace wall::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next byte, or 0 when none is left.
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // The next `n` bytes (fewer at the end).
  Bytes bytes(std::size_t n) {
    const std::size_t take = n < size_ - at_ ? n : size_ - at_;
    Bytes out(data_ + at_, data_ + at_ + take);
    at_ += take;
    return out;
  }
  Bytes rest() { return bytes(size_ - at_); }
  std::string restText() {
    const Bytes b = rest();
    return std::string(b.begin(), b.end());
  }
  bool empty() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A property every input must keep; a broken one is a crash the fuzzer
// reports with its input.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace wall::fuzz
