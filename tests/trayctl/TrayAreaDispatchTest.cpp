// The control's properties and events by dispatch id, its persisted
// properties and its fixed size, through the runtime.
#include "tests/trayctl/KestrineFixture.h"

namespace vantorix::test {
namespace {

using TrayAreaDispatch = KestrineTest;

// Short names for the four event dispatch ids, used in the expected event lists.
constexpr VxDispId kMouseMove = TrayAreaClass::kMouseMove;
constexpr VxDispId kMouseDown = TrayAreaClass::kMouseDown;
constexpr VxDispId kMouseUp = TrayAreaClass::kMouseUp;
constexpr VxDispId kDblClick = TrayAreaClass::kDblClick;

// A new control starts hidden, with an empty tooltip and an Icon variant of object type holding no
// object. The tooltip is stored with its surrounding spaces trimmed, so "  42 Hits " reads back as
// "42 Hits".
TEST_F(TrayAreaDispatch, PropertiesStartAtTheirDefaultsAndKeepWhatIsSet) {
  ControlInstance& control = create();
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).asBoolean(), false);
  EXPECT_EQ(get(control, TrayAreaClass::kToolTip).asText(), "");
  Variant icon = get(control, TrayAreaClass::kIcon);
  EXPECT_EQ(icon.type(), VX_VT_UNKNOWN);
  EXPECT_EQ(icon.asObject(), nullptr);

  const VxRef<VxPicture> picture = KestrineTest::picture();
  ASSERT_EQ(setIcon(control, picture), VX_OK);
  ASSERT_EQ(letToolTip(control, "  42 Hits "), VX_OK);
  ASSERT_EQ(letVisible(control, true), VX_OK);

  EXPECT_EQ(get(control, TrayAreaClass::kToolTip).asText(), "42 Hits");
  // Checks that the raw value equals VX_VARIANT_TRUE, not merely any nonzero Boolean.
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).get().value.boolean, VX_VARIANT_TRUE);
  icon = get(control, TrayAreaClass::kIcon);
  const VxGuid pictureIid = VX_IID_PICTURE;
  // The Icon read back is queried for the picture interface and must be the very object that was
  // set.
  const auto same = vxQuery<VxPicture>(icon.asObject(), pictureIid);
  EXPECT_EQ(same.get(), picture.get());
}

// An id the control does not serve gives member-not-found. So does the wrong kind of access for a
// member: a let on the object-valued Icon, or a setRef on the text ToolTip. A value of the wrong
// type gives a type mismatch. No refused call changes a property or reaches the shell.
TEST_F(TrayAreaDispatch, WrongMembersAndWrongTypesAreRefused) {
  ControlInstance& control = create();
  Variant value;
  EXPECT_EQ(control.get(0x68030003, value), VX_E_MEMBERNOTFOUND);
  EXPECT_EQ(control.let(TrayAreaClass::kIcon, Variant::text("x")), VX_E_MEMBERNOTFOUND);
  EXPECT_EQ(control.setRef(TrayAreaClass::kToolTip, nullptr), VX_E_MEMBERNOTFOUND);
  EXPECT_EQ(control.let(TrayAreaClass::kVisible, Variant::text("yes")), VX_E_TYPEMISMATCH);
  // The sink is an object but does not answer as a picture.
  EXPECT_EQ(control.setRef(TrayAreaClass::kIcon, reinterpret_cast<VxUnknown*>(sink())),
            VX_E_TYPEMISMATCH);  // an object, but no picture
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).asBoolean(), false);
  EXPECT_TRUE(calls.empty());

  // Integers coerce as a late-bound caller expects.
  EXPECT_EQ(control.let(TrayAreaClass::kVisible, Variant::int16(1)), VX_OK);
  // The 16-bit integer 1 becomes True.
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).get().value.boolean, VX_VARIANT_TRUE);
  EXPECT_EQ(control.let(TrayAreaClass::kToolTip, Variant::int16(-7)), VX_OK);
  EXPECT_EQ(get(control, TrayAreaClass::kToolTip).asText(), "-7");
}

// The value sent to the icon's callback, and the events it must raise, each as dispatch id and
// first argument.
struct CallbackCase {
  std::uint32_t mouseMessage;
  std::vector<Event> raised;
};

