#include "trayctl/Identity.h"

namespace kestrine {
namespace {

const VxVersionInfo kVersion = {
    "_Kestrine", "Kestrine.ocx", "Kestrine", {2, 0, 0, 0}, VX_VERSION_SELFREGISTER,
};

}  // namespace
}  // namespace kestrine

// The library's self-description, exported for the host to read without
// calling anything: its version block.
extern "C" __attribute__((visibility("default")))
const VxModuleInfo VxModule = {VX_ABI_VERSION, &kestrine::kVersion};
