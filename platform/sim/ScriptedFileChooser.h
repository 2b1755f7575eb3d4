#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileChooser.h"

namespace vantorix::sim {

// A file dialog whose user is the test: it records what each dialog was asked
// to show and answers with what the test scripted, one answer per dialog, in
// order. With no answer left the user cancels.
class ScriptedFileChooser final : public FileChooser {
 public:
  FileChooserResult choose(const FileChooserRequest& request) override;

  // The user picks path. filterIndex 0 keeps the type selected at first;
  // readOnly nullopt leaves the read-only box as it started.
  void pick(std::string path, std::int32_t filterIndex = 0,
            std::optional<bool> readOnly = std::nullopt);
  // The user picks several files of one folder.
  void pickMany(std::vector<std::string> paths, std::int32_t filterIndex = 0);
  void cancel();
  // The dialog cannot be shown.
  void fail();

  // Every dialog shown, in order.
  std::vector<FileChooserRequest> requests;
  // Runs while a dialog is open, before it answers: a test can let time pass
  // or look at the program meanwhile.
  std::function<void(const FileChooserRequest&)> whileOpen;

 private:
  struct Answer {
    FileChooserOutcome outcome;
    std::vector<std::string> paths;
    std::int32_t filterIndex;
    std::optional<bool> readOnly;
  };
  std::deque<Answer> answers_;
};

}  // namespace vantorix::sim
