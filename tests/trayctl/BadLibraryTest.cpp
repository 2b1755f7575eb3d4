// What the runtime does with libraries and registries that are not what they
// should be: a failure with a reason, never a crash.
#include <sys/stat.h>

#include <fstream>

#include "tests/trayctl/FifoTrap.h"
#include "tests/trayctl/KestrineFixture.h"

namespace vantorix::test {
namespace {

// These ids are written into every registry line that registerTo and the junk test build.
const std::string kClassId = "{E1ACECA2-648E-11D4-889D-00105AB0D2BD}";
const std::string kLibraryId = "{E1ACECA0-648E-11D4-889D-00105AB0D2BD}";

// Unlike KestrineTest, nothing is loaded or registered here; each test starts with an empty
// temporary folder.
class BadLibrary : public ::testing::Test {
 protected:
  BadLibrary() : runtime(folder / "components.reg") {}

  // Creates TrayArea, expecting a failure whose reason holds every part.
  void expectFailure(const std::vector<std::string>& parts, const std::string& fallback = "") {
    auto* site = component::HostSite::create();
    // Adopting the site's interface releases it when the helper returns.
    auto siteRef = VxRef<VxControlSite>::adopt(site->iface());
    ControlRequest request;
    request.classIdOrProgId = kClassId;
    request.site = site->iface();
    request.fallbackLibrary = fallback;
    std::string reason;
    EXPECT_FALSE(runtime.createControl(request, reason));
    for (const std::string& part : parts) {
      // Each part must appear somewhere in the reason, in any order.
      EXPECT_NE(reason.find(part), std::string::npos) << "\"" << part << "\" not in: " << reason;
    }
  }

  void registerTo(const std::string& library) {
    // The ofstream truncates, so each call leaves exactly one tab-separated line: "class", class
    // id, ProgID, library id, library path.
    std::ofstream(runtime.registryPath())
        << "class\t" << kClassId << "\tProjet1.TrayArea\t" << kLibraryId << "\t" << library << "\n";
  }

