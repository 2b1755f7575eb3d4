// The interface header: GUID text both ways, and usable from C.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/component/ComponentAbi.h"

extern "C" int vxAbiIsC(void);

namespace vantorix::test {
namespace {

TEST(ComponentAbi, GuidsReadBackWhatTheyWriteAndRefuseAnythingElse) {
  const VxGuid guid = {
      0xE1ACECA2u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
  char text[VX_GUID_TEXT_LENGTH + 1];
  vxGuidToText(&guid, text);
  EXPECT_STREQ(text, "{E1ACECA2-648E-11D4-889D-00105AB0D2BD}");
  VxGuid back{};
  ASSERT_TRUE(vxGuidFromText(text, VX_GUID_TEXT_LENGTH, &back));
  EXPECT_TRUE(vxGuidEqual(&guid, &back));

  for (const char* bad :
       {"", "{E1ACECA2-648E-11D4-889D-00105AB0D2BD", "E1ACECA2-648E-11D4-889D-00105AB0D2BD}",
        "{E1ACECA2-648E-11D4-889D-00105AB0D2BG}", "{E1ACECA2+648E-11D4-889D-00105AB0D2BD}",
        "{E1ACECA2-648E-11D4-889D-00105AB0D2BD} "}) {
    VxGuid untouched = guid;
    EXPECT_FALSE(vxGuidFromText(bad, std::strlen(bad), &untouched)) << bad;
    EXPECT_TRUE(vxGuidEqual(&guid, &untouched));
  }
  EXPECT_EQ(vxAbiIsC(), 1);
}

}  // namespace
}  // namespace vantorix::test
