/*
 * Installing Qt's own translations for French must relabel the standard message-box buttons, and a
 * locale with no translation must return null and leave the English labels.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include "platform/qt/QtTranslations.h"

namespace vantorix::qt {
namespace {

TEST(QtTranslations, StandardButtonsSpeakTheUsersLanguage) {
  QTranslator* french = installQtTranslations(QLocale(QLocale::French, QLocale::France));
  ASSERT_NE(french, nullptr) << "Qt's translations are missing (package qt6-translations-l10n)";
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Non"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
  // The caller owns the translator, so it removes it from the application before deleting it, and
  // the later boxes fall back to English.
  QCoreApplication::removeTranslator(french);
  delete french;

  EXPECT_EQ(installQtTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica)), nullptr);
  QMessageBox english;
  english.setStandardButtons(QMessageBox::No);
  EXPECT_EQ(english.button(QMessageBox::No)->text(), QStringLiteral("&No"));
}

}  // namespace
}  // namespace vantorix::qt
