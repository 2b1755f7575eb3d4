// Registration, creation and unloading of the built library through the
// host's component runtime, and the identity it publishes.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/trayctl/KestrineFixture.h"

namespace vantorix::test {
namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The class id and library id the built library publishes; the registry lines below are compared
// against them character for character.
const std::string kClassId = "{E1ACECA2-648E-11D4-889D-00105AB0D2BD}";
const std::string kLibraryId = "{E1ACECA0-648E-11D4-889D-00105AB0D2BD}";

using Registration = KestrineTest;

// Registry lines are tab-separated: the word class, class id, ProgID, library id and library path.
// Comment lines, unparseable lines and other classes' lines must survive registering and
// unregistering. Registering twice must still leave one line for the class.
TEST_F(Registration, RecordsTheClassAndRemovesItKeepingOtherLines) {
  const std::string registry = runtime.registryPath();
  // This line shares the library id but names another class and path, so its survival shows
  // removal does not go by library id alone.
  const std::string other = "class\t{00000000-1111-2222-3333-444444444444}\tOther.Thing\t" +
                            kLibraryId + "\t/opt/other.so";
  std::ofstream(registry) << "# kept\n"
                          << "some junk\n"
                          << other << "\n";
  std::string reason;
  ASSERT_TRUE(runtime.registerLibrary(kLibrary, reason)) << reason;
  ASSERT_TRUE(runtime.registerLibrary(kLibrary, reason)) << reason;  // again: still one line

  // The class's line is appended after the lines already present and names the library by its
  // resolved real path, not by the path passed in.
  const std::string ours =
      "class\t" + kClassId + "\tProjet1.TrayArea\t" + kLibraryId + "\t" + realPath(kLibrary) + "\n";
  EXPECT_EQ(readFile(registry), "# kept\nsome junk\n" + other + "\n" + ours);

  ASSERT_TRUE(runtime.unregisterLibrary(kLibrary, reason)) << reason;
  EXPECT_EQ(readFile(registry), "# kept\nsome junk\n" + other + "\n");
  ASSERT_TRUE(runtime.unregisterLibrary(kLibrary, reason)) << reason;  // nothing left to remove

  Site site;
  ControlRequest request;
  request.classIdOrProgId = kClassId;
  request.site = site.ref.get();
  // With the class gone from the registry and no fallback library in the request, creation has
  // nothing to load and fails with a reason.
  EXPECT_FALSE(runtime.createControl(request, reason));
  EXPECT_NE(reason.find("is not registered"), std::string::npos) << reason;
}

// Masking with 07777 keeps only the permission bits of st_mode and drops the file-type bits; a
// path stat cannot reach gives 0.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The runtime writes through a symbolic link to its registry. The link must stay a link, and an
// existing target keeps its 0600 mode. A target created through a dangling link gets 0644, and the
// target folder holds nothing else afterwards.
TEST_F(Registration, WritesThroughALinkedRegistryKeepingTheLinkAndTheMode) {
  std::filesystem::create_directory(folder / "real");
  std::ofstream(folder / "real/kept.reg") << "# mine\n";
  ::chmod((folder / "real/kept.reg").c_str(), 0600);
  // The relative target resolves against the link's own folder, so the link points at
  // folder/real/kept.reg.
  std::filesystem::create_symlink("real/kept.reg", folder / "kept.reg");
  // A dangling link names the file to create.
  std::filesystem::create_symlink("real/new.reg", folder / "new.reg");

  for (const std::string name : {"kept.reg", "new.reg"}) {
    SCOPED_TRACE(name);
    ComponentRuntime linked(folder / name);
    std::string reason;
    ASSERT_TRUE(linked.registerLibrary(kLibrary, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / name));
    EXPECT_NE(readFile(folder / ("real/" + name)).find("\tProjet1.TrayArea\t"), std::string::npos);
    ASSERT_TRUE(linked.unregisterLibrary(kLibrary, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / name));
  }
  // Unregistering restores the target to exactly its original content.
  EXPECT_EQ(readFile(folder / "real/kept.reg"), "# mine\n");
  EXPECT_EQ(modeOf(folder / "real/kept.reg"), 0600u);
  EXPECT_EQ(modeOf(folder / "real/new.reg"), 0644u);
  const std::vector<std::string> left = {"kept.reg", "new.reg"};
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "real")) {
    found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, left);  // no temporary file left behind
}

