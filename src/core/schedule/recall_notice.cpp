#include "core/schedule/recall_notice.h"

namespace wall {

namespace {
bool isNoticeAt(const Bytes& b, std::size_t i) {
  static constexpr std::uint8_t kHead[] = {0xFA, 0xF5, 'R', 'e', 'c', 'a', 'l', 'l'};
  for (std::size_t k = 0; k < sizeof kHead; ++k)
    if (b[i + k] != kHead[k]) return false;
  return b[i + 9] == '.';
}
}  // namespace

std::vector<int> RecallNoticeScanner::feed(const Bytes& package) {
  Bytes data = tail_;
  const std::size_t carried = data.size();
  data.insert(data.end(), package.begin(), package.end());
  std::vector<int> found;
  std::size_t resumeAt = 0;  // a notice's bytes are not read again for another
  for (std::size_t i = 0; i + kRecallNoticeLength <= data.size(); ++i) {
    // Notices wholly inside the carried tail were seen with the last package.
    if (i + kRecallNoticeLength <= carried || i < resumeAt) continue;
    if (isNoticeAt(data, i)) {
      found.push_back(data[i + 8]);
      resumeAt = i + kRecallNoticeLength;
    }
  }
  const std::size_t keep = std::min(kRecallNoticeLength - 1, data.size());
  std::size_t from = data.size() - keep;
  if (from < resumeAt) from = resumeAt;  // never the bytes of a notice already found
  tail_.assign(data.begin() + static_cast<std::ptrdiff_t>(from), data.end());
  return found;
}

}  // namespace wall
