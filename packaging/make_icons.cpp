// Writes the program's icon as the desktop's icon theme wants it:
// <folder>/hicolor/<n>x<n>/apps/vantorix.png at each size the theme knows and
// <folder>/hicolor/scalable/apps/vantorix.svg, from the same drawing the
// program shows at run time.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <string>

#include "resources/Art.h"

// Draws the program icon once as an image, writes a resized PNG of it for each icon size into the
// folder given on the command line, then paints the same icon again through an SVG generator for
// the scalable entry, stopping with status 1 at the first folder or file it cannot write.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons FOLDER\n");
    // Status 2 marks a wrong command line, apart from status 1 for a failed drawing or write.
    return 2;
  }
  const QImage drawing = vantorix::art::draw("Quellar64");
  if (drawing.isNull()) {
    std::fprintf(stderr, "make_icons: the program's icon is not drawn\n");
    return 1;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder =
        QString::fromLocal8Bit(argv[1]) + QString("/hicolor/%1x%1/apps").arg(size);
    // A size equal to the drawing's width reuses it as drawn; every other size is resampled
    // smoothly.
    const QImage icon = size == drawing.width() ? drawing
                                                : drawing.scaled(size, size, Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation);
    // mkpath also succeeds for a folder that exists already, so the tool can be run again over its
    // own output.
    if (!QDir().mkpath(folder) || !icon.save(folder + "/vantorix.png", "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s/vantorix.png\n",
                   folder.toLocal8Bit().constData());
      return 1;
    }
  }
  const QString scalable = QString::fromLocal8Bit(argv[1]) + "/hicolor/scalable/apps";
  if (!QDir().mkpath(scalable)) {
    std::fprintf(stderr, "make_icons: cannot make %s\n", scalable.toLocal8Bit().constData());
    return 1;
  }
  QSvgGenerator svg;
  svg.setFileName(scalable + "/vantorix.svg");
  svg.setSize(QSize(64, 64));
  // The view box gives paintProgramIcon a 64 by 64 space to draw in.
  svg.setViewBox(QRect(0, 0, 64, 64));
  svg.setTitle("Vantorix");
  QPainter painter;
  if (!painter.begin(&svg)) {
    std::fprintf(stderr, "make_icons: cannot write %s/vantorix.svg\n",
                 scalable.toLocal8Bit().constData());
    return 1;
  }
  vantorix::art::paintProgramIcon(painter);
  // Ending the painter finishes the SVG output before the tool returns.
  painter.end();
  return 0;
}
