// Writes the program's pictures as PNG files into the folder named on the
// command line. Needs no display.
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <string>

#include "resources/Art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art FOLDER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (const std::string_view name : vantorix::art::kNames) {
    const QString path = folder + "/" + QString::fromUtf8(name.data(), name.size()) + ".png";
    if (!vantorix::art::draw(name).save(path, "PNG")) {
      std::fprintf(stderr, "make_art: cannot write %s\n", path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
