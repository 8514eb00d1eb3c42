/*
 * Turns the arguments of grove-batch into a BatchCommand, for one stand or for many. JoinValues
 * first ties each value to its option and words the common mistakes, CLI11 then matches the joined
 * words, and ParseBatchCommand walks kOptions to store what was given. That table is shared by all
 * the steps: the kind of a row decides whether it takes a value, how the value is read and which
 * form of the command it belongs to. Options of the many-stand form are gathered apart and handed
 * over only after CheckStandsCommand has accepted the combination. The first problem found ends
 * the reading and is returned as text in the command.
 */
#include "batch/batch_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "batch/message_line.h"
#include "fia/fia_options.h"
#include "model/model.h"
#include "model/outlook.h"
#include "model/output_format.h"

namespace grove {
namespace {

// Ends inside the FIA section on purpose: BatchUsage puts the FIA options' own help straight after
// the last line here, and kUsageEnd goes on in the same list.
const char kUsage[] =
    "usage: grove-batch [--trees FILE] [--repro FILE]\n"
    "                   [--preharvest FILE] [--year5 FILE] [--year10 FILE] [--year21 FILE]\n"
    "                   [REPORT OPTIONS] [--format text|csv]\n"
    "                   [--xlsx FILE] [--pdf FILE] [--oak-goal PERCENT] [--help]\n"
    "       grove-batch --stands LIST.csv --database OUT.sqlite [--csv-dir DIR]\n"
    "                   [--reports DIR [REPORT OPTIONS] [--format text|csv]]\n"
    "                   [--append] [--run-label TEXT] [--results all|summary]\n"
    "                   [--gpkg MAP.gpkg] [--jobs N] [--quiet]\n"
    "       grove-batch --stand-trees FILE --stand-repro FILE --database OUT.sqlite ...\n"
    "       grove-batch --fia DIR | --fia-db FILE --database OUT.sqlite [FIA OPTIONS] ...\n"
    "\n"
    "REPORT OPTIONS: [--preharvest-grouping maj|spp|oak] [--preharvest-metric stm|bas|stk]\n"
    "                   [--year5-grouping G] [--year10-grouping G] [--year21-grouping G]\n"
    "                   [--year10-metric M] [--year21-metric M]\n"
    "                   [--year5-height] [--year10-sprout] [--year10-repro] [--year10-combined]\n"
    "                   [--year21-sprout] [--year21-repro] [--year21-combined]\n"
    "\n"
    "Runs GROVe on one stand without the window, exactly as RUN does, and writes the named\n"
    "report files; or runs many stands at once and writes every result into one SQLite\n"
    "database.\n"
    "\n"
    "One stand:\n"
    "  --trees FILE        tree plot file (the overstory trees)\n"
    "  --repro FILE        advanced reproduction plot file\n"
    "  --preharvest FILE   preharvest report file\n"
    "  --year5 FILE, --year10 FILE, --year21 FILE\n"
    "                      year 5, year 10 and year 21 report files\n"
    "                      A file option left out means no file, like a blank field.\n"
    "  --*-grouping G      maj (major species), spp (individual species) or oak (species\n"
    "                      groups); default maj\n"
    "  --*-metric M        stm (stem density), bas (basal area) or stk (stocking); default stm\n"
    "  --year5-height      write the year 5 stump sprout height table\n"
    "  --year10-sprout, --year10-repro, --year10-combined\n"
    "  --year21-sprout, --year21-repro, --year21-combined\n"
    "                      write the stump sprout, advanced reproduction or combined table\n"
    "  --format F          text (default) or csv\n"
    "  --xlsx FILE         a workbook of the run: the outlook, every table, the inputs\n"
    "  --pdf FILE          the stand report: inputs, outlook and charts on landscape pages\n"
    "  --oak-goal PERCENT  oak stocking goal at year 21: the outlook of the workbook and the\n"
    "                      stand report says whether the combined stocking reaches it\n"
    "  --help              print this text\n"
    "\n"
    "Many stands:\n"
    "  --stands LIST.csv   the stand list: a CSV file with the columns stand (a unique id),\n"
    "                      trees and repro (the stand's two files; either may be empty);\n"
    "                      relative paths are taken from the list's folder; every other\n"
    "                      column is an attribute of the stand\n"
    "  --stand-trees FILE, --stand-repro FILE\n"
    "                      instead of --stands: a tree plot file and an advanced reproduction\n"
    "                      plot file of many stands, each line starting with its stand id\n"
    "                      (the lines of one stand follow each other); either may be left out\n"
    "  --database FILE     the SQLite database to write (tables run, stand, stand_attribute,\n"
    "                      result, stand_summary, warning, unit; from FIA tables with their\n"
    "                      population tables also estimate); an earlier stand database\n"
    "                      is replaced only when the run is complete, and no other file is\n"
    "  --append            add the run to the stand database of --database, beside its\n"
    "                      earlier runs (each run has its run_id), instead of replacing it\n"
    "  --run-label TEXT    the run's label in the run table, to find it among the runs\n"
    "  --results R         all (default): every result cell; summary: only stand_summary,\n"
    "                      no result rows (for runs of a state or a region)\n"
    "  --csv-dir DIR       also write the tables as CSV files into DIR\n"
    "  --gpkg FILE         also write a map of the stands as a GeoPackage: one point per stand\n"
    "                      with a latitude and longitude (LAT, LON), with its keys and summary\n"
    "  --xlsx-dir DIR, --pdf-dir DIR\n"
    "                      also write each stand's workbook or stand report into DIR, named\n"
    "                      by stand id (DIR/<stand>.xlsx, DIR/<stand>.pdf)\n"
    "  --reports DIR       also write each stand's report files into DIR/<stand>/\n"
    "                      (preharvest, year5, year10 and year21, .txt or .csv), chosen with\n"
    "                      the report options above; without a table option, every table; a\n"
    "                      year report that holds no chosen table is not written\n"
    "  --jobs N            stands run side by side; default one per core\n"
    "  --quiet             no progress line\n"
    "\n"
    "Stands from forest inventory (FIA) tables, one per forested condition of a plot visit:\n"
    "  --fia DIR           a folder of the FIA DataMart's CSV files PLOT, COND, TREE and\n"
    "                      SEEDLING (any letter case, with or without a state prefix: RI_TREE.csv;\n"
    "                      several states' files, RI_TREE.csv and CT_TREE.csv, are one set)\n"
    "  --fia-db FILE       instead of --fia: the DataMart's SQLite database\n";

// After the FIA options.
const char kUsageEnd[] =
    "  --evalid LIST       population estimates from these evaluations (EVALID); default the\n"
    "                      latest current-area evaluation (EXPCURR) of each state. A folder or\n"
    "                      database with the POP_* tables always estimates: the area of the\n"
    "                      stands' domain and every summary value per acre of it, with\n"
    "                      sampling errors, printed and in the database's table estimate\n"
    "  --estimate-by COLUMN\n"
    "                      also estimate each group of a COND, PLOT or PLOTGEOM column\n"
    "                      (COUNTYCD, OWNGRPCD, DSTRBCD1, ...); repeatable: groups of all\n"
    "  --estimates FILE    also write the estimates as a CSV file\n"
    "  --oak-goal PERCENT  also estimate the share of the area whose combined year-21 oak\n"
    "                      stocking reaches the goal\n"
    "\n"
    "Warnings and errors go to standard error, one line each, starting with the file they\n"
    "concern (with many stands: one line per failed stand, starting with the stand id; on a\n"
    "terminal also a progress line). Exit status: 0 the run completed (with or without\n"
    "warnings), 1 the run stopped on an error, a stand failed or a file could not be written,\n"
    "2 the command line is wrong or the stand list cannot be read.\n";

// Added by ParseBatchCommand to each error it returns, so the messages themselves leave it out.
const char kHint[] = " (grove-batch --help lists the options)";

// The command line as a shell would take it back: words with anything but plain characters
// in single quotes.
std::string CommandLineText(const std::vector<std::string>& arguments) {
  std::string text = "grove-batch";
  for (const std::string& argument : arguments) {
    text += ' ';
    // An empty argument counts as not plain and comes out as '', since otherwise it would vanish
    // from the text and the words after it would shift.
    const bool plain = !argument.empty() &&
                       argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                  "0123456789_-+=.,:/@%") == std::string::npos;
    if (plain) {
      text += argument;
      continue;
    }
    text += '\'';
    for (const char c : argument) {
      // Nothing can be escaped inside single quotes, so a quote closes the quoted part, adds an
      // escaped quote and opens the next part: it's becomes 'it'\''s'.
      if (c == '\'') text += "'\\''";
      else text += c;
    }
    text += '\'';
  }
  return text;
}

// Kinds drive the reading of a value and also the choice between the two forms: a single option of
// kind StandFile, Jobs, Quiet, FiaValue, FiaFlag, Append, Results or Estimate makes the command a
// many-stand run. A new kind needs a look at TakesValue, at the switch in ParseBatchCommand, whose
// default case expects a word with a selection code, and at the manyStands test.
enum class Kind {
  File, Grouping, Metric, Format, Box, Help, StandFile, Jobs, Quiet, FiaValue, FiaFlag,
  ExportFile, Goal, Append, Results, Estimate
};

// Where an option's value goes: a file name, a selection code, a box, or a setting of the
// many-stand form.
using FileOf = std::string& (*)(RunSettings&);
using CodeSetter = void (*)(RunSettings&, int);
using StandFileOf = std::string& (*)(StandsCommand&);
using ExportFileOf = std::string& (*)(BatchExports&);

// A row fills the one setter that fits its kind: file for File, set for the coded words and boxes,
// standFile for StandFile, exportFile for ExportFile. These are called without a null check, so a
// row of such a kind must have its setter. The other kinds leave all four empty and are handled in
// ParseBatchCommand itself.
struct OptionRule {
  const char* name;
  Kind kind;
  FileOf file = nullptr;
  CodeSetter set = nullptr;  // the code of the chosen word; 1 for a box
  StandFileOf standFile = nullptr;
  ExportFileOf exportFile = nullptr;
};

// The position of a row is its index in the values and flags of ParseBatchCommand, and rows are
// applied in this order whatever the order on the command line. The lambdas capture nothing, which
// is what lets them convert to the plain function pointers of OptionRule.
const OptionRule kOptions[] = {
    {"--trees", Kind::File, [](RunSettings& s) -> std::string& { return s.treeFile; }},
    {"--repro", Kind::File, [](RunSettings& s) -> std::string& { return s.reproFile; }},
    {"--preharvest", Kind::File,
     [](RunSettings& s) -> std::string& { return s.reports.preharvest.file; }},
    {"--year5", Kind::File, [](RunSettings& s) -> std::string& { return s.reports.year5.file; }},
    {"--year10", Kind::File,
     [](RunSettings& s) -> std::string& { return s.reports.year10.file; }},
    {"--year21", Kind::File,
     [](RunSettings& s) -> std::string& { return s.reports.year21.file; }},
    {"--preharvest-grouping", Kind::Grouping, nullptr,
     [](RunSettings& s, int c) { s.reports.preharvest.grouping = Grouping(c); }},
    {"--year5-grouping", Kind::Grouping, nullptr,
     [](RunSettings& s, int c) { s.reports.year5.grouping = Grouping(c); }},
    {"--year10-grouping", Kind::Grouping, nullptr,
     [](RunSettings& s, int c) { s.reports.year10.grouping = Grouping(c); }},
    {"--year21-grouping", Kind::Grouping, nullptr,
     [](RunSettings& s, int c) { s.reports.year21.grouping = Grouping(c); }},
    {"--preharvest-metric", Kind::Metric, nullptr,
     [](RunSettings& s, int c) { s.reports.preharvest.metric = Metric(c); }},
    {"--year10-metric", Kind::Metric, nullptr,
     [](RunSettings& s, int c) { s.reports.year10.metric = Metric(c); }},
    {"--year21-metric", Kind::Metric, nullptr,
     [](RunSettings& s, int c) { s.reports.year21.metric = Metric(c); }},
    {"--format", Kind::Format, nullptr,
     [](RunSettings& s, int c) { s.reports.format = OutputFormat(c); }},
    {"--year5-height", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year5.sprout = true; }},
    {"--year10-sprout", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year10.sprout = true; }},
    {"--year10-repro", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year10.repro = true; }},
    {"--year10-combined", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year10.combined = true; }},
    {"--year21-sprout", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year21.sprout = true; }},
    {"--year21-repro", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year21.repro = true; }},
    {"--year21-combined", Kind::Box, nullptr,
     [](RunSettings& s, int) { s.reports.year21.combined = true; }},
    {"--xlsx", Kind::ExportFile, nullptr, nullptr, nullptr,
     [](BatchExports& e) -> std::string& { return e.workbook; }},
    {"--pdf", Kind::ExportFile, nullptr, nullptr, nullptr,
     [](BatchExports& e) -> std::string& { return e.standReport; }},
    {"--oak-goal", Kind::Goal},
    {"--help", Kind::Help},
    {"--stands", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.standList; }},
    {"--stand-trees", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.standTrees; }},
    {"--stand-repro", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.standRepro; }},
    {"--database", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.database; }},
    {"--csv-dir", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.csvFolder; }},
    {"--run-label", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.label; }},
    {"--gpkg", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.mapFile; }},
    {"--reports", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.reportsFolder; }},
    {"--xlsx-dir", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.exports.workbookFolder; }},
    {"--pdf-dir", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.exports.standReportFolder; }},
    {"--jobs", Kind::Jobs},
    {"--quiet", Kind::Quiet},
    {"--append", Kind::Append},
    {"--results", Kind::Results},
    {"--fia", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.fiaFolder; }},
    {"--fia-db", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.fiaDatabase; }},
    // Their values are taken by the FIA options' own setters.
    {"--state", Kind::FiaValue},
    {"--county", Kind::FiaValue},
    {"--years", Kind::FiaValue},
    {"--forest-types", Kind::FiaValue},
    {"--whole-plot", Kind::FiaFlag},
    {"--default-age", Kind::FiaValue},
    {"--default-site-index", Kind::FiaValue},
    {"--seedling-x", Kind::FiaValue},
    {"--repro-k", Kind::FiaValue},
    {"--repro-l", Kind::FiaValue},
    {"--repro-y", Kind::FiaValue},
    {"--evalid", Kind::Estimate},
    {"--estimate-by", Kind::Estimate},
    {"--estimates", Kind::StandFile, nullptr, nullptr,
     [](StandsCommand& c) -> std::string& { return c.job.estimatesFile; }},
};

