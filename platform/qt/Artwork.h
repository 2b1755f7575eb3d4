#pragma once

#include <QCursor>
#include <QImage>
#include <string>

#include "platform/IconImage.h"

namespace vantorix::qt {

// The program's pictures, drawn at run time: "Quellar64" is the 64 x 64 icon
// of a figure aiming a pistol at the viewer. An unknown name gives a null image.
QImage artwork(const std::string& name);

IconImage toIconImage(const QImage& image);

// The pointer over a link: the program's hand, its finger tip the hot spot.
QCursor handCursor();

}  // namespace vantorix::qt
