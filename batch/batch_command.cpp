#include "batch/batch_command.h"

#include <cstring>

#include "model/model.h"

namespace grove {
namespace {

const char kUsage[] =
    "usage: grove-batch [--trees FILE] [--repro FILE]\n"
    "                   [--preharvest FILE] [--year5 FILE] [--year10 FILE] [--year21 FILE]\n"
    "                   [--preharvest-grouping maj|spp|oak] [--preharvest-metric stm|bas|stk]\n"
    "                   [--year5-grouping G] [--year10-grouping G] [--year21-grouping G]\n"
    "                   [--year10-metric M] [--year21-metric M]\n"
    "                   [--year5-height] [--year10-sprout] [--year10-repro] [--year10-combined]\n"
    "                   [--year21-sprout] [--year21-repro] [--year21-combined]\n"
    "                   [--format text|csv] [--help]\n"
    "\n"
    "Runs GROVe on one stand without the window, exactly as RUN does, and writes the named\n"
    "report files.\n"
    "\n"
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
    "  --help              print this text\n"
    "\n"
    "Warnings and errors go to standard error, one line each, starting with the file they\n"
    "concern. Exit status: 0 the run completed (with or without warnings), 1 the run stopped on\n"
    "an error or a report file could not be written, 2 the command line is wrong.\n";

const char kHint[] = " (grove-batch --help lists the options)";

// Usage errors are printed on one line.
std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return text;
}

enum class Kind { File, Grouping, Metric, Format, Box, Help };

// Where an option's value goes in the settings: a file name, a selection code, or a box.
using FileOf = std::string& (*)(RunSettings&);
using CodeSetter = void (*)(RunSettings&, int);

struct OptionSpec {
  const char* name;
  Kind kind;
  FileOf file = nullptr;
  CodeSetter set = nullptr;  // the code of the chosen word; 1 for a box
};

const OptionSpec kOptions[] = {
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
    {"--help", Kind::Help},
};

const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

// The selection code of a word, in the order of the radio box items; -1 when it is none.
int CodeOf(Kind kind, const std::string& word) {
  static const char* const kGroupings[] = {"maj", "spp", "oak"};
  static const char* const kMetrics[] = {"stm", "bas", "stk"};
  static const char* const kFormats[] = {"text", "csv"};
  const char* const* words = kind == Kind::Grouping ? kGroupings
                             : kind == Kind::Metric ? kMetrics
                                                    : kFormats;
  const int count = kind == Kind::Format ? 2 : 3;
  for (int code = 0; code < count; ++code)
    if (word == words[code]) return code;
  return -1;
}

const char* ChoicesOf(Kind kind) {
  switch (kind) {
    case Kind::Grouping: return "maj, spp or oak";
    case Kind::Metric: return "stm, bas or stk";
    default: return "text or csv";
  }
}

}  // namespace

const char* BatchUsage() { return kUsage; }

BatchCommand ParseBatchCommand(const std::vector<std::string>& arguments) {
  BatchCommand command;
  std::vector<std::string> seen;
  auto fail = [&](std::string message) {
    command.error = "grove-batch: " + OneLine(std::move(message)) + kHint;
    return command;
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::string value;
    bool hasValue = false;
    if (const std::size_t equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
      hasValue = true;
    }
    const OptionSpec* option = FindOption(name);
    if (!option) {
      if (name.rfind("-", 0) != 0) return fail("unexpected argument '" + name + "'");
      return fail("unknown option '" + name + "'");
    }
    for (const std::string& earlier : seen)
      if (earlier == name) return fail(name + " is given twice");
    seen.push_back(name);

    const bool takesValue = option->kind != Kind::Box && option->kind != Kind::Help;
    if (!takesValue) {
      if (hasValue) return fail(name + " takes no value");
      if (option->kind == Kind::Help) command.help = true;
      else option->set(command.settings, 1);
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) return fail(name + " needs a value");
      value = arguments[++i];
    }
    if (option->kind == Kind::File) {
      // An empty name is a blank field: no file.
      option->file(command.settings) = value.empty() ? std::string(kNoFile) : value;
      continue;
    }
    const int code = CodeOf(option->kind, value);
    if (code < 0)
      return fail(name + " '" + value + "' is not one of " + ChoicesOf(option->kind));
    option->set(command.settings, code);
  }
  return command;
}

}  // namespace grove
