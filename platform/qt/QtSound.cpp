#include "platform/qt/QtSound.h"

#include <QFile>
#include <QFileInfo>

#include "resources/ShotSound.h"

namespace vantorix::qt {

QtSound::QtSound() {
  // The error of a file that cannot be played arrives after play() returned.
  QObject::connect(&chosen_, &QSoundEffect::statusChanged, &chosen_, [this] {
    if (chosen_.status() == QSoundEffect::Error && wanted_) playBuiltIn();
  });
  const QString builtInPath = scratch_.filePath(QStringLiteral("Shoot.wav"));
  QFile file(builtInPath);
  if (scratch_.isValid() && file.open(QIODevice::WriteOnly)) {
    const std::string bytes = shotWaveFile();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    builtIn_.setSource(QUrl::fromLocalFile(builtInPath));
  }
}

void QtSound::play(const std::string& path) {
  const QString source = QString::fromStdString(path);
  if (source.isEmpty() || !QFileInfo(source).isFile()) {
    playBuiltIn();
    return;
  }
  builtIn_.stop();
  wanted_ = true;
  if (source != source_) {
    source_ = source;
    chosen_.setSource(QUrl::fromLocalFile(source));
  }
  if (chosen_.status() == QSoundEffect::Error) {
    playBuiltIn();
    return;
  }
  chosen_.stop();
  chosen_.play();
}

void QtSound::playBuiltIn() {
  wanted_ = false;
  chosen_.stop();
  builtIn_.stop();
  builtIn_.play();
}

}  // namespace vantorix::qt
