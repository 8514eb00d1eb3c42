// Reading FIA tables: both forms of the DataMart, file names in any case and with a state's
// prefix, and the messages for tables, columns, keys and values that do not read.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fia/fia_stands.h"
#include "fia/fia_tables.h"
#include "fia_fixtures.h"

namespace grove {
namespace {

using testing::CopyTables;
using testing::EditTable;
using testing::FiaScratch;
using testing::kRhodeIsland;

// The tables read through `open`, or only the error of a source that does not open.
FiaTables ReadWith(std::unique_ptr<FiaSource> (*open)(const std::string&, std::string&),
                   const std::string& path) {
  // An open that fails returns null and leaves its reason in `error`. Putting that reason into
  // otherwise empty tables lets a test look at `tables.error` whether the opening or the reading
  // went wrong.
  std::string error;
  std::unique_ptr<FiaSource> source = open(path, error);
  if (!source) {
    FiaTables failed;
    failed.error = error;
    return failed;
  }
  return ReadFiaTables(*source);
}

// Both openers have the same signature, so the two forms of the DataMart differ in these tests by
// the function pointer alone.
FiaTables ReadFolder(const std::string& folder) { return ReadWith(OpenFiaFolder, folder); }
FiaTables ReadDatabase(const std::string& path) { return ReadWith(OpenFiaDatabase, path); }

TEST(FiaTables, ReadsEveryRowOfTheRhodeIslandTables) {
  const FiaTables tables = ReadFolder(kRhodeIsland.string());
  ASSERT_TRUE(tables.ok()) << tables.error;
  EXPECT_EQ(tables.plots.size(), 450u);
  EXPECT_EQ(tables.conditions.size(), 577u);
  EXPECT_EQ(tables.trees.size(), 6968u);
  EXPECT_EQ(tables.seedlings.size(), 479u);
  // CN keys of 15 digits survive whole.
  EXPECT_EQ(tables.plots[0].cn, 145006141010661);
  // The key is far above 2147483647, so a 32-bit integer could not hold it. The edits in
  // kBadInputs start from this same plot.
  EXPECT_EQ(tables.conditions[0].pltCn, 14527734020004);
}

TEST(FiaTables, FileNamesInAnyCaseAndWithAStatePrefix) {
  FiaScratch scratch;
  CopyTables(scratch.path() / "prefixed", "RI_");
  CopyTables(scratch.path() / "lower", "");
  // The second folder starts as a plain copy and has its names lowered one at a time, TREE.csv to
  // tree.csv, so the reader must match a table without regard to case.
  for (const char* table : testing::kFiaTables) {
    std::string lower = std::string(table) + ".csv";
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    std::filesystem::rename(scratch.path() / "lower" / (std::string(table) + ".csv"),
                            scratch.path() / "lower" / lower);
  }
  // Tables of other names that start like ours are not read.
  testing::WriteText(scratch.path() / "prefixed" / "RI_TREE_GRM_COMPONENT.csv", "junk\n");
  // "junk" holds none of the needed columns. A reader that matched on the start of a name would
  // take these for TREE and PLOT, and the ok() check below would fail.
  testing::WriteText(scratch.path() / "prefixed" / "PLOTGEOM.csv", "junk\n");
  for (const char* folder : {"prefixed", "lower"}) {
    const FiaTables tables = ReadFolder(scratch.File(folder));
    ASSERT_TRUE(tables.ok()) << folder << ": " << tables.error;
    EXPECT_EQ(tables.trees.size(), 6968u) << folder;
  }
}

TEST(FiaTables, CsvWithByteOrderMarkLineEndsAndQuotedFields) {
  FiaScratch scratch;
  // The byte order mark is a literal of its own because a hex escape takes in as many hex digits
  // as follow: joined to "CN", the C would become part of \xBF. The rows then hold a comma and a
  // line end inside quotes, an empty line, doubled quotes, a quoted number and an empty last
  // field.
  testing::WriteText(scratch.path() / "PLOT.csv",
                     "\xEF\xBB\xBF" "CN,NOTES,STATECD,COUNTYCD,PLOT,INVYR,LAT,LON\r\n"
                     "7,\"a note, with a comma\r\nand a line end\",44,1,5,2015,41.5,-71.5\r\n"
                     "\r\n"
                     "8,\"\"\"quoted\"\"\",44,1,6,2015,\"41.25\",\r\n");
  testing::WriteText(scratch.path() / "COND.csv",
                     "CN,PLT_CN,CONDID,COND_STATUS_CD,CONDPROP_UNADJ,FORTYPCD,OWNGRPCD,STDAGE,"
                     "SICOND,SIBASE,SISP\n70,7,1,1,1,503,40,60,65,50,802\n");
  // A header in lower case with no rows under it is a valid empty table. It also has no CN column,
  // so the check for repeated trees has to do without one.
  testing::WriteText(scratch.path() / "TREE.csv",
                     "plt_cn,condid,subp,tree,statuscd,spcd,dia,tpa_unadj\n");
  // The seedling row points at plot 7, condition 1, which the PLOT and COND texts above must hold,
  // since a row without its plot or condition stops the reading.
  testing::WriteText(scratch.path() / "SEEDLING.csv",
                     "PLT_CN,CONDID,SUBP,SPCD,TREECOUNT_CALC,TPA_UNADJ\n7,1,2,833,1,74.965282\n");
  const FiaTables tables = ReadFolder(scratch.path().string());
  ASSERT_TRUE(tables.ok()) << tables.error;
  // Two plots means that the line end inside the quoted note did not split the first row and that
  // the empty line did not count as a row.
  ASSERT_EQ(tables.plots.size(), 2u);
  EXPECT_EQ(tables.plots[0].lon, -71.5);
  EXPECT_EQ(tables.plots[1].plot, 6);
  EXPECT_EQ(tables.plots[1].lat, 41.25);
  // An empty field reads as no value rather than 0, which would be a real longitude.
  EXPECT_FALSE(tables.plots[1].lon.has_value());
  ASSERT_EQ(tables.seedlings.size(), 1u);
  EXPECT_EQ(tables.seedlings[0].tpa, 74.965282);
}

// The database is made from the same fixture files, so a difference between the two lists of
// stands comes from the way a source is read. Doubles are compared exactly: both ways must arrive
// at the same bits, not merely close ones.
TEST(FiaTables, TheDatabaseGivesTheSameStandsAsTheFiles) {
  FiaScratch scratch;
  testing::WriteTablesAsDatabase(kRhodeIsland, scratch.File("FIADB_RI.db"));
  const FiaTables fromFiles = ReadFolder(kRhodeIsland.string());
  const FiaTables fromDatabase = ReadDatabase(scratch.File("FIADB_RI.db"));
  ASSERT_TRUE(fromDatabase.ok()) << fromDatabase.error;
  const std::vector<FiaStand> files = BuildFiaStands(fromFiles, {});
  const std::vector<FiaStand> database = BuildFiaStands(fromDatabase, {});
  // The sizes are asserted, not just expected, because the loop indexes both lists by the same i;
  // a shorter second list would be read past its end. The record counts below are asserted for the
  // same reason.
  ASSERT_EQ(files.size(), database.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].id, database[i].id);
    EXPECT_EQ(files[i].attributes, database[i].attributes) << files[i].id;
    EXPECT_EQ(files[i].error, database[i].error);
    ASSERT_EQ(files[i].trees.records.size(), database[i].trees.records.size());
    for (std::size_t r = 0; r < files[i].trees.records.size(); ++r) {
      EXPECT_EQ(files[i].trees.records[r].dbh, database[i].trees.records[r].dbh);
    }
    EXPECT_EQ(files[i].trees.expansions, database[i].trees.expansions) << files[i].id;
    EXPECT_EQ(files[i].repro.records.size(), database[i].repro.records.size());
  }
}

