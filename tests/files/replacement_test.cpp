// What a replaced output leaves: the target replaced whole or not at all, links kept and their
// targets replaced, the permissions of a new or an old file, no temporary after any end, and
// the temporaries of a killed run removed by the next run that writes there.

#include "files/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "files/file_names.h"
#include "files/leftovers.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchFolder;

// The path is opened through links, so for a link this is the text of the file it leads to. A file
// that is missing gives an empty string, the same as an empty file.
std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mask drops the file type and keeps the permission bits with set-user, set-group and sticky.
// Links are followed, and 0 stands for a path that cannot be looked up.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Hidden entries are listed too, which matters because the temporaries have names that start with
// a dot. The listing does not go into subfolders.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A short write counts as a failure. ok() is tested first so that the descriptor of a replacement
// that did not open is not used.
bool WriteAll(Replacement& file, const std::string& text) {
  return file.ok() && ::write(file.fd(), text.data(), text.size()) ==
                          static_cast<ssize_t>(text.size());
}

// The umask of the test, set for its length: a new file must come out 0666 less it.
class WithUmask {
 public:
  // umask() returns the mask it replaces, which is kept for the destructor. The mask belongs to
  // the whole process, so a test that did not put it back would change the modes seen by later
  // ones.
  explicit WithUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~WithUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

// The id of a process that has ended.
long EndedProcess() {
  // The child leaves by _exit, which runs no exit handlers and does not write out buffers copied
  // from the test.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  // The child must be waited for: until then it stays in the process table as a zombie, and a
  // check for a living process would still find its id.
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// How the target's name is set up before it is replaced.
enum class Setup { kNothing, kFile, kLinkToFile, kLinkToMissingFile, kLinkToLink, kRelativeLink };

// The name becomes part of the test's name, where gtest takes letters, digits and underscores.
struct LinkCase {
  const char* name;
  Setup setup;
};

class LinkRule : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRule, TheLinkStaysAndTheFileItLeadsToIsReplaced) {
  ScratchFolder folder;
  const fs::path named = folder.path() / "out.txt";
  const fs::path real = folder.path() / "data" / "real.txt";
  // The data folder is made in the cases without a link as well, so that the last check can count
  // its files and find none.
  fs::create_directories(real.parent_path());
  switch (GetParam().setup) {
    case Setup::kNothing: break;
    case Setup::kFile: folder.Write("out.txt", "old"); break;
    case Setup::kLinkToFile:
      folder.Write("data/real.txt", "old");
      fs::create_symlink(real, named);
      break;
    // The link leads to a file that does not exist. The replacement must create that file in data,
    // not put a plain file where the link is.
    case Setup::kLinkToMissingFile: fs::create_symlink(real, named); break;
    case Setup::kLinkToLink:
      folder.Write("data/real.txt", "old");
      fs::create_symlink(real, folder.path() / "middle.txt");
      // A relative link is resolved from the folder that holds it, not from the working folder.
      // Here out.txt leads to middle.txt beside it and from there to data/real.txt.
      fs::create_symlink("middle.txt", named);
      break;
    case Setup::kRelativeLink:
      folder.Write("data/real.txt", "old");
      fs::create_symlink("data/real.txt", named);
      break;
  }
  // The names are taken before the replacement exists, so a temporary left in this folder shows up
  // as a difference afterwards.
  const std::set<std::string> before = Names(folder.path());
  Replacement file(named.string());
  ASSERT_TRUE(WriteAll(file, "new"));
  ASSERT_EQ(file.Commit(), 0);

