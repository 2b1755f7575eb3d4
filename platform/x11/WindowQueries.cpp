#include "platform/x11/WindowQueries.h"

#include <string_view>

#include "platform/x11/TitleText.h"

namespace vantorix::x11 {
namespace {

// Titles are cut to 199 characters by the survey; 1 KiB holds that many even
// in four-byte characters, and keeps a hostile title from costing more.
constexpr std::uint32_t kTitleLongs = 256;

std::string_view bytesOf(const xcb_get_property_reply_t* r) {
  const auto bytes = propertyValues<char>(r);
  return {bytes.data(), bytes.size()};
}

bool wasCut(const xcb_get_property_reply_t* r) {
  return r->bytes_after > 0;
}

// Longs of a property read for a window's kind: 256 bytes.
constexpr std::uint32_t kKindLongs = 64;

// A property of 8-bit text up to its first NUL.
std::string latin1Text(const xcb_get_property_reply_t* r) {
  const std::string_view text = bytesOf(r);
  return std::string(text.substr(0, text.find('\0')));
}

// WM_CLASS holds the instance name and the class name, each ended by a NUL.
std::string classOf(const xcb_get_property_reply_t* r) {
  const std::string_view both = bytesOf(r);
  const std::size_t end = both.find('\0');
  if (end == std::string_view::npos) return {};
  const std::string_view rest = both.substr(end + 1);
  return std::string(rest.substr(0, rest.find('\0')));
}

}  // namespace

PendingProperty requestNetWmName(XcbConnection& connection, xcb_window_t window) {
  return {connection.get(),
          xcb_get_property(connection.get(), 0, window, connection.ewmh()._NET_WM_NAME,
                           connection.ewmh().UTF8_STRING, 0, kTitleLongs)};
}

PendingProperty requestWmName(XcbConnection& connection, xcb_window_t window) {
  return {connection.get(), xcb_get_property(connection.get(), 0, window, XCB_ATOM_WM_NAME,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, kTitleLongs)};
}

std::string titleFromNetWmName(const xcb_get_property_reply_t* reply) {
  // _NET_WM_NAME of another type comes back empty, and is no title.
  const std::string_view utf8 = bytesOf(reply);
  return utf8.empty() ? std::string() : utf8FromUtf8(utf8, wasCut(reply));
}

std::string titleFromWmName(XcbConnection& connection, const xcb_get_property_reply_t* reply) {
  const std::string_view bytes = bytesOf(reply);
  if (bytes.empty()) return {};
  const bool cut = wasCut(reply);
  if (reply->type == XCB_ATOM_STRING) return utf8FromLatin1(bytes);
  if (reply->type == connection.COMPOUND_TEXT) return utf8FromCompoundText(bytes, cut);
  if (reply->type == connection.ewmh().UTF8_STRING) return utf8FromUtf8(bytes, cut);
  // Some clients label their text with a type of their own: take it as UTF-8
  // when it reads as such, else as Latin-1.
  const std::string asUtf8 = utf8FromUtf8(bytes, cut);
  return asUtf8.find("\xEF\xBF\xBD") == std::string::npos ? asUtf8 : utf8FromLatin1(bytes);
}

TitleQuery::TitleQuery(XcbConnection& connection, xcb_window_t window)
    : netWmName_(requestNetWmName(connection, window)),
      wmName_(requestWmName(connection, window)) {}

std::string TitleQuery::collect(XcbConnection& connection) {
  const auto netWmName = netWmName_.get();
  const auto wmName = wmName_.get();
  std::string title = titleFromNetWmName(netWmName.get());
  return title.empty() ? titleFromWmName(connection, wmName.get()) : title;
}

RectQuery::RectQuery(XcbConnection& connection, xcb_window_t window)
    : geometry_(connection.get(), xcb_get_geometry(connection.get(), window)),
      origin_(connection.get(),
              xcb_translate_coordinates(connection.get(), window, connection.root(), 0, 0)) {}

std::optional<WindowRect> RectQuery::collect() {
  const auto geometry = geometry_.get();
  const auto origin = origin_.get();
  if (!geometry || !origin) return std::nullopt;
  const std::int32_t left = origin->dst_x;
  const std::int32_t top = origin->dst_y;
  return WindowRect{left, top, left + geometry->width, top + geometry->height};
}

KindQuery::KindQuery(XcbConnection& connection, xcb_window_t window)
    : role_(connection.get(),
            xcb_get_property(connection.get(), 0, window, connection.WM_WINDOW_ROLE,
                             XCB_ATOM_STRING, 0, kKindLongs)),
      class_(connection.get(), xcb_get_property(connection.get(), 0, window, XCB_ATOM_WM_CLASS,
                                                XCB_ATOM_STRING, 0, kKindLongs)) {}

std::optional<WindowKind> KindQuery::collect() {
  const auto role = role_.get();
  const auto wmClass = class_.get();
  if (!role || !wmClass) return std::nullopt;
  return WindowKind{latin1Text(role.get()), classOf(wmClass.get())};
}

ParentQuery requestParent(XcbConnection& connection, xcb_window_t window) {
  return {connection.get(), xcb_query_tree(connection.get(), window)};
}

}  // namespace vantorix::x11
