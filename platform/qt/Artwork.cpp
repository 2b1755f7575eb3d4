#include "platform/qt/Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace vantorix::qt {
namespace {

void paintGunman(QPainter& p) {
  // Hat and head.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3b, 0x2a, 0x1a));
  p.drawRect(QRectF(14, 10, 36, 4));
  p.drawRoundedRect(QRectF(21, 2, 22, 10), 3, 3);
  p.setBrush(QColor(0xe8, 0xc0, 0x98));
  p.drawEllipse(QRectF(22, 13, 20, 20));
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(27, 20, 3, 3));
  p.drawEllipse(QRectF(35, 20, 3, 3));
  // Shoulders and coat.
  p.setBrush(QColor(0x6b, 0x4a, 0x2a));
  QPainterPath coat;
  coat.moveTo(8, 64);
  coat.cubicTo(8, 40, 20, 34, 32, 34);
  coat.cubicTo(44, 34, 56, 40, 56, 64);
  coat.closeSubpath();
  p.drawPath(coat);
  // The pistol, seen from its muzzle, held in front of the chest.
  p.setBrush(QColor(0xe8, 0xc0, 0x98));
  p.drawEllipse(QRectF(24, 40, 16, 12));
  p.setBrush(QColor(0x30, 0x30, 0x38));
  p.drawEllipse(QRectF(25, 33, 14, 14));
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(29, 37, 6, 6));
  p.setBrush(QColor(0xff, 0xd0, 0x40));
  p.drawEllipse(QRectF(31, 39, 2, 2));
}

QImage drawGunman(int size = 64) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  paintGunman(p);
  return image;
}

}  // namespace

QImage artwork(const std::string& name) {
  if (name == "Quellar64") {
    static const QImage gunman = drawGunman();
    return gunman;
  }
  return {};
}

QImage programIcon(int size) {
  return size > 0 ? drawGunman(size) : QImage();
}

void paintProgramIcon(QPainter& painter) {
  painter.save();
  paintGunman(painter);
  painter.restore();
}

IconImage toIconImage(const QImage& image) {
  IconImage icon;
  if (image.isNull()) return icon;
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

}  // namespace vantorix::qt