// The low word of the callback value selects the event. 0x201/0x202 raise MouseDown/MouseUp with
// button 1, and 0x204/0x205 do so with button 2. 0x200 raises MouseMove with 0, and 0x203/0x206
// raise DblClick with 0. Every other value raises nothing.
TEST_F(TrayAreaDispatch, EachCallbackNumberRaisesItsEventOrNothing) {
  ControlInstance& control = create();
  ASSERT_EQ(letVisible(control, true), VX_OK);
  const NotifyRecord icon = shownIcon();
  const std::vector<CallbackCase> cases = {
      {0x200, {{kMouseMove, 0}}},
      {0x201, {{kMouseDown, 1}}},
      {0x202, {{kMouseUp, 1}}},
      {0x203, {{kDblClick, 0}}},
      {0x204, {{kMouseDown, 2}}},
      {0x205, {{kMouseUp, 2}}},
      {0x206, {{kDblClick, 0}}},
      {0x207, {}},
      {0x208, {}},
      {0x209, {}},
      {0x1FF, {}},
      {0, {}},
      {0x7FFF, {}},
      {0x10201, {{kMouseDown, 1}}},  // only the low word, X, carries the message
  };
  for (const CallbackCase& test : cases) {
    SCOPED_TRACE(test.mouseMessage);
    events.clear();
    EXPECT_EQ(click(icon, test.mouseMessage), VX_OK);
    EXPECT_EQ(events, test.raised);
  }
  // Any other window message is no mouse report.
  events.clear();
  // The window message here is 0x201 rather than the icon's callback message 0x200, so no event
  // follows even though the parameters look like a report.
  EXPECT_EQ(sendMessage(icon.hWnd, 0x201, icon.uID, 0x201), VX_OK);
  EXPECT_TRUE(events.empty());
}

// Raising a mouse event needs a pixel-to-twips ratio from the site's screen. A positive ratio lets
// the event through. A site that refuses the screen query, or reports zero twips per pixel, fails
// the click and raises nothing.
TEST_F(TrayAreaDispatch, ThePixelToTwipsRoundTripUsesTheScreenOfTheSite) {
  ControlInstance& control = create();
  ASSERT_EQ(letVisible(control, true), VX_OK);
  const NotifyRecord icon = shownIcon();

  lastSite().site->twipsPerPixelX = 12.0f;
  ASSERT_EQ(click(icon, 0x201), VX_OK);
  EXPECT_EQ(events, (std::vector<Event>{{kMouseDown, 1}}));

  events.clear();
  lastSite().site->answersScreen = false;
  EXPECT_TRUE(VX_FAILED(click(icon, 0x201)));
  lastSite().site->answersScreen = true;
  lastSite().site->twipsPerPixelX = 0.0f;
  EXPECT_TRUE(VX_FAILED(click(icon, 0x201)));
  EXPECT_TRUE(events.empty());
}

// The button argument is passed by reference, and the handler is advised twice and writes 4 each
// time. Yet each call and the fixture's recorded event still see 2, so a handler's write reaches
// neither the next handler nor the record.
TEST_F(TrayAreaDispatch, WhatAHandlerWritesIntoButtonIsDropped) {
  ControlInstance& control = create();
  std::vector<int> seen;
  auto overwriting = VxRef<VxDispatch>::adopt(
      component::EventSink::create([&](VxDispId, VxVariant* args, std::uint32_t count) {
        ASSERT_EQ(count, 1u);
        seen.push_back(*args[0].value.i2Ref);
        *args[0].value.i2Ref = 4;
      })->iface());
  ASSERT_EQ(control.advise(TrayAreaClass::kEventsIid, overwriting.get()), VX_OK);
  ASSERT_EQ(control.advise(TrayAreaClass::kEventsIid, overwriting.get()), VX_OK);
  ASSERT_EQ(letVisible(control, true), VX_OK);
  ASSERT_EQ(click(shownIcon(), 0x204), VX_OK);
  EXPECT_EQ(seen, (std::vector<int>{2, 2}));
  EXPECT_EQ(events, (std::vector<Event>{{kMouseDown, 2}}));
}

// The handler drops the last reference to the control in the middle of its event. The click still
// succeeds and the icon is deleted once. A later click on the destroyed window is refused as an
// invalid argument.
TEST_F(TrayAreaDispatch, AHandlerMayReleaseTheControlDuringItsEvent) {
  ControlInstance& control = create();
  ASSERT_EQ(letVisible(control, true), VX_OK);
  const NotifyRecord icon = shownIcon();
  auto releasing = VxRef<VxDispatch>::adopt(
      component::EventSink::create([&](VxDispId, VxVariant*, std::uint32_t) {
        controls.clear();
      })->iface());
  ASSERT_EQ(control.advise(TrayAreaClass::kEventsIid, releasing.get()), VX_OK);
  EXPECT_EQ(click(icon, 0x201), VX_OK);
  EXPECT_TRUE(controls.empty());
  EXPECT_EQ(callsOf(kDelete).size(), 1u);
  // Its window went with it.
  EXPECT_EQ(click(icon, 0x201), VX_E_INVALIDARG);
}

// With the ambient query failing, the let reports failure although the Visible flag has already
// changed; no shell call and no change notice follow.
TEST_F(TrayAreaDispatch, AFailingUserModeQueryFailsTheLetAfterTheFlagChanged) {
  ControlInstance& control = create();
  lastSite().site->answersAmbient = false;
  EXPECT_TRUE(VX_FAILED(letVisible(control, true)));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).asBoolean(), true);
}