  const bool link = GetParam().setup != Setup::kNothing && GetParam().setup != Setup::kFile;
  // is_symlink looks at the name itself, while Content follows it. Both are needed: a link
  // overwritten by a plain file would still have the new text.
  EXPECT_EQ(fs::is_symlink(named), link);
  EXPECT_EQ(Content(named), "new");
  if (link) {
    EXPECT_EQ(Content(real), "new");
  }
  // For a new file the insert adds the one name that may appear; in the other cases out.txt is
  // already in the set and nothing changes.
  std::set<std::string> expected = before;
  expected.insert("out.txt");
  EXPECT_EQ(Names(folder.path()), expected) << "nothing but the target is left beside it";
  // A temporary may also be made beside the real file, so that folder is checked too: just
  // real.txt behind a link, and nothing otherwise.
  EXPECT_EQ(Names(real.parent_path()).size(), link ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LinkRule,
    ::testing::Values(LinkCase{"NewFile", Setup::kNothing}, LinkCase{"OldFile", Setup::kFile},
                      LinkCase{"LinkToAFile", Setup::kLinkToFile},
                      LinkCase{"LinkToAFileNotMadeYet", Setup::kLinkToMissingFile},
                      LinkCase{"LinkToALink", Setup::kLinkToLink},
                      LinkCase{"RelativeLink", Setup::kRelativeLink}),
    [](const auto& info) { return std::string(info.param.name); });

// For a new file the result is 0666 with the umask's bits taken out: 027 gives 0640. For an old
// file the umask plays no part: 0664 stays 0664 under 077.
struct ModeCase {
  const char* name;
  mode_t umask;
  int oldMode;  // -1: no old file
  mode_t expected;
};

class ModeRule : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeRule, ANewFileTakesTheUmaskAndAnOldFileKeepsItsMode) {
  ScratchFolder folder;
  const WithUmask mask(GetParam().umask);
  const fs::path target = folder.path() / "out.txt";
  // The old file gets its mode by chmod after it is written, because chmod sets the bits as given
  // and is not cut down by the umask.
  if (GetParam().oldMode >= 0) {
    folder.Write("out.txt", "old");
    ::chmod(target.c_str(), static_cast<mode_t>(GetParam().oldMode));
  }
  Replacement file(target.string());
  ASSERT_TRUE(WriteAll(file, "new"));
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_EQ(ModeOf(target), GetParam().expected);
  EXPECT_EQ(Content(target), "new");
  // The umask can be read just by setting it, so it is set to the value it should have and the
  // returned old value is compared. Code that changes it to learn it and does not put it back is
  // caught here.
  EXPECT_EQ(::umask(GetParam().umask), GetParam().umask) << "the umask is as the test set it";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRule,
    ::testing::Values(ModeCase{"New022", 022, -1, 0644}, ModeCase{"New027", 027, -1, 0640},
                      ModeCase{"New000", 0, -1, 0666}, ModeCase{"New077", 077, -1, 0600},
                      ModeCase{"Old0600", 022, 0600, 0600}, ModeCase{"Old0664", 077, 0664, 0664},
                      // A read-only file is replaced all the same, and stays read-only.
                      ModeCase{"OldReadOnly", 022, 0444, 0444}),
    [](const auto& info) { return std::string(info.param.name); });

// How a replacement ends without putting its file in place.
enum class End { kDiscard, kDestroy, kFail, kWriteRefused };

struct EndCase {
  const char* name;
  End end;
};

class FailedReplacement : public ::testing::TestWithParam<EndCase> {};

TEST_P(FailedReplacement, LeavesTheOldFileAndNoTemporary) {
  ScratchFolder folder;
  const fs::path target = folder.path() / "out.txt";
  folder.Write("out.txt", "old");
  {
    // The replacement lives in a block of its own so that its destructor has run before the checks
    // after it. Those checks would otherwise not cover what the destructor clears away.
    Replacement file(target.string());
    ASSERT_TRUE(WriteAll(file, "half"));
    switch (GetParam().end) {
      case End::kDiscard: file.Discard(); break;
      // Nothing is called here: leaving the block without a commit must do the same as Discard.
      case End::kDestroy: break;
      case End::kFail:
        // Fail records an error that the caller met, such as a full disk. Commit then returns that
        // error and leaves the target as it was.
        file.Fail(ENOSPC);
        EXPECT_EQ(file.Commit(), ENOSPC);
        break;
      case End::kWriteRefused:
        // The two steps are called one by one here. The second must still return the first error
        // and not put the half-written file in place.
        file.Fail(EIO);
        EXPECT_EQ(file.Finish(), EIO);
        EXPECT_EQ(file.PutInPlace(), EIO);
        break;
    }
    // The old text is also checked while the replacement is alive, so the target is untouched
    // during the writing and not merely restored at the end.
    EXPECT_EQ(Content(target), "old");
  }
  EXPECT_EQ(Content(target), "old");
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"out.txt"});
}

INSTANTIATE_TEST_SUITE_P(Ends, FailedReplacement,
                         ::testing::Values(EndCase{"Discarded", End::kDiscard},
                                           EndCase{"Destroyed", End::kDestroy},
                                           EndCase{"Failed", End::kFail},
                                           EndCase{"StepsAfterAFailure", End::kWriteRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  std::string target;  // in the scratch folder
  int error;
};

class UnusableName : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnusableName, IsTheSystemsErrorAndMakesNothing) {
  ScratchFolder folder;
  fs::create_directories(folder.path() / "a folder");
  // An empty name is passed on as it is; joined to the scratch folder it would no longer be empty,
  // and the case would test something else.
  const std::string target =
      GetParam().target.empty() ? std::string() : folder.File(GetParam().target);
  Replacement file(target);
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.error(), GetParam().error);
  // Commit on a replacement that did not open gives the same error again, so a caller that checks
  // at the end alone still learns the cause.
  EXPECT_EQ(file.Commit(), GetParam().error);
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"a folder"});
}

