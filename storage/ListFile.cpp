#include "storage/ListFile.h"

#include "platform/text/Encoding.h"

namespace vantorix {

namespace {

// A long split looks this often whether the program is quitting: making a
// million entries takes a while, far longer under a sanitizer.
constexpr std::size_t kLinesBetweenStopLooks = 4096;

// False when stopRequested cut the split short.
bool splitInto(std::vector<std::string>& lines, std::string_view text,
               const std::function<bool()>& stopRequested) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    if (stopRequested && lines.size() % kLinesBetweenStopLooks == 0 && stopRequested()) {
      return false;
    }
    lines.emplace_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return true;
}

}  // namespace

std::vector<std::string> splitListLines(std::string_view text) {
  std::vector<std::string> lines;
  splitInto(lines, text, {});
  return lines;
}

std::string joinListLines(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) {
    bytes += entry;
    bytes += "\r\n";
  }
  return bytes;
}

ListFileRead readListFile(FileSystem& files, const std::string& path,
                          const std::function<bool()>& stopRequested) {
  using Status = ListFileRead::Status;
  if (path.empty() || !files.fileExists(path)) return {};
  auto content = files.readFileBounded(path, kMaxListFileBytes, stopRequested);
  if (!content) return {Status::Unreadable, {}};
  if (content->stopped) return {Status::Stopped, {}};
  std::string_view bytes = content->bytes;
  if (!content->complete) {
    const auto lastEnd = bytes.find_last_of("\r\n");
    bytes = lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
  }
  const Status status = content->complete ? Status::Whole : Status::Partial;
  // The bytes go before the lines are made: two copies of a long file at a
  // time, not three.
  std::string text = text::decodeFileText(bytes);
  content.reset();
  ListFileRead read{status, {}};
  if (!splitInto(read.lines, text, stopRequested)) return {Status::Stopped, {}};
  return read;
}

bool writeListFile(FileSystem& files, const std::string& path,
                   const std::vector<std::string>& entries) {
  if (path.empty()) return false;
  // An entry is one line: written as it stands, a line end inside one would
  // split it into two entries at the next start. Nothing is written then.
  for (const std::string& entry : entries) {
    if (entry.find_first_of("\r\n") != std::string::npos) return false;
  }
  // Reading takes one byte-order mark off the start of a file: a first entry
  // that starts with one gets another in front, so that it keeps its own.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool markFirst = !entries.empty() && entries.front().starts_with(kByteOrderMark);
  return files.writeFileAtomically(
      path, (markFirst ? std::string(kByteOrderMark) : std::string()) + joinListLines(entries));
}

}  // namespace vantorix
