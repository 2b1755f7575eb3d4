#pragma once

#include "platform/toolkit/ListBox.h"

namespace vantorix {

// A list of the file names of a folder that match a pattern. Whoever sets the
// folder fills the names (the toolkit model reads no disk).
class FileListBox : public ListBox {
 public:
  FileListBox(Form& form, std::string name, std::string pattern)
      : ListBox(form, std::move(name), ControlKind::FileListBox), pattern_(std::move(pattern)) {}

  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }
  const std::string& pattern() const { return pattern_; }
  void setPattern(std::string pattern) { pattern_ = std::move(pattern); }

 private:
  std::string path_;
  std::string pattern_;
};

}  // namespace vantorix
