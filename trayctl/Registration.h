#pragma once

#include <string>

#include "platform/component/ComponentAbi.h"

// The library's own entries in the component registry file (the format is
// described in ComponentAbi.h).
namespace kestrine {

// Where registration writes from now on; empty returns to the per-user file.
void setRegistryPath(std::string path);
// The file registration writes: the path set, else the per-user one; empty
// when neither XDG_CONFIG_HOME nor HOME names a folder.
std::string registryPath();

// This library's file, absolute; empty when it cannot be found.
std::string libraryPath();

// Replaces every line naming the class id or the ProgID with one for this
// class; other lines stay as they are. VX_E_REGISTRY when the file cannot be
// read or written (it is then left as it was).
VxResult registerClass(const VxGuid& classId, const std::string& progId, const VxGuid& libraryId,
                       const std::string& library);
// Removes every line naming the class id or the ProgID; a missing file has
// nothing to remove.
VxResult unregisterClass(const VxGuid& classId, const std::string& progId);

}  // namespace kestrine