// "out.txt/" is refused as a folder although nothing of that name exists, since the slash at the
// end asks for a folder and this is a file replacement.
INSTANTIATE_TEST_SUITE_P(
    Names, UnusableName,
    ::testing::Values(NameCase{"Empty", "", ENOENT},
                      NameCase{"MissingFolder", "no such folder/out.txt", ENOENT},
                      NameCase{"AFolder", "a folder", EISDIR},
                      NameCase{"EndsInASlash", "out.txt/", EISDIR}),
    [](const auto& info) { return std::string(info.param.name); });

// Putting a new file in place of /dev/null would turn the device into a plain file for the whole
// system, so the bytes go to the device itself.
TEST(InPlace, ADeviceIsWrittenItselfAndStaysADevice) {
  Replacement file("/dev/null");
  ASSERT_TRUE(WriteAll(file, "new"));
  EXPECT_TRUE(file.inPlace());
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(InPlace, APipeThatNobodyReadsIsAnErrorNotAWait) {
  ScratchFolder folder;
  const fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Replacement file(pipe.string());
  EXPECT_FALSE(file.ok());
  // ENXIO is what a non-blocking open for writing gives when a pipe has no reader. A blocking open
  // would hold the test here until one came.
  EXPECT_EQ(file.error(), ENXIO);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(InPlace, APipeThatIsReadIsWrittenItself) {
  ScratchFolder folder;
  const fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The reader is opened first, as the replacement needs one. O_NONBLOCK lets this open return at
  // once although nobody writes yet.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Replacement file(pipe.string());
  ASSERT_TRUE(WriteAll(file, "new"));
  EXPECT_EQ(file.Commit(), 0);
  // The buffer is zeroed and longer than the three bytes read, so the text ends in a null when it
  // is made into a string.
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 3);
  EXPECT_EQ(std::string(got), "new");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Mode 0750 differs from the 0755 that a new folder gets under umask 022, so the check of the mode
// shows that the old one was carried over.
TEST(FolderReplacement, AnOldFolderIsSwappedWholeAndKeepsItsModeBehindItsLink) {
  ScratchFolder folder;
  const WithUmask mask(022);
  folder.Write("data/tables/old.csv", "old");
  ::chmod(folder.File("data/tables").c_str(), 0750);
  fs::create_symlink(folder.path() / "data" / "tables", folder.path() / "csv");
  Replacement tables(folder.File("csv"), ReplacementKind::kFolder);
  ASSERT_TRUE(tables.ok());
  // path() is the folder to fill, not the final one. The unnamed stream is closed at the end of
  // the statement, so the file is complete before Commit.
  std::ofstream(fs::path(tables.path()) / "new.csv") << "new";
  ASSERT_EQ(tables.Commit(), 0);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "csv"));
  // old.csv is gone: the new folder takes the place of the old one and is not merged into it.
  EXPECT_EQ(Names(folder.path() / "data" / "tables"), std::set<std::string>{"new.csv"});
  EXPECT_EQ(ModeOf(folder.path() / "data" / "tables"), 0750u);
  EXPECT_EQ(Names(folder.path() / "data"), std::set<std::string>{"tables"});
}

TEST(FolderReplacement, ANewFolderTakesTheUmaskAndADiscardedOneGoesWithItsFiles) {
  ScratchFolder folder;
  const WithUmask mask(027);
  {
    Replacement discarded(folder.File("csv"), ReplacementKind::kFolder);
    std::ofstream(fs::path(discarded.path()) / "stand.csv") << "half";
  }
  // The discarded folder held a file, so its removal has to take the content along; an rmdir alone
  // would fail.
  EXPECT_TRUE(Names(folder.path()).empty());
  // For a folder the slash at the end is accepted, unlike in the file case "EndsInASlash".
  Replacement tables(folder.File("csv/"), ReplacementKind::kFolder);
  std::ofstream(fs::path(tables.path()) / "stand.csv") << "new";
  ASSERT_EQ(tables.Commit(), 0);
  // A folder starts from 0777 and a file from 0666; less 027 that is 0750 and 0640.
  EXPECT_EQ(ModeOf(folder.path() / "csv"), 0750u);
  EXPECT_EQ(ModeOf(folder.path() / "csv" / "stand.csv"), 0640u);
}

