/*
 * Draws every picture of the program with QPainter on transparent premultiplied ARGB images, and
 * draw() picks the picture by name, returning a null QImage for a name it does not know.
 * paintGunman paints the figure on a 64 x 64 grid and is shared by the icon, the scaled tray face
 * and paintProgramIcon. The animation paints fifteen 160 x 85 bands into one tall image: each band
 * is painted through paintBand with the painter moved down by whole bands and clipped to that
 * band, so every band's drawing uses the same coordinates. The pop-up's helpers position
 * everything relative to kPopup, so moving that rectangle moves the pop-up, marker, bang and
 * shards together.
 */
#include "resources/Art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace vantorix::art {
namespace {

const QColor kOutline(0x20, 0x18, 0x10);
const QColor kSkin(0xf0, 0xc8, 0x9c);
const QColor kSkinShade(0xd0, 0x9c, 0x70);

// A new QImage's memory is not initialised, so the transparent fill is needed; anything a picture
// leaves unpainted stays see-through.
QImage blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The gunman on a 64 x 64 grid; the painter may be scaled.
void paintGunman(QPainter& p) {
  // The hint stays set on the caller's painter afterwards, unless the caller restores its state,
  // as drawTrayFace does.
  p.setRenderHint(QPainter::Antialiasing);
  const QPen outline(kOutline, 1.2);
  // Coat and shoulders.
  QPainterPath coat;
  // The curves rise from the bottom edge at x 6 to the neck at (32, 38) and fall back to x 58, and
  // closeSubpath runs the path along the bottom edge.
  coat.moveTo(6, 64);
  coat.cubicTo(6, 44, 18, 38, 32, 38);
  coat.cubicTo(46, 38, 58, 44, 58, 64);
  coat.closeSubpath();
  QLinearGradient coatShade(0, 38, 0, 64);
  coatShade.setColorAt(0, QColor(0x8a, 0x5a, 0x30));
  coatShade.setColorAt(1, QColor(0x5a, 0x3a, 0x1e));
  p.setPen(outline);
  p.setBrush(coatShade);
  p.drawPath(coat);
  // Red neckerchief.
  QPainterPath scarf;
  scarf.moveTo(23, 36);
  scarf.lineTo(41, 36);
  scarf.lineTo(32, 46);
  scarf.closeSubpath();
  p.setBrush(QColor(0xc0, 0x2a, 0x22));
  p.drawPath(scarf);
  // Head.
  QRadialGradient face(29, 22, 14);
  face.setColorAt(0, kSkin);
  face.setColorAt(1, kSkinShade);
  p.setBrush(face);
  // The head spans y 13 to 37, so it is drawn after the scarf and covers the scarf's top edge at y
  // 36.
  p.drawEllipse(QRectF(21, 13, 22, 24));
  // Narrowed eyes and a moustache.
  p.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25.5, 23), QPointF(29.5, 23.8));
  p.drawLine(QPointF(34.5, 23.8), QPointF(38.5, 23));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x4a, 0x2c, 0x14));
  QPainterPath moustache;
  // The top two curves meet in a dip at (32, 29.5) and the bottom two return along y 30 to 31,
  // making two lobes.
  moustache.moveTo(25, 31);
  moustache.cubicTo(28, 27.5, 31, 28, 32, 29.5);
  moustache.cubicTo(33, 28, 36, 27.5, 39, 31);
  moustache.cubicTo(36, 30, 34, 30.5, 32, 31);
  moustache.cubicTo(30, 30.5, 28, 30, 25, 31);
  p.drawPath(moustache);
  // Hat: crown, band and a curled brim.
  p.setPen(outline);
  QLinearGradient felt(0, 2, 0, 18);
  felt.setColorAt(0, QColor(0x6e, 0x4c, 0x2c));
  felt.setColorAt(1, QColor(0x3e, 0x28, 0x16));
  p.setBrush(felt);
  QPainterPath crown;
  crown.moveTo(20, 15);
  crown.cubicTo(20, 4, 25, 2, 29, 5);
  crown.cubicTo(31, 6.5, 33, 6.5, 35, 5);
  crown.cubicTo(39, 2, 44, 4, 44, 15);
  crown.closeSubpath();
  p.drawPath(crown);
  QPainterPath brim;
  // The brim is drawn after the crown so that it covers the crown's bottom, and the band drawn
  // next covers the seam at y 12.5 to 15.
  brim.moveTo(7, 12);
  brim.cubicTo(12, 19, 52, 19, 57, 12);
  brim.cubicTo(54, 17.5, 48, 20, 32, 20);
  brim.cubicTo(16, 20, 10, 17.5, 7, 12);
  p.drawPath(brim);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1e, 0x14, 0x0c));
  p.drawRect(QRectF(20.5, 12.5, 23, 2.5));
  // The hand and the pistol, seen down the barrel, in front of the chest.
  p.setPen(outline);
  p.setBrush(kSkin);
  // The muzzle circles drawn next, centred at (32, 44) with radius 10, cover y 34 to 54, hiding
  // the scarf's tip and the top of the hand and its knuckle lines.
  p.drawRoundedRect(QRectF(22, 47, 20, 14), 5, 5);
  p.setPen(QPen(kSkinShade, 1));
  for (int x : {27, 32, 37}) p.drawLine(QPointF(x, 49), QPointF(x, 59));
  p.setPen(outline);
  // The gradient's centre lies up and to the left of the muzzle's, so the lit side faces the glint
  // at (27.5, 39.5).
  QRadialGradient steel(30, 38, 12);
  steel.setColorAt(0, QColor(0x9a, 0xa0, 0xaa));
  steel.setColorAt(1, QColor(0x34, 0x38, 0x40));
  p.setBrush(steel);
  p.drawEllipse(QPointF(32, 44), 10, 10);
  p.setBrush(QColor(0x50, 0x54, 0x5c));
  p.drawEllipse(QPointF(32, 44), 6.5, 6.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(32, 44), 4, 4);
  // A glint on the muzzle's rim.
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(27.5, 39.5), 1.8, 1.2);
}

