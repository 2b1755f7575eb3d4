#pragma once

#include <QImage>
#include <QPainter>
#include <string_view>

namespace vantorix::art {

// The program's pictures, drawn in one place: the generator writes them as
// PNG files beside the program, and the running program draws them the same
// way. Names: "Quellar64" (the 64 x 64 icon, a figure aiming a pistol at the
// viewer), "Animation" (160 x 1275, fifteen 160 x 85 bands stacked: a pop-up
// opens, is marked, counted down and shot), "Background" (387 x 18 pastel
// band), "Hand" (32 x 32 pointer, finger tip at kHandHotSpot), "TrayArea32"
// (the tray control's 32 x 32 face). An unknown name gives a null image.
// Needs a QGuiApplication (the texts use its fonts).
QImage draw(std::string_view name);

// The icon's drawing on any painter (an SVG file, say), on a 64 x 64 grid
// from (0, 0).
void paintProgramIcon(QPainter& painter);

// Every name draw() knows.
inline constexpr std::string_view kNames[] = {"Quellar64", "Animation", "Background", "Hand",
                                              "TrayArea32"};

inline constexpr int kHandHotSpotX = 10;
inline constexpr int kHandHotSpotY = 1;

}  // namespace vantorix::art