  TempFolder folder;
  ComponentRuntime runtime;
};

struct LoadCase {
  std::string name;
  std::string path;
  std::vector<std::string> reason;
};

TEST_F(BadLibrary, LoadingRefusesWhatIsNoComponentLibrary) {
  const std::string text = folder / "libText.so";
  std::ofstream(text) << "not a library\n";
  const std::string empty = folder / "libEmpty.so";
  // Creates a zero-byte file.
  std::ofstream{empty};
  // folder / "" ends in a slash and so names the folder itself, not a file.
  const std::vector<LoadCase> cases = {
      {"missing", folder / "libMissing.so", {"libMissing.so", "No such file"}},
      {"a folder", folder / "", {"cannot load"}},
      {"text", text, {"libText.so", "cannot load"}},
      {"empty", empty, {"libEmpty.so", "cannot load"}},
      {"three entry points", VX_TEST_MISSING_ENTRY, {"DllCanUnloadNow", "not a component library"}},
      {"another interface version", VX_TEST_FUTURE_ABI, {"version 99"}},
  };
  for (const LoadCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::string reason;
    EXPECT_FALSE(runtime.load(test.path, reason));
    for (const std::string& part : test.reason) {
      EXPECT_NE(reason.find(part), std::string::npos) << "\"" << part << "\" not in: " << reason;
    }
    // After a failed load, creation through a registry entry for the same path must fail with
    // "cannot be used" and repeat the load's reason word for word.
    registerTo(test.path);
    expectFailure({"cannot be used", reason});
  }
}

TEST_F(BadLibrary, ALibraryWithoutTheSelfRegistrationMarkIsNotAskedToRegister) {
  std::string reason;
  EXPECT_FALSE(runtime.registerLibrary(VX_TEST_UNMARKED, reason));
  EXPECT_NE(reason.find("self-registering"), std::string::npos) << reason;
  // reason is reused here; only the creation below is checked.
  EXPECT_FALSE(runtime.registerLibrary(VX_TEST_MISSING_ENTRY, reason));
  // With no registry entry, creation reports "not registered" and then the fallback's own load
  // failure.
  expectFailure({"not registered", "DllCanUnloadNow"}, VX_TEST_MISSING_ENTRY);
}

TEST_F(BadLibrary, ALibraryThatServesNoSuchClassFailsCreation) {
  // The unmarked library loads but serves no class object, and the reason includes the returned
  // code.
  registerTo(VX_TEST_UNMARKED);
  expectFailure({"gives no class object", "0x80040111"});
}

TEST_F(BadLibrary, JunkInTheRegistryIsSkipped) {
  const std::string good =
      "class\t" + kClassId + "\tProjet1.TrayArea\t" + kLibraryId + "\t" + realPath(kLibrary);
  const std::vector<std::string> junk = {
      "",
      "# a comment",
      std::string("\x00\xFF\xFE garbage", 11),
      "class",
      "class\t" + kClassId,
      "class\t" + kClassId + "\tProjet1.TrayArea\t" + kLibraryId,  // no path
      "class\t" + kClassId + "\tProjet1.TrayArea\t" + kLibraryId + "\trelative.so",
      "class\t{E1ACECA2-648E-11D4-889D-00105AB0D2B}\tProjet1.TrayArea\t" + kLibraryId + "\t/x.so",
      "class\t" + kClassId + "\t\t" + kLibraryId + "\t/x.so",  // no ProgID
      "class\t" + kClassId + "\tProjet1" + std::string(1, '\0') + "\t" + kLibraryId + "\t/x.so",
      "class\t" + kClassId + "\tProjet1.TrayArea\tlibrary\t/x.so",  // bad library id
      "klass\t" + kClassId + "\tProjet1.TrayArea\t" + kLibraryId + "\t/x.so",
      std::string(100000, 'x'),
  };
  for (const std::string& line : junk) {
    EXPECT_FALSE(component::ComponentRegistry::parseLine(line)) << line.substr(0, 80);
  }
  // Binary mode writes "\r\n" as given, so the read below must cope with a trailing carriage
  // return on the only good line.
  std::ofstream file(runtime.registryPath(), std::ios::binary);
  for (const std::string& line : junk) file << line << "\n";
  file << good << "\r\n";
  file.close();

  std::string reason;
  const auto registry = component::ComponentRegistry::read(runtime.registryPath(), reason);
  ASSERT_TRUE(registry) << reason;
  ASSERT_EQ(registry->classes().size(), 1u);
  // The path read back equals realPath exactly, so the carriage return was not left on the path.
  EXPECT_EQ(registry->classes()[0].library, realPath(kLibrary));

  auto* site = component::HostSite::create();
  auto siteRef = VxRef<VxControlSite>::adopt(site->iface());
  ControlRequest request;
  request.classIdOrProgId = "Projet1.TrayArea";
  request.site = site->iface();
  // Creating by ProgID checks that the runtime itself finds the one good entry among the junk.
  EXPECT_TRUE(runtime.createControl(request, reason)) << reason;
}

TEST_F(BadLibrary, ARegistryThatCannotBeReadOrWrittenIsAReason) {
  std::string reason;
  // A folder in place of the registry file makes read fail with a reason.
  EXPECT_FALSE(component::ComponentRegistry::read(folder / "", reason));
  EXPECT_NE(reason.find("cannot read the component registry"), std::string::npos) << reason;

  // A registry whose folder is a file cannot be written.
  const std::string blocker = folder / "blocker";
  std::ofstream(blocker) << "a file\n";
  // The registry's parent path is a regular file, so the registry cannot be created there.
  ComponentRuntime blocked(blocker + "/components.reg");
  EXPECT_FALSE(blocked.registerLibrary(kLibrary, reason));
  EXPECT_NE(reason.find("DllRegisterServer failed with 0x80040150"), std::string::npos) << reason;
  // Unregistering fails on the same path too; only registration's reason is checked.
  EXPECT_FALSE(blocked.unregisterLibrary(kLibrary, reason));
}

TEST_F(BadLibrary, APipeAsRegistryOrLibraryIsRefusedWithoutWaitingForAWriter) {
  // FifoTrap makes a named pipe at the registry path; a reader that opened it plainly would block
  // until the watchdog came in as a writer.
  FifoTrap registry(runtime.registryPath());
  ASSERT_TRUE(registry.made());
  std::string reason;
  EXPECT_FALSE(component::ComponentRegistry::read(runtime.registryPath(), reason));
  EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
  // The library's side: a pipe is neither read nor replaced.
  EXPECT_FALSE(runtime.registerLibrary(kLibrary, reason));
  EXPECT_NE(reason.find("0x80040150"), std::string::npos) << reason;
  // finish() returns true only if the watchdog found the pipe held open for reading.
  EXPECT_FALSE(registry.finish()) << "the registry reader waited on the pipe";
  struct stat info {};
  ASSERT_EQ(::stat(runtime.registryPath().c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  const std::string pipe = folder / "libPipe.so";
  FifoTrap library(pipe);
  ASSERT_TRUE(library.made());
  EXPECT_FALSE(runtime.load(pipe, reason));
  EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
  EXPECT_FALSE(library.finish()) << "the library loader waited on the pipe";
}

TEST_F(BadLibrary, AnOversizedRegistryIsRefusedOnBothSidesAndLeftAlone) {
  const std::string line =
      "class\t" + kClassId + "\tProjet1.TrayArea\t" + kLibraryId + "\t" + realPath(kLibrary);
  const std::string comments(VX_REGISTRY_MAX_BYTES, '#');
  // The file is text + "\n" + line + "\n". The first text makes that exactly
  // VX_REGISTRY_MAX_BYTES; the second is one byte longer. With a limit of 1000 and a 100-byte
  // line: 898 + 1 + 100 + 1 = 1000, then 1001.
  for (const std::string& text : {comments.substr(0, comments.size() - line.size() - 2),
                                  comments.substr(0, comments.size() - line.size() - 1)}) {
    std::ofstream(runtime.registryPath(), std::ios::binary) << text << "\n" << line << "\n";
    const bool fits = text.size() + line.size() + 2 <= VX_REGISTRY_MAX_BYTES;
    SCOPED_TRACE(fits ? "at the limit" : "one byte over");
    std::string reason;
    const auto read = component::ComponentRegistry::read(runtime.registryPath(), reason);
    EXPECT_EQ(bool(read), fits) << reason;
    if (read) {
      EXPECT_EQ(read->classes().size(), 1u);
    }
    if (!fits) {
      EXPECT_NE(reason.find("larger than"), std::string::npos) << reason;
      EXPECT_FALSE(runtime.registerLibrary(kLibrary, reason));
      // The refused registration leaves the oversized file as it was, one byte over the limit.
      EXPECT_EQ(std::filesystem::file_size(runtime.registryPath()), VX_REGISTRY_MAX_BYTES + 1);
    }
  }
}

TEST_F(BadLibrary, ABrokenFallbackLeavesBothReasons) {
  // The missing fallback library adds its own load failure after "not registered".
  expectFailure({"not registered", "libMissing.so", "No such file"}, folder / "libMissing.so");
}

TEST_F(BadLibrary, NoSiteNoControl) {
  std::string reason;
  // The library is registered, so only the missing site can fail creation.
  ASSERT_TRUE(runtime.registerLibrary(kLibrary, reason)) << reason;
  ControlRequest request;
  request.classIdOrProgId = kClassId;
  EXPECT_FALSE(runtime.createControl(request, reason));
  EXPECT_NE(reason.find("site"), std::string::npos);
}

}  // namespace
}  // namespace vantorix::test
