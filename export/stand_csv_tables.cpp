/*
 * Writes a stand run as seven CSV files in one folder. Create opens six of them with their
 * headers, then fills and closes unit.csv at once; Write appends one stand's rows to the five
 * still open; Finish adds run.csv and closes the rest. The shared column tables drive both headers
 * and fields. The first failure is kept in error_, and from then on Write and Finish return false
 * at once, so a run cannot end as complete after a failed write.
 */
#include "export/stand_csv_tables.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "export/stand_tables.h"

namespace grove {
namespace {

// A text field, in double quotes when it holds a comma, a quote, a line end or outer spaces.
void PutText(std::FILE* file, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    std::fwrite(text.data(), 1, text.size(), file);
    return;
  }
  std::fputc('"', file);
  for (const char c : text) {
    if (c == '"') std::fputc('"', file);
    std::fputc(c, file);
  }
  std::fputc('"', file);
}

// Every digit needed to read back the same double; a missing value is an empty field.
void PutValue(std::FILE* file, const OutputValue& value) {
  switch (value.kind) {
    case OutputValue::Kind::kMissing: break;
    case OutputValue::Kind::kInteger: std::fprintf(file, "%lld", static_cast<long long>(value.integer)); break;
    case OutputValue::Kind::kReal: std::fprintf(file, "%.17g", value.real); break;
    case OutputValue::Kind::kText: PutText(file, value.text); break;
  }
}

template <class Row>
void PutRow(std::FILE* file, const OutputTable<Row>& table, const Row& row) {
  bool first = true;
  // The comma goes before each field but the first, so a missing value still keeps its place:
  // 1,,3.
  for (const OutputColumn<Row>& column : table.columns) {
    if (!first) std::fputc(',', file);
    first = false;
    PutValue(file, column.value(row));
  }
  std::fputc('\n', file);
}

}  // namespace

struct StandCsvTables::Output {
  std::string path;
  std::FILE* file = nullptr;
  // Closes what Close did not reach, such as files left open after a failure. Errors go unseen
  // here, so only Close can tell that a file is on disk.
  ~Output() {
    if (file) std::fclose(file);
  }
};

// These names must match the ones given to Open in Create and Finish.
const std::vector<std::string>& StandCsvFileNames() {
  static const std::vector<std::string> kNames = {
      "run.csv",           "stand.csv",   "stand_attribute.csv", "result.csv",
      "stand_summary.csv", "warning.csv", "unit.csv"};
  return kNames;
}

StandCsvTables::StandCsvTables(std::string folder, long long runId)
    : folder_(std::move(folder)), runId_(runId) {}

// Defined here because the unique_ptr members need Output to be a complete type.
StandCsvTables::~StandCsvTables() = default;

bool StandCsvTables::Open(Output& output, const char* name, const std::string& header) {
  // Set before opening, so that Check can name the file when fopen fails.
  output.path = (std::filesystem::path(folder_) / name).string();
  output.file = std::fopen(output.path.c_str(), "wb");
  if (!output.file) return Check(output);
  // Allowed only before the stream is first read or written; 1 << 16 is a buffer of 64 KiB.
  std::setvbuf(output.file, nullptr, _IOFBF, 1 << 16);
  std::fputs(header.c_str(), output.file);
  return Check(output);
}

// The stream's error flag stays set once a write fails, so one check after many rows covers them
// all. Rows still in the buffer have not been tried yet; their failures come out in a later check
// or in Close. EIO is reported when errno is 0.
bool StandCsvTables::Check(Output& output) {
  if (output.file && !std::ferror(output.file)) return true;
  if (error_.empty()) {
    error_ = output.path + ": could not be written: " + std::strerror(errno ? errno : EIO);
  }
  return false;
}

bool StandCsvTables::Close(Output& output) {
  if (!output.file) return Check(output);
  // fflush hands the buffer to the system and fsync puts it on disk. fclose runs whatever they
  // return, so the file is not left open.
  const bool written = std::fflush(output.file) == 0 && !std::ferror(output.file) &&
                       ::fsync(fileno(output.file)) == 0;
  const int closed = std::fclose(output.file);
  // Keeps the destructor from closing the stream a second time.
  output.file = nullptr;
  if (written && closed == 0) return true;
  if (error_.empty()) error_ = output.path + ": could not be written: " + std::strerror(errno);
  return false;
}

std::unique_ptr<StandCsvTables> StandCsvTables::Create(const std::string& folder,
                                                       std::string& error, long long runId) {
  std::unique_ptr<StandCsvTables> tables(new StandCsvTables(folder, runId));
  tables->stand_ = std::make_unique<Output>();
  tables->attribute_ = std::make_unique<Output>();
  tables->result_ = std::make_unique<Output>();
  tables->unit_ = std::make_unique<Output>();
  tables->summary_ = std::make_unique<Output>();
  tables->warning_ = std::make_unique<Output>();
  const bool opened =
      tables->Open(*tables->stand_, "stand.csv", CsvHeader(StandOutputTable())) &&
      tables->Open(*tables->attribute_, "stand_attribute.csv", CsvHeader(AttributeOutputTable())) &&
      tables->Open(*tables->result_, "result.csv", CsvHeader(ResultOutputTable())) &&
      tables->Open(*tables->unit_, "unit.csv", CsvHeader(UnitOutputTable())) &&
      tables->Open(*tables->summary_, "stand_summary.csv", CsvHeader(SummaryOutputTable())) &&
      tables->Open(*tables->warning_, "warning.csv", CsvHeader(WarningOutputTable()));
  // The units depend on no stand, so their file can be finished here, and Finish leaves it out.
  if (opened)
    for (const MetricUnit& row : kMetricUnits) PutRow(tables->unit_->file, UnitOutputTable(), row);
  if (!opened || !tables->Close(*tables->unit_)) {
    error = tables->error_;
    return nullptr;
  }
  return tables;
}

bool StandCsvTables::Write(const StandResult& stand) {
  if (!error_.empty()) return false;
  PutRow(stand_->file, StandOutputTable(), StandRow{runId_, stand});
  if (!Check(*stand_)) return false;
  for (const StandAttribute& attribute : stand.attributes)
    PutRow(attribute_->file, AttributeOutputTable(), AttributeRow{runId_, stand, attribute});
  if (!Check(*attribute_)) return false;
  for (const ResultCell& cell : stand.rows.cells)
    PutRow(result_->file, ResultOutputTable(), CellRow{runId_, stand, cell});
  if (!Check(*result_)) return false;
  for (const SummaryRow& summary : stand.rows.summary)
    PutRow(summary_->file, SummaryOutputTable(), StandSummaryRow{runId_, stand, summary});
  if (!Check(*summary_)) return false;
  for (const WarningRow& warning : stand.rows.warnings)
    PutRow(warning_->file, WarningOutputTable(), StandWarningRow{runId_, stand, warning});
  return Check(*warning_);
}

bool StandCsvTables::Finish(const RunRecord& run) {
  if (!error_.empty()) return false;
  Output runFile;
  if (!Open(runFile, "run.csv", CsvHeader(RunOutputTable()))) return false;
  PutRow(runFile.file, RunOutputTable(), RunRow{runId_, run});
  // The chain stops at the first failure; the files after it are closed by ~Output when their
  // owner goes.
  return Close(runFile) && Close(*stand_) && Close(*attribute_) && Close(*result_) &&
         Close(*summary_) && Close(*warning_);
}

}  // namespace grove
