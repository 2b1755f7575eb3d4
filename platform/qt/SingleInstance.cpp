/*
 * Lets one copy of the program run per user on an X display. The first copy takes ownership of a
 * selection named after the user's id with a hidden input-only window, and watches Qt's native
 * events for a wake message sent to that window. A later copy finds the owner, sends it a wake
 * message naming a window of its own over a private connection, and waits for the owner to send
 * the message back. The outcome records whether the earlier copy answered in time.
 */
#include "platform/qt/SingleInstance.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/qt/QtXcb.h"

namespace vantorix::qt {
namespace {

xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                    nullptr),
      &std::free);
  // No reply, as on a failed request, counts as no owner.
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// Builds a 32-bit client message for window to, carrying word in its first slot; the same shape
// serves as both the request and the answer.
xcb_client_message_event_t wakeMessage(xcb_window_t to, xcb_atom_t wake, xcb_window_t word) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = to;
  event.type = wake;
  event.data.data32[0] = word;
  return event;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Asks the owner to come forward and waits up to waitMs for its answer, over
// a connection of its own: Qt's reads its events on a thread of its own.
bool askToComeForward(xcb_window_t owner, int waitMs) {
  // A display name of nullptr means the one named by $DISPLAY.
  Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(connection.get())) return false;
  const xcb_atom_t wake = internAtom(connection.get(), "_VANTORIX_WAKE");
  if (wake == XCB_ATOM_NONE) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
  const xcb_window_t ours = xcb_generate_id(connection.get());
  // The hidden window only gives the owner somewhere to send its answer.
  xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, ours, screen->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const auto request = wakeMessage(owner, wake, ours);
  // With an empty event mask the event goes to the client that created the owner's window, that
  // is, the running copy.
  xcb_send_event(connection.get(), 0, owner, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection.get());

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  const int fd = xcb_get_file_descriptor(connection.get());
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
      // The top bit marks an event sent by another client, which an answer always is, so it is
      // masked off before the type is compared.
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
      const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (answer->window == ours && answer->type == wake) return true;
    }
    if (xcb_connection_has_error(connection.get())) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{fd, POLLIN, 0};
    ::poll(&readable, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

SingleInstance::SingleInstance(int answerWaitMs) {
  xcb_connection_t* connection = qtConnection();
  if (connection == nullptr) return;
  // The user id in the selection's name keeps different users on one display apart.
  const std::string uid = std::to_string(::getuid());
  const xcb_atom_t selection = internAtom(connection, "_VANTORIX_" + uid);
  wakeAtom_ = internAtom(connection, "_VANTORIX_WAKE");
  if (selection == XCB_ATOM_NONE || wakeAtom_ == XCB_ATOM_NONE) return;

  xcb_window_t owner = selectionOwner(connection, selection);
  if (owner == XCB_WINDOW_NONE) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    // Two programs started together both saw no owner: the server's answer
    // now says which one won.
    owner = selectionOwner(connection, selection);
    // Only the winner keeps its window and answers later starts.
    if (owner == window) {
      window_ = window;
      QCoreApplication::instance()->installNativeEventFilter(this);
      return;
    }
    xcb_destroy_window(connection, window);
    // Another copy won and has already gone; with no owner left there is no one to ask.
    if (owner == XCB_WINDOW_NONE) return;
  }
  outcome_ = askToComeForward(owner, answerWaitMs) ? Outcome::CameForward : Outcome::NoAnswer;
}

SingleInstance::~SingleInstance() {
  // Only the copy that owns the selection made a window; destroying it gives the selection up.
  if (window_ == 0) return;
  if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  if (xcb_connection_t* connection = qtConnection()) {
    xcb_destroy_window(connection, window_);
    xcb_flush(connection);
  }
}

bool SingleInstance::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  // Other client messages pass on to Qt untouched.
  if (client->window != window_ || client->type != wakeAtom_) return false;
  if (onAnotherStart) onAnotherStart();
  // The asking program waits for the word that it was heard. Its window may
  // be gone already: the error goes to the request, not to Qt's log.
  const xcb_window_t asker = client->data.data32[0];
  if (xcb_connection_t* connection = qtConnection(); connection && asker != XCB_WINDOW_NONE) {
    const auto answer = wakeMessage(asker, wakeAtom_, window_);
    // xcb_request_check waits for the server's verdict and hands back any error, which is freed
    // here.
    std::free(xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, asker, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&answer))));
  }
  return true;
}

}  // namespace vantorix::qt
