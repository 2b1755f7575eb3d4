#include "trayctl/Identity.h"

namespace kestrine {
namespace {

const VxMemberInfo kProperties[] = {
    {DISPID_Visible, "Visible", VX_MEMBER_PROPERTY,
     VX_MEMBER_GET | VX_MEMBER_LET | VX_MEMBER_NONBROWSABLE, ""},
    {DISPID_ToolTip, "ToolTip", VX_MEMBER_PROPERTY, VX_MEMBER_GET | VX_MEMBER_LET, ""},
    {DISPID_Icon, "Icon", VX_MEMBER_PROPERTY, VX_MEMBER_GET | VX_MEMBER_SET, ""},
};

const VxMemberInfo kEvents[] = {
    {DISPID_MouseMove, "MouseMove", VX_MEMBER_EVENT, 0, ""},
    {DISPID_MouseDown, "MouseDown", VX_MEMBER_EVENT, 0, ""},
    {DISPID_MouseUp, "MouseUp", VX_MEMBER_EVENT, 0, ""},
    {DISPID_DblClick, "DblClick", VX_MEMBER_EVENT, 0,
     "Viene generato quando si preme e si rilascia due volte in rapida successione un pulsante "
     "del mouse su un oggetto."},
};

const VxInterfaceInfo kDefaultInterface = {"_TrayArea", IID__TrayArea, kProperties,
                                           sizeof kProperties / sizeof kProperties[0]};
const VxInterfaceInfo kEventInterface = {"__TrayArea", DIID___TrayArea, kEvents,
                                         sizeof kEvents / sizeof kEvents[0]};

const VxClassInfo kClasses[] = {
    {"TrayArea", kProgId, CLSID_TrayArea, VX_CLASS_CONTROL, &kDefaultInterface, &kEventInterface},
};

const VxTypeLibInfo kTypeLibrary = {
    "Projet1", 2, 0, VX_TYPELIB_CONTROL, kLibraryId, "Kestrine", kClasses, 1,
};

const VxVersionInfo kVersion = {
    "_Kestrine", "Kestrine.ocx", "Kestrine", {2, 0, 0, 0}, VX_VERSION_SELFREGISTER,
};

}  // namespace
}  // namespace kestrine

// The library's self-description, exported for the host to read without
// calling anything: its version block and its type library.
extern "C" __attribute__((visibility("default")))
const VxModuleInfo VxModule = {VX_ABI_VERSION, &kestrine::kVersion, &kestrine::kTypeLibrary};