// The class id and the ProgID are both matched regardless of letter case.
TEST_F(Registration, CreatesTheControlByClassIdOrProgId) {
  for (const std::string& id : {kClassId, std::string("{e1aceca2-648e-11d4-889d-00105ab0d2bd}"),
                                std::string("Projet1.TrayArea"), std::string("projet1.trayarea")}) {
    SCOPED_TRACE(id);
    Site site;
    ControlRequest request;
    request.classIdOrProgId = id;
    request.site = site.ref.get();
    std::string reason;
    const auto control = runtime.createControl(request, reason);
    ASSERT_TRUE(control) << reason;
    EXPECT_EQ(get(*control, TrayAreaClass::kVisible).asBoolean(), false);
  }
}

TEST_F(Registration, AnUnknownClassFailsWithAReason) {
  Site site;
  ControlRequest request;
  request.classIdOrProgId = "Projet1.Nothing";
  request.site = site.ref.get();
  std::string reason;
  EXPECT_FALSE(runtime.createControl(request, reason));
  EXPECT_NE(reason.find("Projet1.Nothing"), std::string::npos) << reason;
}

// With fallbackLibrary set, a class missing from the registry is registered from that library
// before creation, so the registry names the class again afterwards.
TEST_F(Registration, AnUnregisteredClassIsRegisteredFromTheLibraryBesideTheProgram) {
  std::string reason;
  ASSERT_TRUE(runtime.unregisterLibrary(kLibrary, reason)) << reason;
  Site site;
  ControlRequest request;
  request.classIdOrProgId = kClassId;
  request.site = site.ref.get();
  request.fallbackLibrary = kLibrary;
  const auto control = runtime.createControl(request, reason);
  ASSERT_TRUE(control) << reason;
  EXPECT_NE(readFile(runtime.registryPath()).find(kClassId), std::string::npos);
}

// The registry names a library path that does not exist. Without a fallback, creation fails and
// names that path. With one, the entry is rewritten to the fallback and the old path disappears.
TEST_F(Registration, AStaleRegistrationIsRepairedFromTheLibraryBesideTheProgram) {
  std::ofstream(runtime.registryPath()) << "class\t" << kClassId << "\tProjet1.TrayArea\t"
                                        << kLibraryId << "\t" << (folder / "moved-away.so") << "\n";
  Site site;
  ControlRequest request;
  request.classIdOrProgId = kClassId;
  request.site = site.ref.get();
  std::string reason;
  EXPECT_FALSE(runtime.createControl(request, reason));
  EXPECT_NE(reason.find("moved-away.so"), std::string::npos) << reason;

  request.fallbackLibrary = kLibrary;
  EXPECT_TRUE(runtime.createControl(request, reason)) << reason;
  EXPECT_EQ(readFile(runtime.registryPath()).find("moved-away"), std::string::npos);
}

