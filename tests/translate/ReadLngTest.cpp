/*
 * Checks ReadLng, which reads one value from a language file by section and key. It returns the
 * given default when the file, section or key is missing or cannot be read. A table of cases runs
 * on real files in a temporary folder through the POSIX file system. The cases cover quoting,
 * blanks, comments, letter case, duplicates, encodings, line ends, the cut to 254 characters, and
 * paths that are a folder or a FIFO. Separate tests use the in-memory file system to check the
 * kMaxLanguageFileBytes bound and a read that fails partway, and use a sparse file on disk to
 * check the bound against a huge size.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/posix/PosixFileSystem.h"
#include "platform/sim/MemoryFileSystem.h"
#include "tests/platform/TempFolder.h"
#include "translate/LanguageFile.h"
#include "translate/MODTranslate.h"

namespace vantorix::test {
namespace {

// How a case prepares its path before ReadLng runs: text written from bytes, nothing at all, a
// folder, or a named pipe.
enum class Given { Text, Missing, Folder, Fifo };

struct ReadLngCase {
  // Printed with a failing expectation, so the failing row can be identified.
  const char* what;
  Given given;
  // Written verbatim only when given is Text, and ignored otherwise.
  std::string bytes;
  std::string section;
  std::string key;
  std::string expected;  // the default is always "dflt"
};

// Three hundred characters, more than the 254 that ReadLng keeps.
const std::string k300(300, 'x');

// Quotes are stripped only when the value starts and ends with the same quote and is longer than
// one character, so a lone quote stays. Section and key match in any letter case, and a ';' after
// leading blanks starts a comment. The first of repeated keys or sections wins, and a repeated
// section's keys are never read, even when the first section lacks the key.
const ReadLngCase kCases[] = {
    {"missing file", Given::Missing, "", "frmQuellar", "Label1.Caption", "dflt"},
    {"missing section", Given::Text, "[FRMabout]\nLabel1.Caption=Titre\n", "frmQuellar",
     "Label1.Caption", "dflt"},
    {"missing key", Given::Text, "[frmQuellar]\nLabel2.Caption=Titre\n", "frmQuellar",
     "Label1.Caption", "dflt"},
    {"key before any section", Given::Text, "Label1.Caption=Titre\n[frmQuellar]\n", "frmQuellar",
     "Label1.Caption", "dflt"},
    {"empty value", Given::Text, "[frmQuellar]\nForm.Caption=\n", "frmQuellar", "Form.Caption", ""},
    {"line without equals", Given::Text, "[frmQuellar]\nForm.Caption\n", "frmQuellar",
     "Form.Caption", "dflt"},
    {"double quotes", Given::Text, "[s]\nk=\"  entre guillemets  \"\n", "s", "k",
     "  entre guillemets  "},
    {"single quotes", Given::Text, "[s]\nk='l''un'\n", "s", "k", "l''un"},
    {"quotes that do not match", Given::Text, "[s]\nk=\"moitié'\n", "s", "k", "\"moitié'"},
    {"a lone quote", Given::Text, "[s]\nk=\"\n", "s", "k", "\""},
    {"quotes inside", Given::Text, "[s]\nk=dit \"oui\"\n", "s", "k", "dit \"oui\""},
    {"blanks and tabs around", Given::Text, "  [ s ]  \n \t k \t=  \t valeur  du  texte \t \n", "s",
     "k", "valeur  du  texte"},
    {"equals in the value", Given::Text, "[s]\nk=a=b\n", "s", "k", "a=b"},
    {"300 characters cut to 254", Given::Text, "[s]\nk=" + k300 + "\n", "s", "k",
     std::string(254, 'x')},
    {"254 accented characters, not bytes", Given::Text,
     "[s]\nk=" + std::string(300, 'a').replace(0, 2, "é") + "\n", "s", "k",
     "é" + std::string(253, 'a')},
    {"other letter case", Given::Text, "[FRMQUELLAR]\nlabel1.CAPTION=Titre\n", "frmQuellar",
     "Label1.Caption", "Titre"},
    {"accented letters in other case", Given::Text, "[FENÊTRE]\nÉTIQUETTE=oui\n", "fenêtre",
     "étiquette", "oui"},
    {"comment", Given::Text, "[s]\n;k=commentée\n  ; k=aussi\nk=vraie\n", "s", "k", "vraie"},
    {"commented key only", Given::Text, "[s]\n;k=commentée\n", "s", "k", "dflt"},
    {"duplicate key: first wins", Given::Text, "[s]\nk=premier\nK=second\n", "s", "k", "premier"},
    {"duplicate section: first wins", Given::Text, "[s]\nk=premier\n[t]\n[S]\nk=second\n", "s", "k",
     "premier"},
    {"duplicate section: its keys never count", Given::Text, "[s]\na=1\n[s]\nk=second\n", "s", "k",
     "dflt"},
    {"Windows-1252 accents", Given::Text,
     "[frmQuellar]\r\nLabel12.Caption=D\xE9lai \xE0 r\xE9gler\r\n", "frmQuellar", "Label12.Caption",
     "Délai à régler"},
    {"UTF-8 with a byte-order mark", Given::Text, "\xEF\xBB\xBF[s]\r\nk=été\r\n", "s", "k", "été"},
    {"CR line ends", Given::Text, "[s]\rj=1\rk=deux\r", "s", "k", "deux"},
    {"CR LF line ends, last line without one", Given::Text, "[s]\r\nj=1\r\nk=deux", "s", "k",
     "deux"},
    {"a folder given as the file", Given::Folder, "", "s", "k", "dflt"},
    {"a FIFO given as the file", Given::Fifo, "", "s", "k", "dflt"},
};

class ReadLngTable : public ::testing::TestWithParam<ReadLngCase> {};

TEST_P(ReadLngTable, GivesTheFilesValueOrTheDefault) {
  const ReadLngCase& c = GetParam();
  // Each case gets its own temporary folder, so a folder or FIFO left at the path never meets
  // another case.
  TempFolder temp;
  const std::string path = temp / "Langue.lng";
  switch (c.given) {
    case Given::Text:
      writeText(path, c.bytes);
      break;
    case Given::Missing:
      break;
    case Given::Folder:
      std::filesystem::create_directory(path);
      break;
    case Given::Fifo:
      // Nobody ever writes to it: a reader that waits for a writer hangs here.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
  }
  // Real files here, since only a real file system shows how a folder or a FIFO behaves when
  // opened.
  posix::PosixFileSystem files;
  EXPECT_EQ(ReadLng(files, path, c.section, c.key, "dflt"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadLngTable, ::testing::ValuesIn(kCases));

// The default passes through the same 254-character cut as a value read from a file.
TEST(ReadLng, CutsTheDefaultToo) {
  sim::MemoryFileSystem files;
  EXPECT_EQ(ReadLng(files, "/nowhere.lng", "s", "k", k300), std::string(254, 'x'));
}

// A file of exactly kMaxLanguageFileBytes bytes is read normally; one byte more gives the default.
// So does a read that fails partway, even after the wanted key was already seen.
TEST(ReadLng, AFileTooLargeOrReadOnlyInPartGivesTheDefaults) {
  sim::MemoryFileSystem files;
  const std::string head = "[s]\nk=trouvé\n";
  std::string atTheBound = head;
  // Pads with blanks up to the bound; the blanks after the last line do not change k's value.
  atTheBound.resize(kMaxLanguageFileBytes, ' ');
  files.addFile("/ok.lng", atTheBound);
  files.addFile("/huge.lng", atTheBound + " ");
  files.addFile("/cut.lng", head + "j=1\n");
  // The read fails right after head, so k=trouvé has been seen, yet the result must still be the
  // default.
  files.failReadAfter("/cut.lng", head.size());

  EXPECT_EQ(ReadLng(files, "/ok.lng", "s", "k", "dflt"), "trouvé");
  EXPECT_EQ(ReadLng(files, "/huge.lng", "s", "k", "dflt"), "dflt");
  EXPECT_EQ(ReadLng(files, "/cut.lng", "s", "k", "dflt"), "dflt");
}

// The same size bound, applied to a real file whose reported size is far past it.
TEST(ReadLng, AHugeFileOnDiskIsNotReadPastTheBound) {
  TempFolder temp;
  const std::string path = temp / "Enorme.lng";
  writeText(path, "[s]\nk=trouvé\n");
  // Sparse: a reader that took it whole would allocate 8 GiB.
  std::filesystem::resize_file(path, std::uintmax_t{8} << 30);
  posix::PosixFileSystem files;
  EXPECT_EQ(ReadLng(files, path, "s", "k", "dflt"), "dflt");
}

}  // namespace
}  // namespace vantorix::test
