// A stand database that another program has open, has left its journal beside, shares with
// other names, or makes or changes while a run is on, is never replaced nor added to: the run
// says so, its file is left as it was, and the other program's changes are kept.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "stands/stand_list_job.h"
#include "tests/stands/database_reader.h"
#include "tests/stands/test_folder.h"

extern char** environ;

namespace grove {
namespace {

namespace fs = std::filesystem;

const std::string kStandList = GROVE_SOURCE_DIR "/examples/stands/stands.csv";

// Another program with the database open: the sqlite3 shell, which runs `sql` on it and then
// holds the connection until it is let go, when it closes it, or is killed with it open.
class OtherProgram {
 public:
  OtherProgram(const std::string& path, const std::string& sql) {
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    std::string program = "sqlite3", database = path;
    char* argv[] = {program.data(), database.data(), nullptr};
    const bool started =
        posix_spawnp(&child_, "sqlite3", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    if (!started) {
      child_ = -1;
      ::close(output[0]);
      return;
    }
    // The shell says "ready" once it has run the statements; the connection stays open.
    const std::string script = sql + "\n.print ready\n";
    std::string said;
    char part[256];
    ssize_t got = 0;
    if (::write(input_, script.data(), script.size()) == static_cast<ssize_t>(script.size())) {
      while (said.find("ready\n") == std::string::npos &&
             (got = ::read(output[0], part, sizeof part)) > 0)
        said.append(part, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    ok_ = said.find("ready\n") != std::string::npos;
  }
  ~OtherProgram() { End(true); }
  bool ok() const { return ok_; }
  // Ends the program: with its connection closed, or killed with it open.
  void End(bool close) {
    if (child_ <= 0) return;
    if (close) {
      const std::string quit = ".quit\n";
      (void)!::write(input_, quit.data(), quit.size());
    } else {
      ::kill(child_, SIGKILL);
    }
    ::close(input_);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int input_ = -1;
  bool ok_ = false;
};

StandListJob JobInto(const std::string& database, bool append) {
  StandListJob job;
  job.standList = kStandList;
  job.database = database;
  job.append = append;
  job.commandLine = "a test";
  return job;
}

long long Count(const std::string& database, const std::string& sql) {
  DatabaseReader db(database);
  return std::stoll(db.Rows(sql)[0][0]);
}

bool HasTemporaries(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".grove-") != std::string::npos) return true;
  return false;
}

// How the database is in use when the run starts.
struct InUseCase {
  const char* name;
  const char* otherSql;  // run by the other program, which then holds the connection
  bool otherKilled;      // the other program ended without closing: its journal stays
  bool hardLink;         // the file has a second name in another folder
  const char* said;
};

const InUseCase kInUseCases[] = {
    {"OpenInWalModeWithChangesInItsLog",
     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
     "UPDATE run SET command_line = 'changed by another program';",
     false, false, "-wal lies beside it"},
    {"LogLeftByAProgramThatDied",
     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
     "UPDATE run SET command_line = 'changed by another program';",
     true, false, "-wal lies beside it"},
    {"ReadByAnotherProgram",
     "BEGIN; SELECT count(*) FROM stand;", false, false,
     "another program is reading or writing the database"},
    {"AHardLinkInAnotherFolder", "", false, true, "names (hard links)"},
};

void PrintTo(const InUseCase& test, std::ostream* out) { *out << test.name; }

class DatabaseInUse
    : public ::testing::TestWithParam<std::tuple<InUseCase, bool /* append */>> {};

TEST_P(DatabaseInUse, IsLeftAsItIsAndTheRunSaysWhy) {
  const auto& [test, append] = GetParam();
  const TestFolder folder;
  const std::string database = folder / "stands.sqlite";
  ASSERT_EQ(RunStandListJob(JobInto(database, false), {}).end, StandListJobEnd::kCompleted);
  std::optional<OtherProgram> other;
  if (*test.otherSql) {
    other.emplace(database, test.otherSql);
    ASSERT_TRUE(other->ok());
    if (test.otherKilled) other->End(false);
  }
  if (test.hardLink) {
    fs::create_directories(folder / "elsewhere");
    fs::create_hard_link(database, folder / "elsewhere/stands.sqlite");
  }

  const StandListJobOutcome outcome = RunStandListJob(JobInto(database, append), {});
  EXPECT_EQ(outcome.end, StandListJobEnd::kNotWritten);
  EXPECT_NE(outcome.error.find(test.said), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("it is left as it is"), std::string::npos) << outcome.error;
  EXPECT_FALSE(HasTemporaries(folder.path()));
  if (other) other->End(true);
  // The database is the first run's, with the other program's change folded in.
  DatabaseReader db(database);
  EXPECT_EQ(db.Rows("PRAGMA integrity_check")[0][0], "ok");
  EXPECT_EQ(Count(database, "SELECT count(*) FROM run"), 1);
  if (*test.otherSql && std::string(test.otherSql).find("UPDATE") != std::string::npos) {
    EXPECT_EQ(db.Rows("SELECT command_line FROM run")[0][0], "changed by another program");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Uses, DatabaseInUse, ::testing::Combine(::testing::ValuesIn(kInUseCases), ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_Append" : "_Replace");
    });

// What another program does to the target while the run reads and computes its stands.
struct DuringRunCase {
  const char* name;
  bool earlierRun;  // the target holds a stand database when the run starts
  bool append;
  const char* otherSql;  // run on the target at the first stand written, then closed
  bool otherHolds;       // the other program still holds the connection when the run ends
  const char* said;
  long long runsAfter;   // in the target after the run
};

const DuringRunCase kDuringRunCases[] = {
    {"AForeignDatabaseMadeAtTheTarget", false, false,
     "CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('Ann');", false,
     "another program made or changed it during the run", -1},
    {"TheEarlierDatabaseChanged", true, true,
     "UPDATE run SET command_line = 'changed by another program';", false,
     "another program made or changed it during the run", 1},
    {"TheEarlierDatabaseOpenedForReading", true, false, "BEGIN; SELECT count(*) FROM run;", true,
     "another program is reading or writing the database", 1},
};

class DatabaseDuringTheRun : public ::testing::TestWithParam<DuringRunCase> {};

TEST_P(DatabaseDuringTheRun, IsNotReplaced) {
  const DuringRunCase& test = GetParam();
  const TestFolder folder;
  const std::string database = folder / "stands.sqlite";
  if (test.earlierRun) {
    ASSERT_EQ(RunStandListJob(JobInto(database, false), {}).end, StandListJobEnd::kCompleted);
  }
  std::optional<OtherProgram> other;
  StandListJobCalls calls;
  calls.progress = [&](const StandRunProgress&) {
    if (other) return;
    other.emplace(database, test.otherSql);
    if (!test.otherHolds) other->End(true);
  };
  const StandListJobOutcome outcome = RunStandListJob(JobInto(database, test.append), calls);
  ASSERT_TRUE(other && other->ok());
  other->End(true);
  EXPECT_EQ(outcome.end, StandListJobEnd::kNotWritten);
  EXPECT_NE(outcome.error.find(test.said), std::string::npos) << outcome.error;
  EXPECT_FALSE(HasTemporaries(folder.path()));
  if (test.runsAfter < 0) {
    EXPECT_EQ(Count(database, "SELECT count(*) FROM customers"), 1);
  } else {
    EXPECT_EQ(Count(database, "SELECT count(*) FROM run"), test.runsAfter);
  }
}

void PrintTo(const DuringRunCase& test, std::ostream* out) { *out << test.name; }

INSTANTIATE_TEST_SUITE_P(Changes, DatabaseDuringTheRun, ::testing::ValuesIn(kDuringRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A database that a user switched to WAL mode, and closed, is in use by nobody: it is added to
// and replaced as any other, and reading it leaves nothing beside it.
TEST(DatabaseNotInUse, ADatabaseInWalModeClosedByItsProgramIsUsed) {
  for (const bool append : {true, false}) {
    SCOPED_TRACE(append ? "append" : "replace");
    const TestFolder folder;
    const std::string database = folder / "stands.sqlite";
    ASSERT_EQ(RunStandListJob(JobInto(database, false), {}).end, StandListJobEnd::kCompleted);
    OtherProgram(database, "PRAGMA journal_mode = WAL;").End(true);
    ASSERT_FALSE(fs::exists(database + "-wal"));
    const StandListJobOutcome outcome = RunStandListJob(JobInto(database, append), {});
    EXPECT_EQ(outcome.end, StandListJobEnd::kCompleted) << outcome.error;
    EXPECT_EQ(Count(database, "SELECT count(*) FROM run"), append ? 2 : 1);
    EXPECT_FALSE(fs::exists(database + "-wal"));
    EXPECT_FALSE(fs::exists(database + "-shm"));
  }
}

// The CSV folder is put in place before the database: a folder that cannot be put in place
// leaves the database as it was, and running again adds the run once.
TEST(OutputsInPlace, ACsvFolderThatCannotBePutInPlaceLeavesTheDatabaseAsItWas) {
  const TestFolder folder;
  const std::string database = folder / "stands.sqlite";
  StandListJob job = JobInto(database, true);
  job.csvFolder = folder / "csv";
  ASSERT_EQ(RunStandListJob(job, {}).end, StandListJobEnd::kCompleted);
  // Another program changes the CSV folder while the second run computes its stands.
  StandListJobCalls calls;
  bool changed = false;
  calls.progress = [&](const StandRunProgress&) {
    if (!changed) folder.Write("csv/result.csv", "edited by hand\n");
    changed = true;
  };
  const StandListJobOutcome outcome = RunStandListJob(job, calls);
  EXPECT_EQ(outcome.end, StandListJobEnd::kNotWritten);
  EXPECT_NE(outcome.error.find("csv: another program made or changed it during the run"),
            std::string::npos)
      << outcome.error;
  EXPECT_NE(outcome.error.find(database + " is left as it was"), std::string::npos)
      << outcome.error;
  EXPECT_EQ(Count(database, "SELECT count(*) FROM run"), 1);
  EXPECT_FALSE(HasTemporaries(folder.path()));
  // Run again: the run is added once, and the CSV folder holds it.
  ASSERT_EQ(RunStandListJob(job, {}).end, StandListJobEnd::kCompleted);
  EXPECT_EQ(Count(database, "SELECT count(*) FROM run"), 2);
  std::ifstream runs(folder / "csv/run.csv");
  std::string header, row;
  std::getline(runs, header);
  std::getline(runs, row);
  EXPECT_EQ(row.substr(0, 2), "2,");
}

}  // namespace
}  // namespace grove