// Regression: the packaged program ran the tray library of an old build
// folder, which the user's registry still named.
TEST_F(Registration, AnInstalledProgramReplacesARegistrationIntoABuildTree) {
  // A folder holding CMakeCache.txt counts as a build tree, so the copy placed in its subfolder
  // lies inside one.
  const std::string tree = folder / "old-build";
  std::filesystem::create_directories(tree + "/trayctl");
  std::ofstream(tree + "/CMakeCache.txt") << "# a build\n";
  const std::string stale = tree + "/trayctl/libKestrine.so";
  std::filesystem::copy_file(kLibrary, stale);
  EXPECT_TRUE(component::insideBuildTree(stale));
  // The test folder has no CMakeCache.txt, so a path directly in it is outside any build tree,
  // even though no file exists there.
  EXPECT_FALSE(component::insideBuildTree(folder / "libKestrine.so"));
  std::ofstream(runtime.registryPath())
      << "class\t" << kClassId << "\tProjet1.TrayArea\t" << kLibraryId << "\t" << stale << "\n";
  Site site;
  ControlRequest request;
  request.classIdOrProgId = kClassId;
  request.site = site.ref.get();
  request.fallbackLibrary = kLibrary;
  // With refuseBuildTrees set, a registration pointing into a build tree is replaced by the
  // fallback library's real path.
  request.refuseBuildTrees = true;
  std::string reason;
  const auto control = runtime.createControl(request, reason);
  ASSERT_TRUE(control) << reason;
  EXPECT_EQ(readFile(runtime.registryPath()).find(stale), std::string::npos);
  EXPECT_NE(readFile(runtime.registryPath()).find(realPath(kLibrary)), std::string::npos);
  // RTLD_NOLOAD returns a handle only for a library already loaded, so null shows the build tree's
  // copy is not loaded.
  EXPECT_EQ(::dlopen(stale.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
      << "the build tree's library was loaded";
}

// canUnloadNow is true only while no control instance, no class factory reference and no server
// lock is outstanding.
TEST_F(Registration, TheLibraryMayUnloadOnlyOnceNoInstanceLives) {
  EXPECT_TRUE(library->canUnloadNow());
  create();
  EXPECT_FALSE(library->canUnloadNow());
  controls.clear();
  EXPECT_TRUE(library->canUnloadNow());

  // A class-factory lock holds it too.
  VxRef<VxClassFactory> factory;
  ASSERT_EQ(library->getClassObject(TrayAreaClass::kClassId, factory), VX_OK);
  EXPECT_FALSE(library->canUnloadNow());
  // The lock is taken through one factory and released through another, which shows the lock count
  // belongs to the library rather than to a factory object.
  factory.get()->vtbl->LockServer(factory.get(), 1);
  factory.reset();
  EXPECT_FALSE(library->canUnloadNow());
  VxRef<VxClassFactory> again;
  ASSERT_EQ(library->getClassObject(TrayAreaClass::kClassId, again), VX_OK);
  again.get()->vtbl->LockServer(again.get(), 0);
  again.reset();
  EXPECT_TRUE(library->canUnloadNow());
}

TEST_F(Registration, TheLibraryServesOnlyItsOwnClass) {
  VxRef<VxClassFactory> factory;
  const VxGuid other = {0x12345678u, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  // Any class id but the library's own is refused.
  EXPECT_EQ(library->getClassObject(other, factory), VX_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(library->getClassObject(TrayAreaClass::kClassId, factory), VX_OK);
  VxUnknown outer{};
  void* made = nullptr;
  const VxGuid controlIid = VX_IID_CONTROL;
  // A non-null outer object asks for aggregation; the factory refuses it and leaves the output
  // pointer null.
  EXPECT_EQ(factory.get()->vtbl->CreateInstance(factory.get(), &outer, &controlIid, &made),
            VX_E_NOAGGREGATION);
  EXPECT_EQ(made, nullptr);
}

TEST_F(Registration, UnloadingAndLoadingAgainDrawsTheSameIconIds) {
  // The generator is never seeded: a fresh load starts the same sequence.
  const auto firstIds = [&] {
    std::vector<std::uint32_t> ids;
    ControlInstance& control = create();
    for (int i = 0; i < 3; ++i) {
      letVisible(control, true);
      ids.push_back(shownIcon().uID);
      letVisible(control, false);
    }
    controls.clear();
    return ids;
  };
  // Each of three show-and-hide rounds draws an id for the added icon; every id lies in 1..65535,
  // and successive adds draw different ids.
  const std::vector<std::uint32_t> before = firstIds();
  for (const std::uint32_t id : before) {
    EXPECT_GE(id, 1u);
    EXPECT_LE(id, 65535u);
  }
  EXPECT_NE(before[0], before[1]);

  // Every reference the fixture holds into the library is dropped so the loader can unmap it; the
  // dlopen check below fails if any is left.
  setShell(nullptr, nullptr);
  library.reset();
  sites.clear();
  sinkRef.reset();
  ASSERT_EQ(::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
      << "the library stayed loaded";
  // SetUp loads the library anew, so the ids drawn afterwards come from a freshly loaded
  // generator.
  SetUp();
  EXPECT_EQ(firstIds(), before);
}

TEST_F(Registration, TheLibraryDescribesItselfThroughItsExports) {
  const VxModuleInfo* info = library->info();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->version, nullptr);
  EXPECT_STREQ(info->version->productName, "_Kestrine");
  EXPECT_STREQ(info->version->originalFilename, "Kestrine.ocx");
  EXPECT_TRUE(library->selfRegisters());
}

}  // namespace
}  // namespace vantorix::test