// Save writes nothing while every property holds its default, and writes all three under their
// property names once each has changed.
TEST_F(TrayAreaDispatch, SavesOnlyValuesAwayFromTheirDefaults) {
  ControlInstance& control = create();
  auto* bag = component::PropertyBag::create();
  auto bagRef = VxRef<VxPropertyBag>::adopt(bag->iface());
  ASSERT_EQ(control.control()->vtbl->Save(control.control(), bag->iface()), VX_OK);
  EXPECT_TRUE(bag->values.empty());

  const VxRef<VxPicture> picture = KestrineTest::picture();
  setIcon(control, picture);
  letToolTip(control, "Hits");
  letVisible(control, true);
  ASSERT_EQ(control.control()->vtbl->Save(control.control(), bag->iface()), VX_OK);
  ASSERT_EQ(bag->values.size(), 3u);
  EXPECT_EQ(bag->values["ToolTip"].asText(), "Hits");
  EXPECT_EQ(bag->values["Visible"].get().value.boolean, VX_VARIANT_TRUE);
  EXPECT_EQ(reinterpret_cast<VxPicture*>(bag->values["Icon"].asObject()), picture.get());
}

// Loading from a bag sets the fields directly, with no shell call and no notice. The saved tooltip
// is trimmed just as a let would trim it.
TEST_F(TrayAreaDispatch, LoadingSetsTheFieldsWithoutTouchingTheShell) {
  auto* bag = component::PropertyBag::create();
  auto bagRef = VxRef<VxPropertyBag>::adopt(bag->iface());
  const VxRef<VxPicture> picture = KestrineTest::picture();
  bag->values["Icon"] = Variant::object(reinterpret_cast<VxUnknown*>(picture.get()));
  bag->values["ToolTip"] = Variant::text(" saved ");
  bag->values["Visible"] = Variant::boolean(true);
  ControlInstance& control = create(true, bag->iface());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(get(control, TrayAreaClass::kToolTip).asText(), "saved");
  // The flag came from the bag, so a let to True is no change: no icon.
  EXPECT_EQ(letVisible(control, true), VX_OK);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(letVisible(control, false), VX_OK);
  EXPECT_EQ(callsOf(kDelete).size(), 1u);
}

// An unreadable bag and a bag holding text for the Boolean Visible both fail the control's
// initialisation, and creation reports that.
TEST_F(TrayAreaDispatch, ABagThatFailsOrHoldsTheWrongTypeFailsTheLoad) {
  for (const bool broken : {true, false}) {
    auto* bag = component::PropertyBag::create();
    auto bagRef = VxRef<VxPropertyBag>::adopt(bag->iface());
    bag->readable = !broken;
    bag->values["Visible"] = Variant::text("not a Boolean");
    Site site;
    ControlRequest request;
    request.classIdOrProgId = TrayAreaClass::kProgId;
    request.site = site.ref.get();
    request.saved = bag->iface();
    std::string reason;
    EXPECT_FALSE(runtime.createControl(request, reason));
    EXPECT_NE(reason.find("failed to initialise"), std::string::npos) << reason;
  }
}

TEST_F(TrayAreaDispatch, TheControlKeepsItsImageSizeHeightFirst) {
  auto* bag = component::PropertyBag::create();
  auto bagRef = VxRef<VxPropertyBag>::adopt(bag->iface());
  // 900 hundredths of a millimetre is 9 mm, and 9 / 25.4 × 1440 ≈ 510.2, so each side loads as 510
  // twips.
  bag->values["_extentx"] = Variant::int16(900);  // HIMETRIC: 510 twips
  bag->values["_extenty"] = Variant::int16(900);
  ControlInstance& control = create(true, bag->iface());
  VxControl* face = control.control();
  std::int32_t width = 0, height = 0;
  ASSERT_EQ(face->vtbl->GetExtent(face, &width, &height), VX_OK);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(510, 510));
  // Loading the size records no extent change in the fixture.
  EXPECT_TRUE(extents.empty());

  ASSERT_EQ(face->vtbl->SetExtent(face, 2000, 1000), VX_OK);
  // A request for 2000 by 1000 is answered with two extent reports. The first keeps the requested
  // width with the height put back to 510, and the second restores both. The control's size itself
  // never changes.
  EXPECT_EQ(extents, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2000, 510}, {510, 510}}));
  ASSERT_EQ(face->vtbl->GetExtent(face, &width, &height), VX_OK);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(510, 510));
  // A negative width is refused.
  EXPECT_EQ(face->vtbl->SetExtent(face, -1, 5), VX_E_INVALIDARG);
}

TEST_F(TrayAreaDispatch, WithoutAQApplicationTheDesktopTrayRefusesQuietly) {
  setShell(nullptr, nullptr);  // the desktop's tray, in a process with no QApplication
  ControlInstance& control = create();
  const VxRef<VxPicture> picture = KestrineTest::picture();
  EXPECT_EQ(setIcon(control, picture), VX_OK);
  EXPECT_EQ(letVisible(control, true), VX_OK);
  EXPECT_EQ(letToolTip(control, "refused"), VX_OK);
  // With no tray to talk to, the lets still succeed and keep their values. Afterwards nothing
  // keeps the library from unloading.
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).asBoolean(), true);
  controls.clear();
  EXPECT_TRUE(library->canUnloadNow());
}

}  // namespace
}  // namespace vantorix::test
