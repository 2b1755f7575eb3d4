#pragma once

#include "platform/FileChooser.h"

namespace vantorix::qt {

// Qt's own file dialog (not the desktop's native one, so that it looks and
// behaves the same everywhere), modal; timers keep ticking while it is open.
class QtFileChooser final : public FileChooser {
 public:
  FileChooserResult choose(const FileChooserRequest& request) override;
};

}  // namespace vantorix::qt
