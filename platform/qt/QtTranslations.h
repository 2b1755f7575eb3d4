#pragma once

#include <QLocale>
#include <QTranslator>

namespace vantorix::qt {

// Makes Qt's own texts (the standard buttons of message boxes and file
// dialogs) speak the locale's language, from the translations Qt ships.
// Call once, after the QApplication exists and before any window is made.
// Returns the translator installed, owned by the application; nullptr when Qt
// has no translations for the locale (its texts stay English).
QTranslator* installQtTranslations(const QLocale& locale = QLocale());

}  // namespace vantorix::qt
