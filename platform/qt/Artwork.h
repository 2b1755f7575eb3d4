#pragma once

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/IconImage.h"

namespace vantorix::qt {

// The program's pictures by name (see resources/Art.h), drawn at first use.
// An unknown name gives a null image.
QImage artwork(const std::string& name);

// The program's icon ("Quellar64") drawn at size x size pixels, for the
// desktop's icon theme; a null image for a size below 1.
QImage programIcon(int size);
// The same drawing on any painter, on a 64 x 64 grid from (0, 0).
void paintProgramIcon(QPainter& painter);

IconImage toIconImage(const QImage& image);

// The pointer over a link: the program's hand, its finger tip the hot spot.
QCursor handCursor();

}  // namespace vantorix::qt
