#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

namespace vantorix {

// The per-user settings store as one text file per application:
// <configHome>/<application>/<application>.ini, in the form IniDocument reads
// and writes, readable and editable by a person.
//
// Every read takes the file as it is now; every write replaces it whole and
// atomically, so a crash leaves the old file or the new one, never half of
// one. Whatever the file holds (any bytes, a folder in its place, nothing),
// reads give the stored value or the default, and a write that could lose
// what the file holds is refused.
class IniSettingsStore final : public SettingsStore {
 public:
  // configHome: the per-user configuration folder (AppInfo::configHome());
  // when it is empty or relative the store holds nothing and takes nothing.
  IniSettingsStore(FileSystem& files, std::string configHome);

  // defaultValue when the key is absent or the file cannot be read. A file
  // read only in part gives the keys of its complete lines.
  std::string read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& defaultValue = "") override;

  // False, leaving the file as it was, when: the application name is no
  // plain file name; the names or the value cannot be stored as one line
  // (see IniDocument::set); the existing file cannot be read in full; its
  // folder cannot be made; or the write itself fails. Writing the value the
  // file already holds succeeds without touching the file.
  bool write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& value) override;

  // The file that holds an application's settings; empty when none can be
  // formed.
  std::string pathFor(const std::string& application) const;

 private:
  FileSystem& files_;
  std::string configHome_;
};

}  // namespace vantorix