QImage drawIcon() {
  QImage image = blank(64, 64);
  QPainter p(&image);
  paintGunman(p);
  return image;
}

// ---- the animation: a pop-up opens over the browser, is marked, counted
// down and shot, falls to pieces and is gone.

constexpr int kBandW = 160;
// Fifteen bands of 85 pixels make the 1275-pixel-tall image.
constexpr int kBandH = 85;
// The pop-up spans x 72 to 152 and y 22 to 76, inside the band and over the browser's right part.
const QRectF kPopup(72, 22, 80, 54);

void paintDesk(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kBandH);
  sky.setColorAt(0, QColor(0x3f, 0x8f, 0x9f));
  sky.setColorAt(1, QColor(0x2a, 0x6a, 0x7a));
  p.fillRect(QRectF(0, 0, kBandW, kBandH), sky);
  // The browser, behind everything.
  const QRectF browser(6, 6, 104, 72);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.setBrush(QColor(0xd4, 0xd0, 0xc8));
  p.drawRect(browser);
  QLinearGradient title(browser.left(), 0, browser.right(), 0);
  title.setColorAt(0, QColor(0x0a, 0x24, 0x6a));
  title.setColorAt(1, QColor(0xa6, 0xca, 0xf0));
  // The title bar starts one pixel inside the 1-pixel outline and is 7 pixels high, and the white
  // page begins 11 pixels below the browser's top.
  p.fillRect(QRectF(browser.left() + 1, browser.top() + 1, browser.width() - 1, 7), title);
  p.fillRect(QRectF(browser.left() + 3, browser.top() + 11, browser.width() - 5, 58), Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xb8, 0xc4, 0xd4));
  for (int row = 0; row < 7; ++row) {
    const double width = (row % 3 == 2) ? 52 : 86;
    p.drawRect(QRectF(browser.left() + 7, browser.top() + 15 + row * 8, width, 3));
  }
}

