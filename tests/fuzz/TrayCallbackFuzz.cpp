// The tray control's decoding of the shell's callback, fed any window message
// through the built library's own window procedure: at most one event per
// message, only for the mouse-move callback, with the button the event
// table gives; at the design's 15 twips per pixel, exactly the table's event.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/component/ComponentRuntime.h"
#include "platform/component/ControlInstance.h"
#include "platform/component/HostSite.h"
#include "platform/component/TrayAreaClass.h"
#include "tests/fuzz/FuzzCheck.h"
#include "trayctl/KestrineTestHooks.h"

namespace {

using namespace vantorix::component;

struct Event {
  VxDispId id;
  int button;
};

// The library loaded once, one control on a site, its events recorded.
struct Harness {
  Harness() {
    char folder[] = "/tmp/vantorix-fuzz-XXXXXX";
    FUZZ_CHECK(::mkdtemp(folder) != nullptr);
    runtime = std::make_unique<ComponentRuntime>(std::string(folder) + "/components.reg");
    std::string reason;
    module = runtime->load(KESTRINE_LIBRARY, reason);
    FUZZ_CHECK(module != nullptr);
    void* handle = ::dlopen(KESTRINE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    FUZZ_CHECK(handle != nullptr);
    auto setShell =
        reinterpret_cast<KestrineTestSetShellFn>(::dlsym(handle, KESTRINE_TEST_SET_SHELL_SYMBOL));
    send = reinterpret_cast<KestrineTestSendMessageFn>(
        ::dlsym(handle, KESTRINE_TEST_SEND_MESSAGE_SYMBOL));
    ::dlclose(handle);
    FUZZ_CHECK(setShell != nullptr && send != nullptr);
    // The shell takes every call, so the icon counts as shown.
    setShell(
        [](void*, std::uint32_t, const std::uint8_t* record) -> std::int32_t {
          std::memcpy(&lastHandle, record + 4, sizeof lastHandle);
          return 1;
        },
        nullptr);
    FUZZ_CHECK(runtime->registerLibrary(KESTRINE_LIBRARY, reason));
    site = HostSite::create();
    siteRef = VxRef<VxControlSite>::adopt(site->iface());
    ControlRequest request;
    request.classIdOrProgId = TrayAreaClass::kProgId;
    request.site = site->iface();
    control = runtime->createControl(request, reason);
    FUZZ_CHECK(control != nullptr);
    sink = VxRef<VxDispatch>::adopt(
        EventSink::create([this](VxDispId id, VxVariant* args, std::uint32_t count) {
          int button = 0;
          if (count == 1 && args[0].vt == (VX_VT_I2 | VX_VT_BYREF)) button = *args[0].value.i2Ref;
          events.push_back({id, button});
        })->iface());
    control->advise(TrayAreaClass::kEventsIid, sink.get());
    control->let(TrayAreaClass::kVisible, Variant::boolean(true));
    FUZZ_CHECK(lastHandle != 0);
  }

  static inline std::uint32_t lastHandle = 0;
  std::unique_ptr<ComponentRuntime> runtime;
  std::shared_ptr<ComponentModule> module;
  HostSite* site = nullptr;
  VxRef<VxControlSite> siteRef;
  std::unique_ptr<ControlInstance> control;
  VxRef<VxDispatch> sink;
  KestrineTestSendMessageFn send = nullptr;
  std::vector<Event> events;
};

// The event table: message number to event and button.
bool expected(int message, Event& event) {
  switch (message) {
    case 0x200:
      event = {TrayAreaClass::kMouseMove, 0};
      return true;
    case 0x201:
      event = {TrayAreaClass::kMouseDown, 1};
      return true;
    case 0x202:
      event = {TrayAreaClass::kMouseUp, 1};
      return true;
    case 0x203:
      event = {TrayAreaClass::kDblClick, 0};
      return true;
    case 0x204:
      event = {TrayAreaClass::kMouseDown, 2};
      return true;
    case 0x205:
      event = {TrayAreaClass::kMouseUp, 2};
      return true;
    case 0x206:
      event = {TrayAreaClass::kDblClick, 0};
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  std::uint32_t message = 0, wParam = 0;
  std::int32_t lParam = 0;
  float twips = 15.0f;
  if (size < sizeof message + sizeof wParam + sizeof lParam) return 0;
  std::memcpy(&message, data, sizeof message);
  std::memcpy(&wParam, data + 4, sizeof wParam);
  std::memcpy(&lParam, data + 8, sizeof lParam);
  if (size >= 16) std::memcpy(&twips, data + 12, sizeof twips);
  // Unless its top bit is set, the message is the callback itself, so that
  // most inputs reach the decoding.
  if ((message & 0x80000000u) == 0) message = 0x200;
  harness.site->twipsPerPixelX = twips;
  harness.events.clear();

  harness.send(Harness::lastHandle, message, wParam, lParam);

  FUZZ_CHECK(harness.events.size() <= 1);
  if (message != 0x200) FUZZ_CHECK(harness.events.empty());
  for (const Event& event : harness.events) {
    const bool buttoned =
        event.id == TrayAreaClass::kMouseDown || event.id == TrayAreaClass::kMouseUp;
    FUZZ_CHECK(buttoned ? (event.button == 1 || event.button == 2) : event.button == 0);
  }
  if (message == 0x200 && twips == 15.0f) {
    const int x = static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
    Event want{};
    if (expected(x, want)) {
      FUZZ_CHECK(harness.events.size() == 1);
      FUZZ_CHECK(harness.events[0].id == want.id && harness.events[0].button == want.button);
    } else {
      FUZZ_CHECK(harness.events.empty());
    }
  }
  return 0;
}