struct BadInput {
  const char* name;
  const char* table;  // the file changed
  // The text carries enough neighbouring fields to pick out the row meant; a bare "1," would fit
  // many places in the table.
  const char* from;
  const char* to;
  const char* message;  // the whole read fails with a message holding this
};

// TREE line 2 is the first tree of plot 14527734020004, condition 1.
const BadInput kBadInputs[] = {
    {"missing column", "TREE", "TPA_UNADJ\n", "TPA\n", "TREE.csv: no column TPA_UNADJ in the header row"},
    {"tree of no plot", "TREE", "251773986489998,14527734020004,", "251773986489998,99,",
     "TREE.csv line 2, column PLT_CN: no plot in PLOT with this CN"},
    {"tree of no condition", "TREE", "205823802010661,2013,44,9,201,1,2,1,",
     "205823802010661,2013,44,9,201,1,2,7,",
     "TREE.csv line 2, column CONDID: no condition in COND with this number on the plot"},
    {"condition of no plot", "COND", "251773971489998,14527734020004,", "251773971489998,7,",
     "COND.csv line 2, column PLT_CN: no plot in PLOT with this CN"},
    {"key not a number", "COND", "251773971489998,14527734020004,2013,44,9,201,1,",
     "251773971489998,14527734020004,2013,44,9,201,one,",
     "COND.csv line 2, column CONDID: \"one\" is not a number"},
    {"plot key not whole", "PLOT", "145006141010661,", "145006141010661.5,",
     "PLOT.csv line 2, column CN: \"145006141010661.5\" is not a whole number"},
    {"short row", "SEEDLING", ",1,1,,74.965282\n", ",1,1\n", "SEEDLING.csv line 2: 13 fields, where the header row names 15"},
    {"duplicate plot", "PLOT", "145006077010661,", "145006141010661,",
     "PLOT.csv line 3, column CN: a second plot with this CN"},
};

