/*
 * Shared fixture for the TrayArea control tests. It loads the built library through a
 * ComponentRuntime whose registry sits in a per-test temporary folder, registers that library, and
 * installs a recording shell through the library's test hooks. Controls are created on HostSite
 * objects that share one event sink, and shell calls, property notices, extents and events each
 * land in their own vector. The fake shell tracks (window, icon id) pairs, so add, modify and
 * delete succeed or fail as a tray would. click() feeds mouse messages back through the send hook,
 * using the ids from the last add.
 */
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/component/ComponentRuntime.h"
#include "platform/component/HostPicture.h"
#include "platform/component/HostSite.h"
#include "platform/component/PropertyBag.h"
#include "platform/component/TrayAreaClass.h"
#include "trayctl/KestrineTestHooks.h"

namespace vantorix::test {

namespace TrayAreaClass = component::TrayAreaClass;
using component::ComponentRuntime;
using component::ControlInstance;
using component::ControlRequest;
using component::Variant;

// The library as built, beside the program.
inline const std::string kLibrary = KESTRINE_LIBRARY;

inline std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  // Falls back to the path as given when realpath fails, for example for a file that does not
  // exist, so comparisons still have a string to work with.
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

inline std::string guidText(const VxGuid& guid) {
  // One extra byte for the terminator that vxGuidToText writes after the text.
  char text[VX_GUID_TEXT_LENGTH + 1];
  vxGuidToText(&guid, text);
  return text;
}

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrine-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place inside pattern's buffer; on failure path_ stays empty
    // and the destructor removes nothing.
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The record handed to the shell, read back from its 88 bytes.
struct NotifyRecord {
  std::uint32_t cbSize, hWnd, uID, uFlags, uCallbackMessage, hIcon;
  std::string szTip;  // all 64 bytes
  std::vector<std::uint8_t> bytes;

  static NotifyRecord of(const std::uint8_t* record) {
    NotifyRecord data{};
    std::uint32_t words[6];
    // The header is six 32-bit words (24 bytes); the 64-byte tip follows at offset 24, giving 24 +
    // 64 = 88 bytes in all.
    std::memcpy(words, record, sizeof words);
    data.cbSize = words[0];
    data.hWnd = words[1];
    data.uID = words[2];
    data.uFlags = words[3];
    data.uCallbackMessage = words[4];
    data.hIcon = words[5];
    data.szTip.assign(reinterpret_cast<const char*>(record) + 24, 64);
    data.bytes.assign(record, record + 88);
    return data;
  }
};

struct ShellCall {
  std::uint32_t message;
  NotifyRecord record;
};

// The shell's commands.
constexpr std::uint32_t kAdd = 0, kModify = 1, kDelete = 2;

// The control's events as the host's sink got them.
struct Event {
  VxDispId id;
  int button;  // 0 for events without one
  // Defaulted so EXPECT_EQ can compare event lists; the stream operator below lets gtest print
  // them on failure.
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Event& event) {
  return out << "{event " << event.id << ", button " << event.button << "}";
}

// The built library loaded through the runtime, a temporary registry, and a
// stand-in shell that records every call and behaves as a tray would: it
// takes an add for a new icon, a modify or delete for a shown one.
class KestrineTest : public ::testing::Test {
 protected:
  // folder is declared before runtime, so the registry path is built from a folder that already
  // exists, and the folder outlives the runtime on destruction.
  KestrineTest() : runtime(folder / "components.reg") {}

  void SetUp() override {
    std::string reason;
    library = runtime.load(kLibrary, reason);
    ASSERT_TRUE(library) << reason;
    // RTLD_NOLOAD returns a handle only if the library is already mapped, so this also checks that
    // runtime.load really loaded this file; the hooks are then looked up by symbol name.
    void* handle = ::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    setShell =
        reinterpret_cast<KestrineTestSetShellFn>(::dlsym(handle, KESTRINE_TEST_SET_SHELL_SYMBOL));
    sendMessage = reinterpret_cast<KestrineTestSendMessageFn>(
        ::dlsym(handle, KESTRINE_TEST_SEND_MESSAGE_SYMBOL));
    ::dlclose(handle);  // the runtime's reference keeps it loaded
    ASSERT_NE(setShell, nullptr);
    ASSERT_NE(sendMessage, nullptr);
    // The hook is installed before any control exists, so every shell call reaches recordShellCall
    // with this fixture as context.
    setShell(&KestrineTest::recordShellCall, this);
    ASSERT_TRUE(runtime.registerLibrary(kLibrary, reason)) << reason;
  }

  void TearDown() override {
    // Controls go first, while the hook is still set, so the deletes they send on destruction are
    // still recorded into live vectors; only then is the hook cleared.
    controls.clear();
    if (setShell != nullptr) setShell(nullptr, nullptr);
  }

  // A host site that records what the control tells it.
  struct Site {
    // Members initialise in declaration order: site must exist before ref adopts its interface.
    component::HostSite* site = component::HostSite::create();
    VxRef<VxControlSite> ref = VxRef<VxControlSite>::adopt(site->iface());
  };