// The pop-up at scale (1 = full size), grown from its centre.
void paintPopup(QPainter& p, double scale, double alpha = 1.0) {
  // save and restore keep the opacity and scaling from leaking to the caller, which paintShards
  // relies on when it calls this once per piece.
  p.save();
  p.setOpacity(alpha);
  // Translating, scaling and translating back scales about the centre (112, 49): at 0.25 the 80 x
  // 54 pop-up shows as 20 x 13.5 around that point.
  const QPointF centre = kPopup.center();
  p.translate(centre);
  p.scale(scale, scale);
  p.translate(-centre);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.setBrush(QColor(0xd4, 0xd0, 0xc8));
  p.drawRect(kPopup);
  p.fillRect(QRectF(kPopup.left() + 1, kPopup.top() + 1, kPopup.width() - 1, 7),
             QColor(0x0a, 0x24, 0x6a));
  QLinearGradient page(0, kPopup.top() + 9, 0, kPopup.bottom());
  page.setColorAt(0, QColor(0xff, 0xe0, 0x3c));
  page.setColorAt(1, QColor(0xff, 0x9a, 0x1e));
  p.fillRect(QRectF(kPopup.left() + 2, kPopup.top() + 9, kPopup.width() - 3, kPopup.height() - 10),
             page);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xc0, 0x10, 0x10));
  p.drawText(QRectF(kPopup.left(), kPopup.top() + 12, kPopup.width(), 18), Qt::AlignCenter,
             QStringLiteral("OFFRE !"));
  font.setPixelSize(8);
  font.setBold(false);
  p.setFont(font);
  p.setPen(QColor(0x50, 0x20, 0x00));
  p.drawText(QRectF(kPopup.left(), kPopup.top() + 31, kPopup.width(), 10), Qt::AlignCenter,
             QStringLiteral("Cliquez ici !!!"));
  p.setPen(QPen(QColor(0x70, 0x40, 0x10), 1));
  p.setBrush(QColor(0xff, 0xff, 0xff, 200));
  p.drawRoundedRect(QRectF(kPopup.left() + 24, kPopup.top() + 42, 32, 9), 3, 3);
  p.restore();
}

// The countdown marker over the pop-up's top left corner.
void paintMarker(QPainter& p, int count) {
  // A 17 x 17 square 3 pixels in from the corner, which covers part of the title bar.
  const QRectF marker(kPopup.left() + 3, kPopup.top() + 3, 17, 17);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0xff, 0xff, 0xe0));
  p.drawRect(marker);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xd0, 0x00, 0x00));
  p.drawText(marker, Qt::AlignCenter, QString::number(count));
}

void paintBang(QPainter& p) {
  const QPointF centre(kPopup.left() + 30, kPopup.top() + 26);
  QPainterPath star;
  constexpr int kPoints = 12;
  // Twenty-four vertices, pi/12 apart, alternate between radius 30 and 14, and the y offset is
  // scaled by 0.8 to flatten the star: i = 0 lands at (132, 48), 30 pixels right of the centre
  // (102, 48).
  for (int i = 0; i < 2 * kPoints; ++i) {
    const double angle = M_PI * i / kPoints;
    const double radius = (i % 2 == 0) ? 30 : 14;
    const QPointF point(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle) * 0.8);
    if (i == 0) {
      star.moveTo(point);
    } else {
      star.lineTo(point);
    }
  }
  star.closeSubpath();
  QRadialGradient fire(centre, 30);
  fire.setColorAt(0, QColor(0xff, 0xff, 0xe8));
  fire.setColorAt(0.4, QColor(0xff, 0xe0, 0x30));
  fire.setColorAt(1, QColor(0xff, 0x60, 0x10));
  p.setPen(QPen(QColor(0xb0, 0x20, 0x00), 1.2));
  p.setBrush(fire);
  p.drawPath(star);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xa0, 0x00, 0x00));
  p.drawText(QRectF(centre.x() - 25, centre.y() - 9, 50, 18), Qt::AlignCenter,
             QStringLiteral("PAN !"));
}