TEST(FiaTables, BadTablesStopTheReadingWithTheTableRowAndColumn) {
  for (const BadInput& bad : kBadInputs) {
    FiaScratch scratch;
    CopyTables(scratch.path());
    EditTable(scratch.path() / (std::string(bad.table) + ".csv"), bad.from, bad.to);
    const FiaTables tables = ReadFolder(scratch.path().string());
    // A read that went well has an empty error, in which the message is not found, so this line
    // also fails when the bad table is accepted.
    EXPECT_NE(tables.error.find(bad.message), std::string::npos)
        << bad.name << ": " << tables.error;
    // For the TREE and SEEDLING cases this shows that a late failure also clears the conditions,
    // so the caller is not handed tables read in part.
    EXPECT_TRUE(tables.conditions.empty()) << bad.name;
  }
}

TEST(FiaTables, AQuoteThatNeverClosesStopsAtTheFirstMegabyte) {
  FiaScratch scratch;
  CopyTables(scratch.path());
  std::string tree = testing::ReadText(scratch.path() / "TREE.csv");
  tree.insert(tree.find('\n') + 1, "\"");
  // This adds 3000 times 501 bytes, 1,503,000 in all, which takes the record past 1 MB whatever
  // the size of the table itself.
  for (int i = 0; i < 3000; ++i) tree += std::string(500, '7') + "\n";
  testing::WriteText(scratch.path() / "TREE.csv", tree);
  const FiaTables tables = ReadFolder(scratch.path().string());
  // The line named is the one where the record starts, not the one where the limit is reached,
  // since the stray quote is to be found at the start.
  EXPECT_NE(tables.error.find("TREE.csv line 2: a record longer than 1 MB"), std::string::npos)
      << tables.error;

  // A line too long, after good ones.
  tree = testing::ReadText(testing::RhodeIslandFile("TREE"));
  // 2 << 20 is 2,097,152 digits with no line end, set in front of the first tree. Here the length
  // comes from one line and no quote is involved.
  tree.insert(tree.find('\n') + 1, std::string(2 << 20, '7'));
  testing::WriteText(scratch.path() / "TREE.csv", tree);
  EXPECT_NE(ReadFolder(scratch.path().string()).error.find("TREE.csv line 2: a record longer"),
            std::string::npos);

  // With no line end at all, these 3 MB are the header itself, which has its own message because
  // there is no record to name yet.
  testing::WriteText(scratch.path() / "TREE.csv", std::string(3 << 20, 'x'));
  EXPECT_NE(ReadFolder(scratch.path().string()).error.find("the first line is longer than 1 MB"),
            std::string::npos);
}

// A row or a table given twice would count its trees twice.
struct Repeated {
  const char* name;
  // A plain function pointer is enough, as the lambdas in kRepeated capture nothing.
  void (*edit)(const std::filesystem::path& folder);
  const char* message;  // the whole read fails with a message holding this
};

// The table's line `line` once more at its end.
void RepeatLine(const std::filesystem::path& file, int line) {
  std::istringstream lines(testing::ReadText(file));
  std::string text;
  for (int i = 0; i < line; ++i) std::getline(lines, text);
  // Appending puts the copy on a line of its own as long as the file ends in a line end. The
  // unnamed stream closes at the end of this statement, so the row is on disk before the reading
  // starts.
  std::ofstream(file, std::ios::app) << text << "\n";
}

