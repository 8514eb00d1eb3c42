#include "export/stand_csv_tables.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "input/file_names.h"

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

// Every digit needed to read back the same double.
void PutReal(std::FILE* file, double value) {
  if (!std::isnan(value)) std::fprintf(file, "%.17g", value);
}

void PutCount(std::FILE* file, long long value) {
  if (value >= 0) std::fprintf(file, "%lld", value);
}

void PutOptional(std::FILE* file, const std::optional<int>& value) {
  if (value) std::fprintf(file, "%d", *value);
}

void PutFlag(std::FILE* file, bool known, bool flag) {
  if (known) std::fputc(flag ? '1' : '0', file);
}

// The run and the stand that start every row of the stand's tables.
void PutKey(std::FILE* file, long long runId, const std::string& stand) {
  std::fprintf(file, "%lld,", runId);
  PutText(file, stand);
}

}  // namespace

struct StandCsvTables::Output {
  std::string path;
  std::FILE* file = nullptr;
  ~Output() {
    if (file) std::fclose(file);
  }
};

const std::vector<std::string>& StandCsvFileNames() {
  static const std::vector<std::string> kNames = {
      "run.csv",           "stand.csv",   "stand_attribute.csv", "result.csv",
      "stand_summary.csv", "warning.csv", "unit.csv"};
  return kNames;
}

StandCsvTables::StandCsvTables(std::string folder, long long runId)
    : folder_(std::move(folder)), runId_(runId) {}

StandCsvTables::~StandCsvTables() = default;

bool StandCsvTables::Open(Output& output, const char* name, const char* header) {
  output.path = (std::filesystem::path(folder_) / name).string();
  output.file = std::fopen(output.path.c_str(), "wb");
  if (!output.file) return Check(output);
  std::setvbuf(output.file, nullptr, _IOFBF, 1 << 16);
  std::fputs(header, output.file);
  return Check(output);
}

bool StandCsvTables::Check(Output& output) {
  if (output.file && !std::ferror(output.file)) return true;
  if (error_.empty()) {
    error_ = output.path + ": could not be written: " + std::strerror(errno ? errno : EIO);
  }
  return false;
}

bool StandCsvTables::Close(Output& output) {
  if (!output.file) return Check(output);
  const bool written = std::fflush(output.file) == 0 && !std::ferror(output.file) &&
                       ::fsync(fileno(output.file)) == 0;
  const int closed = std::fclose(output.file);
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
      tables->Open(*tables->stand_, "stand.csv",
                   "run_id,stand,trees_file,repro_file,has_trees,has_repro,status,message,"
                   "tree_records,repro_records,tree_records_used,repro_records_used,"
                   "tree_records_left_out,repro_records_left_out,plots,repro_plots,"
                   "plot_area_acres,repro_plot_area_acres,stand_age,stand_age_default,"
                   "site_index,site_index_default,site_index_species\n") &&
      tables->Open(*tables->attribute_, "stand_attribute.csv",
                   "run_id,stand,name,value,value_number\n") &&
      tables->Open(*tables->result_, "result.csv",
                   "run_id,stand,year,origin,metric,grouping,row_number,row_label,spcd,"
                   "is_total_row,class_number,class_midpoint,class_unit,is_total_class,value\n") &&
      tables->Open(*tables->unit_, "unit.csv", "metric,unit,meaning\n") &&
      tables->Open(*tables->summary_, "stand_summary.csv",
                   "run_id,stand,year,origin,stems_per_acre,basal_area_per_acre,"
                   "stocking_percent,oak_share_percent,basal_area_left_out_percent\n") &&
      tables->Open(*tables->warning_, "warning.csv",
                   "run_id,stand,kind,code,records,stems_per_acre,basal_area_per_acre,"
                   "message\n");
  if (opened) {
    std::fputs("stm,trees/acre,stem density: trees per acre\n"
               "bas,sq ft/acre,basal area: square feet per acre\n"
               "stk,percent,stocking: percent of full stocking\n",
               tables->unit_->file);
  }
  if (!opened || !tables->Close(*tables->unit_)) {
    error = tables->error_;
    return nullptr;
  }
  return tables;
}

