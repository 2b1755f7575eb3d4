#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/IconImage.h"

namespace vantorix::qt {

// The program's pictures by name (see resources/Art.h), drawn at first use.
// An unknown name gives a null image.
QImage artwork(const std::string& name);

// The program's icon at the sizes task bars and window lists ask for, drawn
// once: every window of the program carries it.
QIcon windowIcon();

IconImage toIconImage(const QImage& image);

// The pointer over a link: the program's hand, its finger tip the hot spot.
QCursor handCursor();

}  // namespace vantorix::qt