const Repeated kRepeated[] = {
    {"a second TREE file",
     [](const std::filesystem::path& folder) {
       // The message gives RI_TREE.csv before TREE.csv. A folder is listed in no set order, so the
       // reader must put the two names in order for this text to hold.
       std::filesystem::copy_file(folder / "TREE.csv", folder / "RI_TREE.csv");
     },
     ": two files hold the TREE table, RI_TREE.csv and TREE.csv"},
    {"a TREE row twice", [](const std::filesystem::path& folder) { RepeatLine(folder / "TREE.csv", 2); },
     "TREE.csv line 6970, column CN: a second tree with this CN (the first is line 2)"},
    {"a SEEDLING row twice",
     [](const std::filesystem::path& folder) { RepeatLine(folder / "SEEDLING.csv", 3); },
     "SEEDLING.csv line 481, column CN: a second seedling row with this CN (the first is line 3)"},
    {"a column name twice",
     [](const std::filesystem::path& folder) { EditTable(folder / "TREE.csv", ",HT,", ",dia,"); },
     "TREE.csv line 1, column 18: the column name DIA is also the name of column 15"},
};

TEST(FiaTables, ARowATableOrAColumnGivenTwiceIsRefused) {
  for (const Repeated& repeated : kRepeated) {
    FiaScratch scratch;
    CopyTables(scratch.path());
    repeated.edit(scratch.path());
    const FiaTables tables = ReadFolder(scratch.path().string());
    EXPECT_NE(tables.error.find(repeated.message), std::string::npos)
        << repeated.name << ": " << tables.error;
    EXPECT_TRUE(tables.trees.empty()) << repeated.name;
  }
}

TEST(FiaTables, ARowTwiceInTheDatabaseIsRefused) {
  FiaScratch scratch;
  testing::WriteTablesAsDatabase(kRhodeIsland, scratch.File("db.sqlite"));
  sqlite3* db = nullptr;
  sqlite3_open(scratch.File("db.sqlite").c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO SEEDLING SELECT * FROM SEEDLING WHERE rowid = 4",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The connection is closed before the reading so that the reader opens the file with no other
  // user.
  sqlite3_close(db);
  EXPECT_EQ(ReadDatabase(scratch.File("db.sqlite")).error,
            "SEEDLING in " + scratch.File("db.sqlite") +
                " row 480, column CN: a second seedling row with this CN (the first is row 4)");
}

// Values as a C conversion would take them, but not as the DataMart writes them, or not a
// share of a plot: the condition's stand fails, the others run.
struct BadValue {
  const char* table;
  const char* from;
  const char* to;
  const char* message;  // the error of stand 44-9-201-2013-1 holds this
};
// A C conversion would make 16 of "0x10", infinity of "inf", and overflow on "1e400", which is
// beyond the largest double of about 1.8e308. Among the shares, 1e-300 is refused although it is
// greater than 0, so a plain comparison with zero would not pass this table.
const BadValue kBadValues[] = {
    {"TREE", ",129,4,14,1,", ",129,4,0x10,1,", "TREE.csv line 2, column DIA: \"0x10\" is not a number"},
    {"TREE", ",129,4,14,1,", ",129,4,inf,1,", "TREE.csv line 2, column DIA: \"inf\" is not a number"},
    {"TREE", ",129,4,14,1,", ",129,4,1e400,1,", "TREE.csv line 2, column DIA: \"1e400\" is not a number"},
    {"COND", ",0.840823,0.834272,", ",1e-300,0.834272,",
     "the condition's share of the plot (CONDPROP_UNADJ) is 1e-300, not a share above 0 and at "
     "most 1"},
    {"COND", ",0.840823,0.834272,", ",1.5,0.834272,", "(CONDPROP_UNADJ) is 1.5, not a share"},
    {"COND", ",0.840823,0.834272,", ",0,0.834272,", "(CONDPROP_UNADJ) is 0, not a share"},
};

TEST(FiaTables, AValueNotWrittenAsADecimalNumberOrNotAShareFailsItsStand) {
  for (const BadValue& bad : kBadValues) {
    FiaScratch scratch;
    CopyTables(scratch.path());
    EditTable(scratch.path() / (std::string(bad.table) + ".csv"), bad.from, bad.to);
    const FiaTables tables = ReadFolder(scratch.path().string());
    // A bad value in a measured column must not stop the reading, unlike a bad key in kBadInputs;
    // it is carried along until the stand that needs it is built.
    ASSERT_TRUE(tables.ok()) << tables.error;
    int failed = 0;
    for (const FiaStand& stand : BuildFiaStands(tables, {})) {
      // The id joins state 44, county 9, plot 201, year 2013 and condition 1, the stand that the
      // edited rows belong to.
      if (stand.id != "44-9-201-2013-1") continue;
      ++failed;
      EXPECT_NE(stand.error.find(bad.message), std::string::npos) << bad.to << ": " << stand.error;
    }
    // Without this count the test would pass when the stand is left out of the list altogether,
    // since the loop would then check nothing.
    EXPECT_EQ(failed, 1) << bad.to;
  }
}

TEST(FiaTables, ALockedDatabaseIsWaitedForThenNamedLocked) {
  FiaScratch scratch;
  const std::string path = scratch.File("db.sqlite");
  testing::WriteTablesAsDatabase(kRhodeIsland, path);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // The exclusive transaction keeps the reader's own connection out, so the next call takes the
  // full five seconds of waiting before it returns.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(ReadDatabase(path).error, path + ": the database is locked by another program "
                                             "(waited 5 seconds); run again when it is done");
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // The same file reads well once the lock is gone, which shows that the lock was the one cause of
  // the error.
  EXPECT_TRUE(ReadDatabase(path).ok());
}

