#include "export/workbook_writer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include <xlsxwriter.h>

#include "export/program_stamp.h"
#include "export/replaced_file.h"
#include "export/text_cleaning.h"
#include "model/outlook.h"
#include "report/run_tables.h"
#include "report/table_layouts.h"

namespace grove {
namespace {

constexpr size_t kMaxCellText = 32767;  // the longest text a cell may hold
constexpr double kLabelWidth = 22;
constexpr double kNumberWidth = 9;

struct Formats {
  lxw_format* bold;
  lxw_format* number;    // two decimals shown, full precision kept
  lxw_format* midpoint;  // class midpoints: one decimal
  lxw_format* count;     // whole numbers
  lxw_format* area;      // plot areas: two to four decimals, as small plots need
};

// A cell holds a number only when it is one: a value that is not (a stand without a plot area)
// leaves the cell empty, since no spreadsheet reads a file with NaN or infinity in it.
void WriteNumber(lxw_worksheet* sheet, int row, int col, double value, lxw_format* format) {
  if (std::isfinite(value)) worksheet_write_number(sheet, row, col, value, format);
}

// Excel keeps the texts a sheet shows; a text that is not valid UTF-8 would spoil the file.
void WriteText(lxw_worksheet* sheet, int row, int col, const std::string& text,
               lxw_format* format = nullptr) {
  std::string clean = CleanText(text);
  if (clean.size() > kMaxCellText) clean.resize(kMaxCellText);
  worksheet_write_string(sheet, row, col, clean.c_str(), format);
}

// A column width (in characters of the default font) that shows `text` whole; texts longer than
// kMaxColumnWidth characters run on past the column.
constexpr double kMaxColumnWidth = 100;
double WidthFor(const std::string& text) {
  double characters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++characters;
  return std::min(characters + 2, kMaxColumnWidth);
}

std::string TrimmedLabel(int grouping, int row) {
  std::string label = RowLabel(grouping, row);
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

void WriteOutlookSheet(lxw_worksheet* sheet, const Formats& formats, const Outlook& outlook,
                       std::optional<double> goalPercent) {
  WriteText(sheet, 0, 0, "STAND OUTLOOK", formats.bold);
  const std::vector<std::string>& columns = OutlookColumns();
  for (size_t c = 0; c < columns.size(); ++c) WriteText(sheet, 1, c, columns[c], formats.bold);
  int row = 2;
  for (const OutlookRow& line : outlook.rows) {
    WriteText(sheet, row, 0, PeriodName(line.period));
    WriteText(sheet, row, 1, OriginName(line.origin));
    const std::optional<double> values[] = {line.stems,          line.basalArea,
                                            line.stocking,       line.whiteOakStocking,
                                            line.redOakStocking, line.oakStocking,
                                            line.oakShare};
    // A row without a value (year 5 has no basal area) leaves its cell empty.
    for (size_t v = 0; v < std::size(values); ++v)
      if (values[v]) WriteNumber(sheet, row, 2 + v, *values[v], formats.number);
    ++row;
  }
  WriteText(sheet, row++, 0, OutlookColumnNote());
  ++row;
  for (const std::string& line : outlook.missing) WriteText(sheet, row++, 0, line);
  if (!outlook.leaders.empty()) {
    ++row;
    WriteText(sheet, row++, 0, "Leading species at year 21", formats.bold);
    WriteText(sheet, row, 0, "Species", formats.bold);
    WriteText(sheet, row++, 1, "Combined stocking %", formats.bold);
    for (const LeadingSpecies& species : outlook.leaders) {
      WriteText(sheet, row, 0, species.name);
      WriteNumber(sheet, row++, 1, species.stocking, formats.number);
    }
  }
  if (goalPercent) {
    ++row;
    WriteText(sheet, row, 0, "Oak stocking goal at year 21 (%)", formats.bold);
    WriteNumber(sheet, row++, 1, *goalPercent, formats.number);
    WriteText(sheet, row++, 0, GoalVerdict(outlook, goalPercent));
  }
  worksheet_freeze_panes(sheet, 2, 0);
  // Every heading shows whole, and the longest period, origin and number under it.
  const char* const widest[] = {"Preharvest", "advanced reproduction", "0000.00"};
  for (size_t c = 0; c < columns.size(); ++c)
    worksheet_set_column(sheet, c, c,
                         std::max(WidthFor(columns[c]), WidthFor(widest[std::min<size_t>(c, 2)])),
                         nullptr);
}

// The table as the text report lays it out: a row per species, group or major species, a
// column per class, then the row total.
void WriteTableSheet(lxw_worksheet* sheet, const Formats& formats, const Model& model,
                     const RunTable& entry) {
  const ResultTable& table = entry.cells();
  const int classes = ClassCount(entry.period);
  WriteText(sheet, 0, 0, entry.title, formats.bold);
  int row = 1;
  for (int source : WrittenRows(model, entry.grouping)) {
    WriteText(sheet, row, 0, TrimmedLabel(entry.grouping, source),
              source == 0 ? formats.bold : nullptr);
    for (int c = 1; c <= classes; ++c)
      WriteNumber(sheet, row, c, table(source, c),
                  source == 0 ? formats.midpoint : formats.number);
    if (source == 0)
      WriteText(sheet, row, classes + 1, "TOTAL", formats.bold);
    else
      WriteNumber(sheet, row, classes + 1, table(source, classes + 1), formats.number);
    ++row;
  }
  worksheet_freeze_panes(sheet, 2, 1);
  worksheet_set_column(sheet, 0, 0, kLabelWidth, nullptr);
  worksheet_set_column(sheet, 1, classes + 1, kNumberWidth, nullptr);
}

void WriteInputsSheet(lxw_worksheet* sheet, const Formats& formats, const Model& model,
                      const StandInputs& inputs) {
  const StandSummary summary = SummarizeStand(model, inputs);
  WriteText(sheet, 0, 0, "Item", formats.bold);
  WriteText(sheet, 0, 1, "Value", formats.bold);
  int row = 1;
  double itemWidth = WidthFor("Item"), valueWidth = WidthFor("Value");
  auto text = [&](const std::string& item, const std::string& value) {
    WriteText(sheet, row, 0, item);
    WriteText(sheet, row++, 1, value);
    itemWidth = std::max(itemWidth, WidthFor(item));
    valueWidth = std::max(valueWidth, WidthFor(CleanText(value)));
  };
  auto number = [&](const std::string& item, double value, lxw_format* format) {
    WriteText(sheet, row, 0, item);
    WriteNumber(sheet, row++, 1, value, format);
    itemWidth = std::max(itemWidth, WidthFor(item));
  };
  // A value the same on every tree is a number; trees that differ give the range as text.
  auto range = [&](const std::string& item, const std::optional<ValueRange>& values) {
    if (!values) return;
    if (values->low == values->high)
      number(item, values->low, formats.count);
    else
      text(item, std::to_string(values->low) + " to " + std::to_string(values->high));
  };
  if (!summary.stand.empty()) text("Stand", summary.stand);
  for (const StandAttribute& attribute : summary.attributes)
    text(attribute.name, attribute.value);
  struct Side {
    const char* file;
    const char* what;
    const std::optional<InventoryFileSummary>& summary;
  };
  const Side sides[] = {{"Tree plot file", "Tree", summary.trees},
                        {"Advanced reproduction plot file", "Advanced reproduction",
                         summary.repro}};
  for (const Side& side : sides) {
    if (!side.summary) {
      text(side.file, "none");
      continue;
    }
    text(side.file, side.summary->name);
    number(std::string(side.what) + " records", side.summary->records, formats.count);
    number(std::string(side.what) + " plots", side.summary->plots, formats.count);
    if (side.summary->plotArea)
      number(std::string(side.what) + " plot area (acres)", *side.summary->plotArea,
             formats.area);
    else
      text(std::string(side.what) + " plot area", kPerRecordExpansion);
  }
  range("Stand age (years)", summary.standAge);
  range("Site index (feet)", summary.siteIndex);
  if (summary.warnings.empty()) text("Warnings", "none");
  for (const std::string& warning : summary.warnings) text("Warning", warning);
  text("Program", ProgramVersion());
  text("Written", ClockText(ClockStyle::Local));
  worksheet_freeze_panes(sheet, 1, 0);
  worksheet_set_column(sheet, 0, 0, itemWidth, nullptr);
  worksheet_set_column(sheet, 1, 1, valueWidth, nullptr);
}

// The workbook library prints its own error lines on standard error when its file cannot be
// written. It writes into memory instead, where nothing fails but a lack of memory, and the
// finished workbook goes to its file here, which says once what the system refused.
class WorkbookInMemory {
 public:
  WorkbookInMemory() : fd_(::memfd_create("grove-workbook", MFD_CLOEXEC)) {}
  ~WorkbookInMemory() {
    if (fd_ >= 0) ::close(fd_);
  }
  WorkbookInMemory(const WorkbookInMemory&) = delete;
  WorkbookInMemory& operator=(const WorkbookInMemory&) = delete;

  bool ok() const { return fd_ >= 0; }
  // The name under which the library opens it.
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  // Copies the workbook to `file`; false (with the file's reason) when it refuses.
  bool CopyTo(ReplacedFile& file) const {
    char buffer[1 << 16];
    off_t offset = 0;
    for (;;) {
      const ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        file.Fail(std::strerror(errno));
        return false;
      }
      if (got == 0) return true;
      if (!file.Write(buffer, static_cast<std::size_t>(got))) return false;
      offset += got;
    }
  }

 private:
  int fd_;
};

std::string WorkbookReason(lxw_error error) {
  std::string reason = lxw_strerror(error);
  if (errno != 0) reason += std::string(" (") + std::strerror(errno) + ")";
  return reason;
}

}  // namespace

bool WriteWorkbook(const std::string& path, const Model& model, const StandInputs& inputs,
                   std::optional<double> goalPercent, std::string& reason) {
  ReplacedFile file(path);
  if (!file.ok()) {
    reason = file.reason();
    return false;
  }
  // Rows go straight to the file as they are written: every sheet is written top to bottom.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  const WorkbookInMemory memory;
  const std::string written = memory.ok() ? memory.path() : file.path();
  lxw_workbook* workbook = workbook_new_opt(written.c_str(), &options);
  if (!workbook) {
    reason = "the workbook could not be started";
    return false;
  }
  Formats formats{workbook_add_format(workbook), workbook_add_format(workbook),
                  workbook_add_format(workbook), workbook_add_format(workbook),
                  workbook_add_format(workbook)};
  format_set_bold(formats.bold);
  format_set_num_format(formats.number, "0.00");
  format_set_num_format(formats.midpoint, "0.0");
  format_set_num_format(formats.count, "0");
  format_set_num_format(formats.area, "0.00##");

  WriteOutlookSheet(workbook_add_worksheet(workbook, "Outlook"), formats, MakeOutlook(model),
                    goalPercent);
  for (const RunTable& entry : ThisRunsReportTables(model))
    WriteTableSheet(workbook_add_worksheet(workbook, entry.name.c_str()), formats, model, entry);
  WriteInputsSheet(workbook_add_worksheet(workbook, "Inputs"), formats, model, inputs);

  errno = 0;
  lxw_error closed;
  {
    // The document properties are dated here.
    const std::lock_guard<std::mutex> held(ClockLibraryLock());
    closed = workbook_close(workbook);
  }
  if (closed != LXW_NO_ERROR) {
    file.Fail(WorkbookReason(closed));
  } else if (memory.ok()) {
    memory.CopyTo(file);
  }
  if (!file.Commit()) {
    reason = file.reason();
    return false;
  }
  return true;
}

}  // namespace grove