bool StandCsvTables::Write(const StandResult& stand) {
  if (!error_.empty()) return false;
  const InputsUsed& used = stand.rows.inputs;
  std::FILE* file = stand_->file;
  PutKey(file, runId_, stand.stand);
  std::fputc(',', file);
  if (IsFileGiven(stand.treesFile)) PutText(file, stand.treesFile);
  std::fputc(',', file);
  if (IsFileGiven(stand.reproFile)) PutText(file, stand.reproFile);
  std::fprintf(file, ",%d,%d,%s,", used.hasTrees ? 1 : 0, used.hasRepro ? 1 : 0,
               stand.ok ? "ok" : "error");
  PutText(file, stand.message);
  for (const int count : {used.treeRecords, used.reproRecords, used.treeRecordsUsed,
                          used.reproRecordsUsed, used.treeRecordsLeftOut,
                          used.reproRecordsLeftOut, used.plots, used.reproPlots}) {
    std::fputc(',', file);
    PutCount(file, count);
  }
  std::fputc(',', file);
  PutReal(file, used.plotAreaAcres);
  std::fputc(',', file);
  PutReal(file, used.reproPlotAreaAcres);
  std::fputc(',', file);
  PutOptional(file, used.standAge);
  std::fputc(',', file);
  PutFlag(file, used.standAge.has_value(), used.standAgeDefault);
  std::fputc(',', file);
  PutOptional(file, used.siteIndex);
  std::fputc(',', file);
  PutFlag(file, used.siteIndex.has_value(), used.siteIndexDefault);
  std::fputc(',', file);
  PutOptional(file, used.siteIndexSpecies);
  std::fputc('\n', file);
  if (!Check(*stand_)) return false;

  for (const StandAttribute& attribute : stand.attributes) {
    PutKey(attribute_->file, runId_, stand.stand);
    std::fputc(',', attribute_->file);
    PutText(attribute_->file, attribute.name);
    std::fputc(',', attribute_->file);
    PutText(attribute_->file, attribute.value);
    std::fputc(',', attribute_->file);
    if (const std::optional<double> number = AttributeNumber(attribute.value))
      PutReal(attribute_->file, *number);
    std::fputc('\n', attribute_->file);
  }
  if (!Check(*attribute_)) return false;

  std::FILE* out = result_->file;
  for (const ResultCell& cell : stand.rows.cells) {
    PutKey(out, runId_, stand.stand);
    std::fprintf(out, ",%d,%s,%s,%s,%d,", YearOf(cell.period), OriginName(cell.origin),
                 MetricName(cell.metric), GroupingName(cell.grouping), cell.row);
    PutText(out, TrimmedRowLabel(cell.grouping, cell.row));
    std::fputc(',', out);
    if (cell.spcd > 0) std::fprintf(out, "%d", cell.spcd);
    std::fprintf(out, ",%d,%d,", cell.isTotalRow ? 1 : 0, cell.classNumber);
    PutReal(out, cell.midpoint);
    std::fprintf(out, ",%s,%d,", ClassUnit(cell.period), cell.isTotalClass ? 1 : 0);
    PutReal(out, cell.value);
    std::fputc('\n', out);
  }
  if (!Check(*result_)) return false;

  for (const SummaryRow& row : stand.rows.summary) {
    PutKey(summary_->file, runId_, stand.stand);
    std::fprintf(summary_->file, ",%d,%s", YearOf(row.period), OriginName(row.origin));
    for (const double value : {row.stemsPerAcre, row.basalAreaPerAcre, row.stockingPercent,
                               row.oakSharePercent, row.basalAreaLeftOutPercent}) {
      std::fputc(',', summary_->file);
      PutReal(summary_->file, value);
    }
    std::fputc('\n', summary_->file);
  }
  if (!Check(*summary_)) return false;

  for (const WarningRow& row : stand.rows.warnings) {
    std::FILE* w = warning_->file;
    PutKey(w, runId_, stand.stand);
    std::fputc(',', w);
    PutText(w, row.kind);
    std::fputc(',', w);
    PutCount(w, row.code);
    std::fputc(',', w);
    PutCount(w, row.records);
    std::fputc(',', w);
    PutReal(w, row.stemsPerAcre);
    std::fputc(',', w);
    PutReal(w, row.basalAreaPerAcre);
    std::fputc(',', w);
    PutText(w, row.message);
    std::fputc('\n', w);
  }
  return Check(*warning_);
}

bool StandCsvTables::Finish(const RunRecord& run) {
  if (!error_.empty()) return false;
  Output runFile;
  if (!Open(runFile, "run.csv",
            "run_id,program_version,started_utc,finished_utc,input,command_line,report_options,"
            "results,jobs,stands,stands_failed,seedling_x,repro_k,repro_l,repro_y,default_age,"
            "default_site_index,label\n"))
    return false;
  std::FILE* file = runFile.file;
  std::fprintf(file, "%lld,", runId_);
  for (const std::string* text : {&run.programVersion, &run.startedUtc, &run.finishedUtc,
                                  &run.input, &run.commandLine, &run.reportOptions}) {
    PutText(file, *text);
    std::fputc(',', file);
  }
  std::fprintf(file, "%s,%d,%lld,%lld", run.results == ResultsWritten::kAll ? "all" : "summary",
               run.jobs, run.stands, run.standsFailed);
  const InventoryDefaults& defaults = run.defaults;
  if (defaults.given) {
    std::fputc(',', file);
    PutReal(file, defaults.seedlingX);
    std::fprintf(file, ",%d,%d,", defaults.reproK, defaults.reproL);
    PutReal(file, defaults.reproY);
    std::fputc(',', file);
    PutCount(file, defaults.defaultAge);
    std::fputc(',', file);
    PutCount(file, defaults.defaultSiteIndex);
  } else {
    std::fputs(",,,,,,", file);
  }
  std::fputc(',', file);
  PutText(file, run.label);
  std::fputc('\n', file);
  return Close(runFile) && Close(*stand_) && Close(*attribute_) && Close(*result_) &&
         Close(*summary_) && Close(*warning_);
}

}  // namespace grove
