#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The notification-area record passed with every shell call, in its first,
// 88-byte form, and the shell's commands and flags.
namespace kestrine {

struct NOTIFYICONDATA {
  std::uint32_t cbSize = 0;
  std::uint32_t hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  std::uint32_t hIcon = 0;
  char szTip[64] = {};
};
static_assert(sizeof(NOTIFYICONDATA) == 88, "the record is 88 bytes with no padding");

inline constexpr std::uint32_t NIM_ADD = 0;
inline constexpr std::uint32_t NIM_MODIFY = 1;
inline constexpr std::uint32_t NIM_DELETE = 2;

inline constexpr std::uint32_t NIF_MESSAGE = 1;
inline constexpr std::uint32_t NIF_ICON = 2;
inline constexpr std::uint32_t NIF_TIP = 4;

inline constexpr std::uint32_t WM_MOUSEMOVE = 0x200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x208;

// Fills szTip the way a fixed 64-byte text field takes "text + NUL": the text,
// one NUL, blanks to the end; a text of 64 bytes or more keeps its first 64
// bytes and no NUL. A UTF-8 character that would straddle the 64th byte is
// left out and its bytes become blanks.
void fillTip(char (&szTip)[64], std::string_view text);

// The tooltip a shell shows for szTip: the bytes before the first NUL.
std::string_view tipText(const char (&szTip)[64]);

std::array<std::uint8_t, sizeof(NOTIFYICONDATA)> bytesOf(const NOTIFYICONDATA& data);

}  // namespace kestrine
