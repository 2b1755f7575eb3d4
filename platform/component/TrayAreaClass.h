#pragma once

#include "platform/component/ComponentAbi.h"

// What the host knows of the tray-icon control class it creates: its
// identity, the dispatch ids of its properties and of its events.
namespace vantorix::component::TrayAreaClass {

inline constexpr const char* kProgId = "Projet1.TrayArea";
inline constexpr VxGuid kClassId = {
    0xE1ACECA2u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
// The event interface __TrayArea.
inline constexpr VxGuid kEventsIid = {
    0xE1ACECC8u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};

inline constexpr VxDispId kVisible = 0x68030000;
inline constexpr VxDispId kToolTip = 0x68030001;
inline constexpr VxDispId kIcon = 0x68030002;

inline constexpr VxDispId kMouseMove = 1;
inline constexpr VxDispId kMouseDown = 2;
inline constexpr VxDispId kMouseUp = 3;
inline constexpr VxDispId kDblClick = 4;

}  // namespace vantorix::component::TrayAreaClass