// Only the full name matches, so a shortened option is unknown. The pointer leads into kOptions
// itself, so two finds of the same option give equal pointers, which JoinValues uses to notice
// repeats.
const OptionRule* FindOption(const std::string& name) {
  for (const OptionRule& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

// Lists the kinds without a value, so a new kind takes one unless it is added here. JoinValues,
// the set-up of CLI11 and the loop that stores the results all ask this function and so agree on
// the answer.
bool TakesValue(Kind kind) {
  return kind != Kind::Box && kind != Kind::Help && kind != Kind::Quiet &&
         kind != Kind::FiaFlag && kind != Kind::Append;
}

// The selection code of a word, in the order of the radio box items; -1 when it is none.
int CodeOf(Kind kind, const std::string& word) {
  // A format's code comes from its own entry in kOutputFormats, not from its position, so that
  // table can be reordered without changing what a word selects.
  if (kind == Kind::Format) {
    for (const OutputFormatFacts& format : kOutputFormats)
      if (word == format.word) return static_cast<int>(format.format);
    return -1;
  }
  static const char* const kGroupings[] = {"maj", "spp", "oak"};
  static const char* const kMetrics[] = {"stm", "bas", "stk"};
  // Any kind but Grouping is looked up among the metrics here. That holds because
  // ParseBatchCommand calls this only for Grouping, Metric and Format. The position found is cast
  // straight to the Grouping or Metric enum, so both word lists must keep the order of their enum:
  // stk is at position 2 and becomes Metric(2).
  const char* const* words = kind == Kind::Grouping ? kGroupings : kMetrics;
  for (int code = 0; code < 3; ++code)
    if (word == words[code]) return code;
  return -1;
}

// The wording for an error after CodeOf found no match. The grouping and metric words are written
// out a second time here and have to be changed together with the lists in CodeOf.
const char* ChoicesOf(Kind kind) {
  switch (kind) {
    case Kind::Grouping: return "maj, spp or oak";
    case Kind::Metric: return "stm, bas or stk";
    default: {
      // Built on first use and kept, because the function returns a pointer into this string.
      static const std::string formats = [] {
        std::string words;
        // The separator goes before each word: none before the first, " or " before the last, a
        // comma otherwise, so three words a, b and c read "a, b or c". The last one is recognised
        // by its address, which is why the loop variable has to be a reference.
        for (const OutputFormatFacts& format : kOutputFormats)
          words += (words.empty() ? "" : &format == std::end(kOutputFormats) - 1 ? " or " : ", ") +
                   std::string(format.word);
        return words;
      }();
      return formats.c_str();
    }
  }
}

// JobsOf lets through at most four digits, so a limit of five digits would need that length check
// changed as well.
constexpr int kMostJobs = 1024;

// A whole number of jobs, 1 to kMostJobs; 0 when the word is none.
int JobsOf(const std::string& word) {
  // Four digits at most keep the sum below at 9999 or less, so it cannot overflow however long the
  // word is.
  if (word.empty() || word.size() > 4) return 0;
  int jobs = 0;
  for (const char c : word) {
    // Signs, blanks and decimal points end here too, so "+4" and "2.5" are refused. Leading zeros
    // pass: "0008" gives 8.
    if (c < '0' || c > '9') return 0;
    jobs = jobs * 10 + (c - '0');
  }
  // A typed 0 and a number above the limit both give 0, the same answer as a word that is no
  // number, and the caller needs only one test.
  return jobs <= kMostJobs ? jobs : 0;
}

// Splits at commas and keeps empty items, so that the callers can refuse them: "a,,b" gives a, an
// empty item and b, and "a," ends with an empty one. There is at least one item even for an empty
// word. The items are views into the word and are valid only as long as it is.
std::vector<std::string_view> ListItems(std::string_view word) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = word.find(',', start);
    // A count of npos makes substr take the rest of the word, which is how the item after the last
    // comma is read.
    items.push_back(word.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// Returns an empty text on success and the message otherwise. Items before a bad one have been
// added by then, which does no harm because the caller gives up the whole command.
std::string TakeEvalids(FiaEstimateOptions& options, const std::string& word) {
  for (std::string_view item : ListItems(word)) {
    long long evalid = 0;
    const auto [end, status] = std::from_chars(item.data(), item.data() + item.size(), evalid);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end is compared as well: "441801x" is refused although 441801 was read. It also accepts a
    // minus sign, hence the test for a negative number.
    if (item.empty() || item.size() > 12 || status != std::errc{} ||
        end != item.data() + item.size() || evalid < 0)
      return "--evalid '" + word + "' is not a list of evaluations such as 441801 or 91801,441801";
    options.evalids.push_back(evalid);
  }
  return {};
}

// Column names of the DataMart: letters, digits and underscores, taken in upper case.
std::string TakeEstimateBy(FiaEstimateOptions& options, const std::string& word) {
  for (std::string_view item : ListItems(word)) {
    const bool name = !item.empty() && item.size() <= 64 &&
                      std::all_of(item.begin(), item.end(), [](unsigned char c) {
                        // The character arrives as unsigned char because isalnum is undefined for
                        // the negative values a plain char may hold.
                        return std::isalnum(c) || c == '_';
                      });
    if (!name)
      return "--estimate-by '" + word + "' is not a column name such as COUNTYCD or OWNGRPCD";
    std::string column(item);
    // Upper case makes "countycd" and "COUNTYCD" the same column. The change is made on a copy,
    // since the item is only a view of the option's value.
    for (char& c : column) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    options.by.push_back(column);
  }
  return {};
}

// An option that may be given more than once, its values taken as one list.
bool IsRepeatable(const OptionRule& option) {
  // Suits an option whose values can be joined with commas and split again. TakeEstimateBy does so
  // with ListItems, and its column names cannot hold a comma.
  return std::strcmp(option.name, "--estimate-by") == 0;
}

// The arguments as CLI11 takes them, every value joined to its option ("--trees=FILE"), so
// that a value is taken as given even when it starts with '-' or is empty, and the problems
// that the program words itself: unknown options, an option given twice, a missing value.
struct Arguments {
  // One word per option, either the bare name or "name=value", in the order first given.
  std::vector<std::string> joined;
  // Each option once, even a repeatable one given several times. IsGiven and CheckStandsCommand
  // work from this list, so they see what the user typed and not the defaults.
  std::vector<const OptionRule*> given;
  // Empty when everything could be joined. Otherwise the two lists stop at the argument that
  // caused it.
  std::string error;
};

// Goes through the arguments once and stops at the first problem. It checks only names, repeats
// and the presence of a value; whether a value makes sense is decided later in ParseBatchCommand.
Arguments JoinValues(const std::vector<std::string>& arguments) {
  Arguments result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::string value;
    bool hasValue = false;
    // Only the first '=' separates, so "--trees=a=b.txt" names the file a=b.txt. A word that does
    // not start with "--" is left whole.
    if (const std::size_t equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
      // Kept apart from the value because "--trees=" gives an empty value on purpose. Without it
      // the next argument would be swallowed as the file name.
      hasValue = true;
    }
    const OptionRule* option = FindOption(name);
    if (!option) {
      result.error = name.rfind("-", 0) != 0 ? "unexpected argument '" + name + "'"
                                             : "unknown option '" + name + "'";
      return result;
    }
    bool repeated = false;
    // Looks at the options accepted so far before this one is added, so a second --trees is an
    // error while a second --estimate-by only sets repeated.
    for (const OptionRule* earlier : result.given) {
      if (earlier == option && !IsRepeatable(*option)) {
        result.error = name + " is given twice";
        return result;
      }
      repeated = repeated || earlier == option;
    }
    if (!repeated) result.given.push_back(option);
    if (!TakesValue(option->kind)) {
      if (hasValue) {
        result.error = name + " takes no value";
        return result;
      }
      result.joined.push_back(name);
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs a value";
        return result;
      }
      // The next argument is taken whatever it looks like and is skipped as an option: in "--trees
      // --repro x.txt" the tree file is called --repro, and x.txt is then an unexpected argument.
      value = arguments[++i];
    }
    // An empty name is a blank field: no file.
    if (value.empty() && (option->kind == Kind::File || option->kind == Kind::StandFile ||
                          option->kind == Kind::ExportFile))
      value = kNoFile;
    // File names were filled in just above, so this concerns the other options, such as --jobs or
    // --format, for which a blank has no meaning.
    if (value.empty()) {
      result.error = name + " needs a value";
      return result;
    }
    // Reached only for a repeatable option. "--estimate-by COUNTYCD --estimate-by OWNGRPCD" leaves
    // the single word "--estimate-by=COUNTYCD,OWNGRPCD", so CLI11 sees the option once.
    if (repeated) {
      // A repeatable option's values go on as one list, in the order given.
      for (std::string& earlier : result.joined)
        if (earlier.rfind(name + "=", 0) == 0) earlier += "," + value;
      continue;
    }
    result.joined.push_back(name + "=" + value);
  }
  return result;
}

bool IsGiven(const Arguments& arguments, Kind kind) {
  for (const OptionRule* option : arguments.given)
    if (option->kind == kind) return true;
  return false;
}

// Compares the text and not the pointers, because equal literals need not share an address. A name
// that is not in kOptions is simply never given, so a misspelled one here goes unnoticed.
bool IsGiven(const Arguments& arguments, const char* name) {
  for (const OptionRule* option : arguments.given)
    if (std::strcmp(option->name, name) == 0) return true;
  return false;
}

// The many-stand form: which options go together.
std::string CheckStandsCommand(const Arguments& arguments, const StandsCommand& stands) {
  // Returns the message of the first rule broken, or an empty text. This loop comes first so that
  // a file option of the one-stand form is explained as such, before the user is told that a stand
  // source or a database is missing. The "-dir" in the message relies on --xlsx-dir and --pdf-dir
  // standing in kOptions beside --xlsx and --pdf.
  for (const OptionRule* option : arguments.given) {
    if (option->kind == Kind::ExportFile)
      return std::string(option->name) + " names a file of one stand; in a run of many stands " +
             option->name + "-dir DIR writes one file per stand";
    if (option->kind != Kind::File) continue;
    const bool inventory = std::strcmp(option->name, "--trees") == 0 ||
                           std::strcmp(option->name, "--repro") == 0;
    return std::string(option->name) +
           (inventory ? " names the file of one stand; in a run of many stands each stand "
                        "names its own files in the stand list"
                      : " names a report file of one stand; in a run of many stands "
                        "--reports DIR writes the reports of every stand");
  }
  const bool list = IsGiven(arguments, "--stands");
  const bool tables = IsGiven(arguments, "--stand-trees") || IsGiven(arguments, "--stand-repro");
  const bool fia = IsGiven(arguments, "--fia") || IsGiven(arguments, "--fia-db");
  if (IsGiven(arguments, "--fia") && IsGiven(arguments, "--fia-db"))
    return "--fia and --fia-db name the FIA tables twice; give one";
  // The three bools add up as 0 or 1, so more than 1 means that two sources compete. With all
  // three given the message names --stands and --fia/--fia-db; the tables are named once one of
  // these is gone.
  if (list + tables + fia > 1)
    return std::string(list ? "--stands" : "--stand-trees/--stand-repro") + " and " +
           (fia ? "--fia/--fia-db" : "--stand-trees/--stand-repro") + " name the stands twice; give one";
  if (!list && !tables && !fia)
    return "a run of many stands needs --stands LIST.csv, --stand-trees and --stand-repro, or "
           "--fia DIR";
  // In command line order, so the first FIA option typed is the one named.
  if (!fia) {
    for (const OptionRule* option : arguments.given)
      if (option->kind == Kind::FiaValue || option->kind == Kind::FiaFlag ||
          option->kind == Kind::Estimate)
        return std::string(option->name) +
               " chooses stands from FIA tables; it goes with --fia DIR or --fia-db FILE";
  }
  // Options that make no sense with a blank name. JoinValues has turned a blank into kNoFile, and
  // that is what the loop compares with. An option left out is not looked at. --stand-trees and
  // --stand-repro are missing here because one of them may be blank.
  const std::pair<const std::string*, const char*> names[] = {
      {&stands.job.standList, "--stands"},    {&stands.job.database, "--database"},
      {&stands.job.csvFolder, "--csv-dir"},   {&stands.job.reportsFolder, "--reports"},
      {&stands.job.mapFile, "--gpkg"},
      {&stands.job.fiaFolder, "--fia"},       {&stands.job.fiaDatabase, "--fia-db"},
      {&stands.job.exports.workbookFolder, "--xlsx-dir"}, {&stands.job.exports.standReportFolder, "--pdf-dir"}};
  for (const auto& [value, name] : names)
    if (IsGiven(arguments, name) && *value == kNoFile) return std::string(name) + " needs a name";
  if (tables && !IsFileGiven(stands.job.standTrees) && !IsFileGiven(stands.job.standRepro))
    return "--stand-trees and --stand-repro name no file";
  // Comes after the loop over the names, so a --database with a blank name is told that it needs a
  // name and not that the option is missing.
  if (!IsGiven(arguments, "--database"))
    return std::string(list ? "--stands" : fia ? "--fia" : "--stand-trees/--stand-repro") +
           " needs --database OUT.sqlite: every result goes into one database";
  // With FIA tables the goal has a use of its own, the estimated share of the area, so there it
  // needs neither folder.
  if (IsGiven(arguments, "--oak-goal") && !IsGiven(arguments, "--xlsx-dir") &&
      !IsGiven(arguments, "--pdf-dir") && !fia)
    return "--oak-goal judges each stand in its workbook or stand report; it goes with "
           "--xlsx-dir DIR or --pdf-dir DIR (or, from FIA tables, estimates the area that "
           "reaches it)";
  if (IsGiven(arguments, "--estimates") && !fia)
    return "--estimates writes the population estimates of a run from FIA tables; it goes "
           "with --fia DIR or --fia-db FILE";
  if (IsGiven(arguments, "--estimates") && !IsFileGiven(stands.job.estimatesFile))
    return "--estimates needs a name";
  // Without report files these options would have no effect, so they are refused rather than
  // ignored.
  if (!IsGiven(arguments, "--reports")) {
    for (const OptionRule* option : arguments.given) {
      const Kind kind = option->kind;
      if (kind == Kind::Grouping || kind == Kind::Metric || kind == Kind::Format || kind == Kind::Box)
        return std::string(option->name) +
               " chooses what the report files show; the database holds every table, so it "
               "goes with --reports DIR";
    }
  }
  return {};
}

}  // namespace