TEST(FiaTables, AMissingTableIsNamed) {
  FiaScratch scratch;
  CopyTables(scratch.path());
  std::filesystem::remove(scratch.path() / "SEEDLING.csv");
  const FiaTables tables = ReadFolder(scratch.path().string());
  EXPECT_NE(tables.error.find("no SEEDLING table"), std::string::npos) << tables.error;

  const FiaTables none = ReadFolder(scratch.File("no such folder"));
  EXPECT_NE(none.error.find("not a folder"), std::string::npos) << none.error;
}

TEST(FiaTables, ANonNumberInTheDatabaseFailsItsStandWithTheRow) {
  FiaScratch scratch;
  testing::WriteTablesAsDatabase(kRhodeIsland, scratch.File("db.sqlite"));
  sqlite3* db = nullptr;
  sqlite3_open(scratch.File("db.sqlite").c_str(), &db);
  // SQLite keeps text that is no number as text even in a numeric column, so 'big' reaches the
  // reader as it is written here.
  sqlite3_exec(db, "UPDATE TREE SET DIA = 'big' WHERE rowid = 2", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const FiaTables tables = ReadDatabase(scratch.File("db.sqlite"));
  ASSERT_TRUE(tables.ok()) << tables.error;
  FiaStandOptions options;
  // A default site index keeps stands whose tables give none from failing for that reason, so the
  // one failure counted below is the one made above.
  options.defaultSiteIndex = 60;
  int failed = 0;
  for (const FiaStand& stand : BuildFiaStands(tables, options)) {
    if (stand.ok()) continue;
    ++failed;
    EXPECT_EQ(stand.id, "44-9-201-2013-1");
    EXPECT_EQ(stand.error, "TREE in " + scratch.File("db.sqlite") +
                               " row 2, column DIA: \"big\" is not a number");
  }
  EXPECT_EQ(failed, 1);
}

TEST(FiaTables, TheDatabaseNamesAMissingTableOrColumn) {
  FiaScratch scratch;
  testing::WriteTablesAsDatabase(kRhodeIsland, scratch.File("db.sqlite"));
  sqlite3* db = nullptr;
  sqlite3_open(scratch.File("db.sqlite").c_str(), &db);
  // Both statements run in one call, the column first. With two faults in the database the message
  // expected is the one about TREE, so that table is checked before the lack of SEEDLING ends the
  // reading.
  sqlite3_exec(db, "ALTER TABLE TREE DROP COLUMN DIA; DROP TABLE SEEDLING", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  FiaTables tables = ReadDatabase(scratch.File("db.sqlite"));
  EXPECT_NE(tables.error.find("table TREE has no column DIA"), std::string::npos) << tables.error;

  // SQLite does not look at a file's content when it opens it; the text is found out at the first
  // query, so this error comes by another way than that of the absent file below.
  testing::WriteText(scratch.path() / "text.db", "PLOT,COND\n1,2\n");
  tables = ReadDatabase(scratch.File("text.db"));
  EXPECT_NE(tables.error.find("not an SQLite database"), std::string::npos) << tables.error;
  tables = ReadDatabase(scratch.File("absent.db"));
  EXPECT_NE(tables.error.find("cannot be opened"), std::string::npos) << tables.error;
  // Opening read-only creates nothing.
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "absent.db"));
}

}  // namespace
}  // namespace grove
