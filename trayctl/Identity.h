#pragma once

#include "platform/component/ComponentAbi.h"

// The published identity of the library and of its one class: what the
// registry and a host refer to.
namespace kestrine {

inline constexpr const char* kProgId = "Projet1.TrayArea";

inline constexpr VxGuid kLibraryId = {
    0xE1ACECA0u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
inline constexpr VxGuid CLSID_TrayArea = {
    0xE1ACECA2u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
// The default (dual) interface _TrayArea and the event interface __TrayArea.
inline constexpr VxGuid IID__TrayArea = {
    0xE1ACECC7u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
inline constexpr VxGuid DIID___TrayArea = {
    0xE1ACECC8u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};

inline constexpr VxGuid IID_Unknown = VX_IID_UNKNOWN;
inline constexpr VxGuid IID_ClassFactory = VX_IID_CLASSFACTORY;
inline constexpr VxGuid IID_Dispatch = VX_IID_DISPATCH;
inline constexpr VxGuid IID_Picture = VX_IID_PICTURE;
inline constexpr VxGuid IID_Control = VX_IID_CONTROL;

// Properties.
inline constexpr VxDispId DISPID_Visible = 0x68030000;
inline constexpr VxDispId DISPID_ToolTip = 0x68030001;
inline constexpr VxDispId DISPID_Icon = 0x68030002;
// Events.
inline constexpr VxDispId DISPID_MouseMove = 1;
inline constexpr VxDispId DISPID_MouseDown = 2;
inline constexpr VxDispId DISPID_MouseUp = 3;
inline constexpr VxDispId DISPID_DblClick = 4;

}  // namespace kestrine
