#pragma once

#include <QCursor>
#include <QImage>
#include <string>

#include "platform/IconImage.h"

namespace vantorix::qt {

// The program's pictures by name (see resources/Art.h), drawn at first use.
// An unknown name gives a null image.
QImage artwork(const std::string& name);

IconImage toIconImage(const QImage& image);

// The pointer over a link: the program's hand, its finger tip the hot spot.
QCursor handCursor();

}  // namespace vantorix::qt
