/*
 * Shows Qt's non-native file dialog for a FileChooserRequest and returns what was chosen. The
 * request's mode picks the accept and file modes. Its filters become Qt name filters. Its
 * one-based selected filter index is mapped onto Qt's list, and the filter in use is mapped back
 * the same way.
 */
#include "platform/qt/QtFileChooser.h"

#include <QFileDialog>
#include <QStringList>

namespace vantorix::qt {
namespace {

// Builds Qt's "Description (patterns)" form from a semicolon list, dropping blank entries: "Text"
// with "*.txt; ;*.log" gives "Text (*.txt *.log)".
QString nameFilter(const FileFilter& filter) {
  QStringList patterns;
  for (const QString& pattern : QString::fromStdString(filter.pattern).split(QLatin1Char(';'))) {
    if (!pattern.trimmed().isEmpty()) patterns << pattern.trimmed();
  }
  return QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.description),
                                       patterns.join(QLatin1Char(' ')));
}

}  // namespace

FileChooserResult QtFileChooser::choose(const FileChooserRequest& request) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool saving = request.mode == FileChooserMode::Save;
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (saving) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  } else if (request.multiSelect) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    // Without mustExist, a single open also accepts a name that does not exist yet.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
  if (!request.initialFolder.empty()) {
    dialog.setDirectory(QString::fromStdString(request.initialFolder));
  }
  if (!request.initialFile.empty()) dialog.selectFile(QString::fromStdString(request.initialFile));
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  }

  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << nameFilter(filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // selectedFilter is one-based; zero or out of range falls back to the first, e.g. 3 with two
    // filters selects index 0.
    const int first = request.selectedFilter >= 1 && request.selectedFilter <= filters.size()
                          ? request.selectedFilter - 1
                          : 0;
    dialog.selectNameFilter(filters[first]);
  }

  FileChooserResult result;
  // Carried over from the request unchanged, on cancel as well as on success.
  result.readOnly = request.readOnlyChecked;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    result.outcome = FileChooserOutcome::Cancelled;
    return result;
  }
  result.outcome = FileChooserOutcome::Chosen;
  for (const QString& path : dialog.selectedFiles()) result.paths.push_back(path.toStdString());
  // Back to one-based: indexOf gives -1 for a filter not in the list, which becomes 0, the same
  // value as when there are no filters.
  result.filterIndex =
      filters.isEmpty()
          ? 0
          : static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
  return result;
}

}  // namespace vantorix::qt