TEST(TemporaryNames, AreOfOneShapeAndKnownForTheirTarget) {
  const std::string temporary = TemporaryName("/some/folder/year10.txt");
  EXPECT_EQ(FolderOf(temporary), "/some/folder");
  long writer = 0;
  // The check hands back the writer's process id through its last argument, which is how a later
  // run can tell whether that writer has ended.
  EXPECT_TRUE(IsTemporaryName(NameOf(temporary), "year10.txt", writer));
  EXPECT_EQ(writer, ::getpid());
  EXPECT_FALSE(IsTemporaryName(NameOf(temporary), "year21.txt", writer));
  // A second call for the same target gives another name, so two replacements in one process do
  // not share a temporary.
  EXPECT_NE(TemporaryName("/some/folder/year10.txt"), temporary);
  // A name too long for a suffix is cut in its temporary name, and still known by it.
  const std::string longName(250, 'n');
  // File names end at 255 bytes on common file systems. A dot and 250 letters leave 4 bytes, too
  // few for the tag, process id and ending, so the target's part must be cut.
  const std::string longTemporary = NameOf(TemporaryName("/f/" + longName));
  EXPECT_LE(longTemporary.size(), 255u);
  EXPECT_TRUE(IsTemporaryName(longTemporary, longName, writer));
}

// The two results differ for the temporary of another target: a replacement of stand.xlsx leaves
// it, while a sweep of the whole folder takes it once its writer has ended.
struct LeftoverCase {
  const char* name;
  std::string entry;  // with PID for the process
  bool ended;         // the process has ended
  bool removedForTarget;  // by a replacement of "stand.xlsx"
  bool removedForFolder;  // by a run that writes every file of the folder
};

class KilledRunLeftovers : public ::testing::TestWithParam<LeftoverCase> {};

std::string WithProcess(std::string entry, long process) {
  // The entry must contain PID, as replace throws when find gives no position.
  entry.replace(entry.find("PID"), 3, std::to_string(process));
  return entry;
}

TEST_P(KilledRunLeftovers, AreRemovedByTheNextRunThatWritesThere) {
  const LeftoverCase& c = GetParam();
  for (const bool wholeFolder : {false, true}) {
    ScratchFolder folder;
    // The parent process is still running and is not the test itself, so its id stands for another
    // run that is busy writing.
    const std::string entry = WithProcess(c.entry, c.ended ? EndedProcess() : ::getppid());
    folder.Write(entry, "half");
    if (wholeFolder) {
      RemoveLeftovers(folder.path().string());
    } else {
      Replacement file(folder.File("stand.xlsx"));
      ASSERT_TRUE(WriteAll(file, "new"));
      ASSERT_EQ(file.Commit(), 0);
    }
    // The flags say what is removed and the check asks what exists, hence the negation. Entries
    // that must stay are tested in the same way as those that must go.
    EXPECT_EQ(fs::exists(folder.path() / entry),
              !(wholeFolder ? c.removedForFolder : c.removedForTarget))
        << entry << (wholeFolder ? " in a folder sweep" : " beside a replaced target");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, KilledRunLeftovers,
    ::testing::Values(
        LeftoverCase{"OfTheTarget", ".stand.xlsx.grove-PID-7.tmp", true, true, true},
        LeftoverCase{"ItsJournal", ".stand.xlsx.grove-PID-7.tmp-journal", true, true, true},
        LeftoverCase{"AUsersFileOfTheShapeOfAnEarlierVersion", ".stand.xlsx.PID-3.part", true,
                     false, false},
        LeftoverCase{"AUsersFileWithTheProgramsTagAlone", ".stand.xlsx.grove-PID-7.part", true,
                     false, false},
        LeftoverCase{"OfARunStillWriting", ".stand.xlsx.grove-PID-7.tmp", false, false, false},
        LeftoverCase{"OfAnotherTarget", ".other.xlsx.grove-PID-1.tmp", true, false, true},
        LeftoverCase{"NotATemporary", ".stand.xlsx.grove-PID-x.tmp", true, false, false},
        LeftoverCase{"AUsersHiddenFile", ".stand.xlsx.PID.part", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KilledRunLeftovers, AUsersHiddenFolderOfASimilarShapeIsKept) {
  ScratchFolder folder;
  const std::string entry = WithProcess(".photos.PID-7.part", EndedProcess());
  // The name has a dot, the target and a process that has ended, but not the program's tag. The
  // sweep and the replacement of "photos" both run, and the photo must outlast the two.
  folder.Write(entry + "/a.jpg", "a photo");
  RemoveLeftovers(folder.path().string());
  Replacement tables(folder.File("photos"), ReplacementKind::kFolder);
  ASSERT_EQ(tables.Commit(), 0);
  EXPECT_EQ(Content(folder.path() / entry / "a.jpg"), "a photo");
}

TEST(KilledRunLeftovers, AFolderLeftoverGoesWithItsFiles) {
  ScratchFolder folder;
  const std::string entry = WithProcess(".csv.grove-PID-2.tmp", EndedProcess());
  // Two files inside make sure that the leftover is removed with its content, which a call for
  // empty folders could not do.
  folder.Write(entry + "/stand.csv", "half");
  folder.Write(entry + "/result.csv", "half");
  Replacement tables(folder.File("csv"), ReplacementKind::kFolder);
  ASSERT_EQ(tables.Commit(), 0);
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"csv"});
}

}  // namespace
}  // namespace grove
