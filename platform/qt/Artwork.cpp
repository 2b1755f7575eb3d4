/*
 * Renders the program's named pictures through art::draw into Qt images and caches each result by
 * name, null ones included, in a function-local map. From these it builds the window icon and the
 * link cursor. toIconImage flattens an image into the platform's IconImage.
 */
#include "platform/qt/Artwork.h"

#include <QPixmap>
#include <map>

#include "resources/Art.h"

namespace vantorix::qt {

QImage artwork(const std::string& name) {
  // Drawn once each, on first use.
  static std::map<std::string, QImage> drawn;
  const auto found = drawn.find(name);
  if (found != drawn.end()) return found->second;
  return drawn.emplace(name, art::draw(name)).first->second;
}

QIcon windowIcon() {
  static const QIcon icon = [] {
    QIcon sizes;
    for (const int size : {16, 22, 32, 48, 64}) {
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      // Maps the 64-unit drawing onto size pixels: at 16 the factor is 0.25, so a point at 64
      // lands at 16.
      painter.scale(size / 64.0, size / 64.0);
      art::paintProgramIcon(painter);
      painter.end();
      sizes.addPixmap(QPixmap::fromImage(image));
    }
    return sizes;
  }();
  return icon;
}

IconImage toIconImage(const QImage& image) {
  IconImage icon;
  if (image.isNull()) return icon;
  // ARGB32 (not premultiplied) gives one QRgb per pixel; rows are appended top to bottom, so pixel
  // (x, y) sits at y * width + x.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  icon.width = argb.width();
  icon.height = argb.height();
  icon.argb.reserve(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height));
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    icon.argb.insert(icon.argb.end(), row, row + argb.width());
  }
  return icon;
}

QCursor handCursor() {
  const QImage hand = artwork("Hand");
  // Falls back to Qt's pointing hand when the art has no Hand picture.
  if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
  return QCursor(QPixmap::fromImage(hand), art::kHandHotSpotX, art::kHandHotSpotY);
}

}  // namespace vantorix::qt
