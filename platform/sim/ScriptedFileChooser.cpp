/*
 * Plays a file dialog from a script. choose records each request, runs whileOpen, then takes the
 * oldest answer that pick, pickMany, cancel or fail queued. A chosen answer gets its filter index
 * and read-only state completed from the request as a dialog would.
 */
#include "platform/sim/ScriptedFileChooser.h"

#include <utility>

namespace vantorix::sim {

FileChooserResult ScriptedFileChooser::choose(const FileChooserRequest& request) {
  requests.push_back(request);
  if (whileOpen) whileOpen(request);
  // With no scripted answer left, the user cancels.
  if (answers_.empty()) return FileChooserResult{FileChooserOutcome::Cancelled, {}, 0, false};
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  if (answer.outcome != FileChooserOutcome::Chosen) {
    return FileChooserResult{answer.outcome, {}, 0, false};
  }
  // As a real dialog: the type selected at first, the first when that is out of range.
  const auto count = static_cast<std::int32_t>(request.filters.size());
  std::int32_t filterIndex = answer.filterIndex;
  // Only 0 is completed. With 3 filters and selectedFilter 2 the result is 2; with selectedFilter
  // 5 it is 1; with no filters it stays 0. A nonzero scripted index is passed through unchecked.
  if (filterIndex == 0 && count > 0) {
    const bool inRange = request.selectedFilter >= 1 && request.selectedFilter <= count;
    filterIndex = inRange ? request.selectedFilter : 1;
  }
  // This parses as (hideReadOnly || no scripted value) ? readOnlyChecked : scripted value, so a
  // hidden box ignores the script.
  const bool readOnly =
      request.hideReadOnly || !answer.readOnly ? request.readOnlyChecked : *answer.readOnly;
  return FileChooserResult{FileChooserOutcome::Chosen, std::move(answer.paths), filterIndex,
                           readOnly};
}

void ScriptedFileChooser::pick(std::string path, std::int32_t filterIndex,
                               std::optional<bool> readOnly) {
  answers_.push_back({FileChooserOutcome::Chosen, {std::move(path)}, filterIndex, readOnly});
}

void ScriptedFileChooser::pickMany(std::vector<std::string> paths, std::int32_t filterIndex) {
  answers_.push_back({FileChooserOutcome::Chosen, std::move(paths), filterIndex, std::nullopt});
}

void ScriptedFileChooser::cancel() {
  answers_.push_back({FileChooserOutcome::Cancelled, {}, 0, std::nullopt});
}

void ScriptedFileChooser::fail() {
  answers_.push_back({FileChooserOutcome::Failed, {}, 0, std::nullopt});
}

}  // namespace vantorix::sim