// The shot pop-up in pieces, falling further at each step.
void paintShards(QPainter& p, int step) {
  // The rectangles are in pop-up coordinates: the top row's two 40 x 27 pieces and the bottom
  // row's 27, 26 and 27 wide pieces tile the 80 x 54 pop-up.
  const std::array<QRectF, 6> pieces{QRectF(0, 0, 40, 27),   QRectF(40, 0, 40, 27),
                                     QRectF(0, 27, 27, 27),  QRectF(27, 27, 26, 27),
                                     QRectF(53, 27, 27, 27), QRectF(20, 13, 40, 28)};
  // The fall grows with the square of the step and the opacity drops linearly: steps 1, 2 and 3
  // fall 7, 28 and 63 pixels at opacity 0.72, 0.44 and 0.16.
  const double fall = 7.0 * step * step;
  const double alpha = 1.0 - 0.28 * step;
  for (std::size_t i = 0; i < pieces.size() - 1; ++i) {
    const QRectF piece = pieces[i].translated(kPopup.topLeft());
    p.save();
    p.setOpacity(alpha);
    // i % 3 sends the pieces left, straight down or right, by 4 pixels per step, and the turn
    // alternates direction by index, 9 degrees per step.
    const double drift = (static_cast<double>(i % 3) - 1.0) * 4.0 * step;
    const double turn = (i % 2 == 0 ? 1 : -1) * 9.0 * step;
    // The rotation is about the piece's centre, and the clip is set in the turned frame, so the
    // full pop-up painted next shows only this piece, turned with it.
    p.translate(piece.center() + QPointF(drift, fall));
    p.rotate(turn);
    p.translate(-piece.center());
    p.setClipRect(piece);
    paintPopup(p, 1.0);
    p.restore();
  }
}

// Each puff fades from translucent white to nothing at its radius, around where the pop-up stood.
void paintSmoke(QPainter& p) {
  p.setPen(Qt::NoPen);
  for (const auto& [x, y, r] : std::array<std::array<double, 3>, 5>{
           {{100, 50, 9}, {112, 44, 11}, {124, 52, 8}, {108, 58, 7}, {118, 36, 6}}}) {
    QRadialGradient puff(QPointF(x, y), r);
    puff.setColorAt(0, QColor(0xf0, 0xf0, 0xf0, 200));
    puff.setColorAt(1, QColor(0xf0, 0xf0, 0xf0, 0));
    p.setBrush(puff);
    p.drawEllipse(QPointF(x, y), r, r);
  }
}

// Band 0 is the empty desk; bands 1 to 4 grow the pop-up from 0.25 to full size; bands 5 to 9
// count 5 down to 1; band 10 is the shot; bands 11 to 13 are shard steps 1 to 3; band 14 is smoke.
void paintBand(QPainter& p, int band) {
  paintDesk(p);
  if (band >= 1 && band <= 4) paintPopup(p, 0.25 * band);
  if (band >= 5 && band <= 9) {
    paintPopup(p, 1.0);
    paintMarker(p, 10 - band);
  }
  if (band == 10) {
    paintPopup(p, 1.0);
    paintBang(p);
  }
  if (band >= 11 && band <= 13) paintShards(p, band - 10);
  if (band == 14) paintSmoke(p);
}

QImage drawAnimation() {
  QImage image = blank(kBandW, kBandH * 15);
  QPainter p(&image);
  // The hints are set before the per-band save, so every band's restore keeps them.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int band = 0; band < 15; ++band) {
    p.save();
    p.translate(0, band * kBandH);
    // The clip stops the star, the smoke and the shards, which fall up to 63 pixels, from spilling
    // into the next band.
    p.setClipRect(QRect(0, 0, kBandW, kBandH));
    paintBand(p, band);
    p.restore();
  }
  return image;
}

