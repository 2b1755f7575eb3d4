#pragma once

#include <QImage>
#include <QPainter>
#include <string>

#include "platform/IconImage.h"

namespace vantorix::qt {

// The program's pictures, drawn at run time: "Quellar64" is the 64 x 64 icon
// of a figure aiming a pistol at the viewer. An unknown name gives a null image.
QImage artwork(const std::string& name);

// The program's icon ("Quellar64") drawn at size x size pixels, for the
// desktop's icon theme; a null image for a size below 1.
QImage programIcon(int size);
// The same drawing on any painter, on a 64 x 64 grid from (0, 0).
void paintProgramIcon(QPainter& painter);

IconImage toIconImage(const QImage& image);

}  // namespace vantorix::qt