const char* BatchUsage() {
  // Joined once and kept for the rest of the program, so the returned pointer stays valid and
  // callers do not free it.
  static const std::string usage = kUsage + FiaOptionsHelp() + kUsageEnd;
  return usage.c_str();
}

// The caller tells the outcomes apart by the fields: a text in error means the command line was
// refused, help asks for the usage, and stands is set only for an accepted many-stand run.
// Otherwise settings and exports describe one stand. An empty argument list is no error here and
// gives the default settings.
BatchCommand ParseBatchCommand(const std::vector<std::string>& arguments) {
  BatchCommand command;
  // Settings, exports and help keep what was stored before the problem was found, so they mean
  // nothing once error is set.
  auto fail = [&](std::string message) {
    command.error = "grove-batch: " + OneLine(std::move(message)) + kHint;
    command.stands.reset();
    return command;
  };
  const Arguments joined = JoinValues(arguments);
  if (!joined.error.empty()) return fail(joined.error);

  // CLI11 matches the options and takes their values; the words are checked below.
  CLI::App app("GROVe batch runs", "grove-batch");
  // Called without a name this removes the help flag that CLI11 adds by itself. It would otherwise
  // clash with the --help row of kOptions, which the loop below adds as a plain flag.
  app.set_help_flag();
  // One place per row of kOptions. CLI11 keeps a reference to each string until it parses, so the
  // vector must have its full size before the loop and must not grow afterwards.
  std::vector<std::string> values(std::size(kOptions));
  std::vector<bool> flags(std::size(kOptions));
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionRule& option = kOptions[i];
    if (TakesValue(option.kind)) {
      app.add_option(option.name, values[i]);
    } else {
      // A vector<bool> has no real bool that CLI11 could write to, so a callback sets the flag. It
      // captures i by value because the loop variable is gone by the time of the parse.
      app.add_flag_function(option.name, [&flags, i](std::int64_t) { flags[i] = true; });
    }
  }
  try {
    // This form of parse takes its arguments from the back of the vector, so they are handed over
    // in reverse order. It also uses the vector up, hence a copy.
    std::vector<std::string> reversed(joined.joined.rbegin(), joined.joined.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return fail(error.what());
  }

  // Filled in either form but kept local, so that nothing of it reaches the caller before the
  // checks at the end have passed.
  StandsCommand stands;
  // Follows the table and not the command line. With "--jobs 0 --year10-metric xyz" the metric is
  // reported, because its row comes first.
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionRule& option = kOptions[i];
    if (!TakesValue(option.kind)) {
      if (!flags[i]) continue;
      // After the named kinds only Box is left for the last branch. Its setters ignore the code,
      // so the 1 is just a filler.
      if (option.kind == Kind::Help) command.help = true;
      else if (option.kind == Kind::Quiet) stands.quiet = true;
      else if (option.kind == Kind::Append) stands.job.append = true;
      else if (option.kind == Kind::FiaFlag)
        TakeFiaOption(*FindFiaOption(option.name), option.name, "", stands.job.fia);
      else option.set(command.settings, 1);
      continue;
    }
    // Without this the empty string of an option left out would overwrite the default of its
    // setting.
    if (!IsGiven(joined, option.name)) continue;
    const std::string& value = values[i];
    switch (option.kind) {
      case Kind::File: option.file(command.settings) = value; break;
      case Kind::StandFile: option.standFile(stands) = value; break;
      case Kind::ExportFile: option.exportFile(command.exports) = value; break;
      case Kind::Goal: {
        const StockingGoal goal = ParseStockingGoal(value);
        // A text without a percentage is refused even when the parser names no error; the message
        // then gets its own wording.
        if (!goal.percent)
          return fail(std::string(option.name) + " '" + value + "': " +
                      (goal.error.empty() ? "a goal needs a number" : goal.error));
        command.exports.oakGoal = goal.percent;
        break;
      }
      case Kind::Estimate:
        if (std::string problem = std::strcmp(option.name, "--evalid") == 0
                                      ? TakeEvalids(stands.job.fia.estimates, value)
                                      : TakeEstimateBy(stands.job.fia.estimates, value);
            !problem.empty())
          return fail(problem);
        break;
      case Kind::FiaValue:
        // The result of FindFiaOption is used unchecked, so each FiaValue or FiaFlag row in
        // kOptions needs an entry of the same name among the FIA options.
        if (std::string problem = TakeFiaOption(*FindFiaOption(option.name), option.name, value,
                                                   stands.job.fia);
            !problem.empty())
          return fail(problem);
        break;
      case Kind::Results:
        if (value != "all" && value != "summary")
          return fail(std::string(option.name) + " '" + value + "' is not one of all or summary");
        stands.job.results = value == "all" ? ResultsWritten::kAll : ResultsWritten::kSummary;
        break;
      case Kind::Jobs:
        stands.job.jobs = JobsOf(value);
        // Only a typed value gets here, so 0 is always a refusal: 1024 passes and 1025 does not.
        // Without --jobs the job keeps its own default.
        if (stands.job.jobs == 0)
          return fail(std::string(option.name) + " '" + value +
                      "' is not a whole number from 1 to " + std::to_string(kMostJobs));
        break;
      // Only Grouping, Metric and Format arrive here. "--year21-grouping oak" gives code 2, which
      // the row's setter stores as Grouping(2).
      default: {
        const int code = CodeOf(option.kind, value);
        if (code < 0)
          return fail(std::string(option.name) + " '" + value + "' is not one of " +
                      ChoicesOf(option.kind));
        option.set(command.settings, code);
      }
    }
  }

  // One such option is enough, so "--trees a.txt --quiet" counts as a many-stand run and is then
  // refused because of --trees. --oak-goal and the report options are not in the test, since both
  // forms accept them.
  const bool manyStands = IsGiven(joined, Kind::StandFile) || IsGiven(joined, Kind::Jobs) ||
                          IsGiven(joined, Kind::Append) || IsGiven(joined, Kind::Results) ||
                          IsGiven(joined, Kind::Quiet) || IsGiven(joined, Kind::FiaValue) ||
                          IsGiven(joined, Kind::Estimate) ||
                          IsGiven(joined, Kind::FiaFlag);
  // With --help the rules about which options go together are skipped, so the usage can be asked
  // for beside an incomplete command. Bad words have already been refused above: "--help --jobs 0"
  // is still an error.
  if (manyStands && !command.help) {
    if (const std::string problem = CheckStandsCommand(joined, stands); !problem.empty())
      return fail(problem);
    // Without a table option the reports hold every table.
    stands.job.reports = EveryTableWhenNoneChosen(command.settings.reports);
    // The goal was read into the one-stand exports, as its option serves both forms. Here it goes
    // to the two places of the many-stand job that use it: the workbooks and stand reports of each
    // stand, and the area estimates.
    stands.job.exports.oakGoal = command.exports.oakGoal;
    stands.job.fia.estimates.oakGoal = command.exports.oakGoal;
    // Estimates asked for by name need the population tables.
    if (IsGiven(joined, "--estimates") || IsGiven(joined, "--evalid") ||
        IsGiven(joined, "--estimate-by"))
      stands.job.fia.estimates.when = FiaEstimateOptions::When::kAlways;
    // Taken from the arguments as typed and not from the joined words, so blank names and repeated
    // options stay as the user gave them.
    stands.job.commandLine = CommandLineText(arguments);
    command.stands = std::move(stands);
  } else if (IsGiven(joined, Kind::Goal) && !IsGiven(joined, Kind::ExportFile) && !command.help) {
    // In the one-stand form only the workbook and the stand report judge the goal, so without
    // either the option would do nothing.
    return fail("--oak-goal judges the stand in the workbook or the stand report; it goes with "
                "--xlsx FILE or --pdf FILE");
  }
  return command;
}

}  // namespace grove
