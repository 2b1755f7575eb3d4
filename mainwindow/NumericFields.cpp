#include "mainwindow/NumericFields.h"

#include <cstdint>
#include <string>

#include "engine/NumberText.h"
#include "mainwindow/Quellar.h"
#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

void numericFieldChange(Quellar& app, TextBox& field, std::int32_t& variable, bool caretToEnd) {
  if (const auto value = textToInt32(field.text())) {
    variable = *value;
    return;
  }
  // Left as typed: the next keystroke makes it a number (or not). Meanwhile
  // it is no number, and as a band bound it restricts nothing.
  if (field.text().empty() || isNumberInProgress(field.text())) return;
  app.svc.toolkit.beep();
  // Runs this handling again, which now succeeds and keeps the variable.
  field.setText(std::to_string(variable));
  if (caretToEnd) field.setSelStart(static_cast<int>(utf8::length(field.text())));
}

}  // namespace

void txtHmin_Change(Quellar& app) {
  numericFieldChange(app, app.main.txtHmin, app.vars.nHmin, true);
}
void txtHmax_Change(Quellar& app) {
  numericFieldChange(app, app.main.txtHmax, app.vars.nHmax, true);
}
void txtLmin_Change(Quellar& app) {
  numericFieldChange(app, app.main.txtLmin, app.vars.nLmin, true);
}
void txtLmax_Change(Quellar& app) {
  numericFieldChange(app, app.main.txtLmax, app.vars.nLmax, true);
}
void txtWait_Change(Quellar& app) {
  const std::int32_t before = app.vars.nWait;
  numericFieldChange(app, app.main.txtWait, app.vars.nWait, false);
  if (app.vars.nWait != before) app.learned();
}

}  // namespace vantorix