  // Creates a TrayArea on a fresh site (UserMode as given) with an event
  // sink; the control lives until the test ends.
  ControlInstance& create(bool userMode = true, VxPropertyBag* saved = nullptr) {
    sites.push_back(std::make_unique<Site>());
    Site& created = *sites.back();
    created.site->userMode = userMode;
    created.site->onPropertyChanged = [this](VxDispId id) { notices.push_back(id); };
    created.site->onExtentChanged = [this](std::int32_t w, std::int32_t h) {
      extents.emplace_back(w, h);
    };
    ControlRequest request;
    request.classIdOrProgId = TrayAreaClass::kProgId;
    request.site = created.ref.get();
    request.saved = saved;
    std::string reason;
    auto control = runtime.createControl(request, reason);
    EXPECT_TRUE(control) << reason;
    // The function returns a reference, so there is no way to go on without a control.
    if (!control) std::abort();
    control->advise(TrayAreaClass::kEventsIid, sink());
    // Controls and sites are held through unique_ptr, so references returned earlier stay valid
    // when the vectors grow.
    controls.push_back(std::move(control));
    return *controls.back();
  }

  Site& lastSite() { return *sites.back(); }

  VxDispatch* sink() {
    // Created once on first use and shared by every control this fixture advises.
    if (!sinkRef) {
      sinkRef = VxRef<VxDispatch>::adopt(
          component::EventSink::create([this](VxDispId id, VxVariant* args, std::uint32_t count) {
            int button = 0;
            // A button is read only when exactly one argument arrives and it is a by-reference I2;
            // any other shape records button 0.
            if (count == 1 && args[0].vt == (VX_VT_I2 | VX_VT_BYREF)) button = *args[0].value.i2Ref;
            events.push_back({id, button});
          })->iface());
    }
    return sinkRef.get();
  }

  static VxRef<VxPicture> picture(int width = 2, int height = 2) {
    IconImage image;
    image.width = width;
    image.height = height;
    // Every pixel is opaque red; a 2x2 picture gets 4 of them.
    image.argb.assign(static_cast<std::size_t>(width * height), 0xFFFF0000u);
    return VxRef<VxPicture>::adopt(component::HostPicture::create(image)->iface());
  }

  static std::uint32_t handleOf(const VxRef<VxPicture>& picture) {
    std::uint32_t handle = 0;
    picture.get()->vtbl->GetHandle(picture.get(), &handle);
    return handle;
  }

  static VxResult setIcon(ControlInstance& control, const VxRef<VxPicture>& picture) {
    // The icon is set by reference (setRef), while Visible and ToolTip below are let by value.
    return control.setRef(TrayAreaClass::kIcon, reinterpret_cast<VxUnknown*>(picture.get()));
  }
  static VxResult letVisible(ControlInstance& control, bool visible) {
    return control.let(TrayAreaClass::kVisible, Variant::boolean(visible));
  }
  static VxResult letToolTip(ControlInstance& control, const std::string& text) {
    return control.let(TrayAreaClass::kToolTip, Variant::text(text));
  }
  static Variant get(ControlInstance& control, VxDispId property) {
    Variant value;
    EXPECT_EQ(control.get(property, value), VX_OK);
    return value;
  }

  // The shell calls with that command.
  std::vector<ShellCall> callsOf(std::uint32_t message) const {
    std::vector<ShellCall> found;
    for (const ShellCall& call : calls) {
      if (call.message == message) found.push_back(call);
    }
    return found;
  }

  // The window and icon id of the shown icon; fails the test when none.
  NotifyRecord shownIcon() const {
    const auto adds = callsOf(kAdd);
    EXPECT_FALSE(adds.empty()) << "no icon was added";
    // A zeroed record is returned when there was no add; the test has already been marked failed.
    return adds.empty() ? NotifyRecord{} : adds.back().record;
  }

  // Delivers the shell's callback for a mouse message, as the tray does.
  VxResult click(const NotifyRecord& icon, std::uint32_t mouseMessage) {
    // The icon id and the mouse message travel as the last two arguments, the message cast to a
    // signed 32-bit value.
    return sendMessage(icon.hWnd, icon.uCallbackMessage, icon.uID,
                       static_cast<std::int32_t>(mouseMessage));
  }

  TempFolder folder;
  ComponentRuntime runtime;
  std::shared_ptr<component::ComponentModule> library;
  KestrineTestSetShellFn setShell = nullptr;
  KestrineTestSendMessageFn sendMessage = nullptr;

  // Every shell call in arrival order, whatever the fake shell answered.
  std::vector<ShellCall> calls;
  // The (window, icon id) pairs the fake shell currently shows.
  std::set<std::pair<std::uint32_t, std::uint32_t>> trayIcons;
  std::vector<VxDispId> notices;
  std::vector<Event> events;
  std::vector<std::pair<std::int32_t, std::int32_t>> extents;

  std::vector<std::unique_ptr<Site>> sites;
  VxRef<VxDispatch> sinkRef;
  std::vector<std::unique_ptr<ControlInstance>> controls;

 private:
  static std::int32_t recordShellCall(void* context, std::uint32_t message,
                                      const std::uint8_t* record) {
    auto* test = static_cast<KestrineTest*>(context);
    const NotifyRecord data = NotifyRecord::of(record);
    test->calls.push_back({message, data});
    const std::pair<std::uint32_t, std::uint32_t> key{data.hWnd, data.uID};
    switch (message) {
      case kAdd:
        // An add succeeds only for a pair not yet shown, a modify only for a shown one, and a
        // delete succeeds once and then returns 0 for the same pair.
        return test->trayIcons.insert(key).second ? 1 : 0;
      case kModify:
        return test->trayIcons.count(key) != 0 ? 1 : 0;
      case kDelete:
        return test->trayIcons.erase(key) != 0 ? 1 : 0;
      default:
        // Unknown commands are recorded but refused.
        return 0;
    }
  }
};

}  // namespace vantorix::test