QImage drawBackground() {
  QImage image = blank(387, 18);
  QPainter p(&image);
  QLinearGradient hues(0, 0, 387, 0);
  const std::array<QColor, 6> pastels{QColor(0xf8, 0xc8, 0xdc), QColor(0xfd, 0xe2, 0xc4),
                                      QColor(0xfb, 0xf3, 0xbf), QColor(0xc9, 0xf0, 0xd6),
                                      QColor(0xc6, 0xe0, 0xfa), QColor(0xdc, 0xcd, 0xf6)};
  for (std::size_t i = 0; i < pastels.size(); ++i) {
    // The stops fall at i / 5, from 0 to 1 in steps of 0.2, spreading the six colours evenly over
    // the 387 pixels.
    hues.setColorAt(static_cast<double>(i) / (pastels.size() - 1), pastels[i]);
  }
  p.fillRect(image.rect(), hues);
  // A soft sheen on top and a quiet edge below.
  QLinearGradient sheen(0, 0, 0, 18);
  sheen.setColorAt(0, QColor(255, 255, 255, 120));
  sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
  sheen.setColorAt(1, QColor(0, 0, 0, 28));
  p.fillRect(image.rect(), sheen);
  return image;
}

QImage drawHand() {
  QImage image = blank(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  // The index finger, up; the folded fingers; the thumb on the left; the palm.
  hand.addRoundedRect(QRectF(8.5, 0.5, 5, 16), 2.5, 2.5);
  hand.addRoundedRect(QRectF(13, 9.5, 4.5, 9), 2.2, 2.2);
  hand.addRoundedRect(QRectF(17, 10.5, 4.5, 8), 2.2, 2.2);
  hand.addRoundedRect(QRectF(21, 12, 4.5, 7), 2.2, 2.2);
  QPainterPath thumb;
  thumb.moveTo(9, 17);
  thumb.cubicTo(6, 14, 2.5, 14.5, 3.5, 18);
  thumb.lineTo(8, 25);
  thumb.closeSubpath();
  hand.addPath(thumb);
  hand.addRoundedRect(QRectF(7.5, 14, 18, 13), 4, 4);
  // With winding fill, simplified() merges the overlapping finger, thumb and palm shapes into one
  // outline, so the pen draws only the hand's outer edge.
  hand.setFillRule(Qt::WindingFill);
  const QPainterPath outline = hand.simplified();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
  for (double x : {17.0, 21.0}) p.drawLine(QPointF(x, 13), QPointF(x, 17.5));
  // The black strip under the palm, 3 pixels high.
  p.fillRect(QRectF(9, 27, 16, 3), Qt::black);
  return image;
}

QImage drawTrayFace() {
  QImage image = blank(32, 32);
  QPainter p(&image);
  // A notification area: a raised strip with the program's icon in it.
  p.fillRect(QRect(0, 14, 32, 18), QColor(0xd4, 0xd0, 0xc8));
  p.setPen(Qt::white);
  p.drawLine(0, 14, 31, 14);
  p.drawLine(0, 14, 0, 31);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawLine(1, 31, 31, 31);
  p.drawLine(31, 15, 31, 31);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(QRect(3, 17, 26, 12));
  p.save();
  // At 0.45 the 64-unit grid becomes 28.8 pixels, so the figure spans about x 4.7 to 28.1 after
  // the 2-pixel shift, over the inset rectangle.
  p.translate(2, 0);
  p.scale(0.45, 0.45);
  paintGunman(p);
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x10, 0x60, 0x10));
  // Drawn after the restore, in unscaled pixels and without the antialiasing hint paintGunman set
  // inside the saved state.
  p.drawEllipse(QPointF(24, 23), 2.5, 2.5);
  return image;
}

}  // namespace

// Any transform the caller set on the painter scales the 64-unit grid.
void paintProgramIcon(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  paintGunman(painter);
}

QImage draw(std::string_view name) {
  // These names must match kNames in the header, which lists every name this function knows.
  if (name == "Quellar64") return drawIcon();
  if (name == "Animation") return drawAnimation();
  if (name == "Background") return drawBackground();
  if (name == "Hand") return drawHand();
  if (name == "TrayArea32") return drawTrayFace();
  return {};
}

}  // namespace vantorix::art
