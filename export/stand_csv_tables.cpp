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

}  // namespace

struct StandCsvTables::Output {
  std::string path;
  std::FILE* file = nullptr;
  ~Output() {
    if (file) std::fclose(file);
  }
};

const std::vector<std::string>& StandCsvFileNames() {
  static const std::vector<std::string> kNames = {"run.csv",  "stand.csv", "stand_attribute.csv",
                                                  "result.csv", "unit.csv", "stand_summary.csv"};
  return kNames;
}

StandCsvTables::StandCsvTables(std::string folder) : folder_(std::move(folder)) {}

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
                                                       std::string& error) {
  std::unique_ptr<StandCsvTables> tables(new StandCsvTables(folder));
  tables->stand_ = std::make_unique<Output>();
  tables->attribute_ = std::make_unique<Output>();
  tables->result_ = std::make_unique<Output>();
  tables->unit_ = std::make_unique<Output>();
  tables->summary_ = std::make_unique<Output>();
  const bool opened =
      tables->Open(*tables->stand_, "stand.csv",
                   "stand,trees_file,repro_file,status,message,tree_records,repro_records,"
                   "plots,repro_plots,plot_area_acres,repro_plot_area_acres\n") &&
      tables->Open(*tables->attribute_, "stand_attribute.csv", "stand,name,value\n") &&
      tables->Open(*tables->result_, "result.csv",
                   "stand,year,origin,metric,grouping,row_number,row_label,class_number,"
                   "class_midpoint,class_unit,value\n") &&
      tables->Open(*tables->unit_, "unit.csv", "metric,unit,meaning\n") &&
      tables->Open(*tables->summary_, "stand_summary.csv",
                   "stand,year,origin,stems_per_acre,basal_area_per_acre,stocking_percent,"
                   "oak_share_of_stocking\n");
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
  std::FILE* file = stand_->file;
  PutText(file, stand.stand);
  std::fputc(',', file);
  if (IsFileGiven(stand.treesFile)) PutText(file, stand.treesFile);
  std::fputc(',', file);
  if (IsFileGiven(stand.reproFile)) PutText(file, stand.reproFile);
  std::fputs(stand.ok ? ",ok," : ",error,", file);
  PutText(file, stand.message);
  std::fputc(',', file);
  PutCount(file, stand.treeRecords);
  std::fputc(',', file);
  PutCount(file, stand.reproRecords);
  std::fputc(',', file);
  PutCount(file, stand.plots);
  std::fputc(',', file);
  PutCount(file, stand.reproPlots);
  std::fputc(',', file);
  PutReal(file, stand.plotAreaAcres);
  std::fputc(',', file);
  PutReal(file, stand.reproPlotAreaAcres);
  std::fputc('\n', file);
  if (!Check(*stand_)) return false;

  for (const StandAttribute& attribute : stand.attributes) {
    PutText(attribute_->file, stand.stand);
    std::fputc(',', attribute_->file);
    PutText(attribute_->file, attribute.name);
    std::fputc(',', attribute_->file);
    PutText(attribute_->file, attribute.value);
    std::fputc('\n', attribute_->file);
  }
  if (!Check(*attribute_)) return false;

  // The summary as the view computes it: the OAK tables' total row and TOTAL column.
  struct Summary {
    Period period;
    ResultOrigin origin;
    double metric[3] = {NAN, NAN, NAN};
    double oak = NAN;
  };
  std::vector<Summary> summaries;
  std::FILE* out = result_->file;
  for (const ResultRow& row : stand.rows) {
    PutText(out, stand.stand);
    std::fprintf(out, ",%d,%s,%s,%s,%d,", YearOf(row.period), OriginName(row.origin),
                 MetricName(row.metric), GroupingName(row.grouping), row.row);
    PutText(out, TrimmedRowLabel(row.grouping, row.row));
    std::fprintf(out, ",%d,", row.classNumber);
    PutReal(out, row.midpoint);
    std::fprintf(out, ",%s,", ClassUnit(row.period));
    PutReal(out, row.value);
    std::fputc('\n', out);

    if (row.grouping != kOak || !row.IsTotalColumn()) continue;
    if (summaries.empty() || summaries.back().period != row.period ||
        summaries.back().origin != row.origin)
      summaries.push_back({row.period, row.origin});
    Summary& summary = summaries.back();
    if (row.row == kOakTotalRow) summary.metric[row.metric] = row.value;
    if (row.metric == kStk && (row.row == 5 || row.row == 6))
      summary.oak = std::isnan(summary.oak) ? row.value : summary.oak + row.value;
  }
  if (!Check(*result_)) return false;
  for (const Summary& summary : summaries) {
    PutText(summary_->file, stand.stand);
    std::fprintf(summary_->file, ",%d,%s,", YearOf(summary.period), OriginName(summary.origin));
    for (const double value : summary.metric) {
      PutReal(summary_->file, value);
      std::fputc(',', summary_->file);
    }
    const double stocking = summary.metric[kStk];
    if (!std::isnan(summary.oak) && !std::isnan(stocking) && stocking != 0.0)
      PutReal(summary_->file, summary.oak / stocking);
    std::fputc('\n', summary_->file);
  }
  return Check(*summary_);
}

bool StandCsvTables::Finish(const RunRecord& run) {
  if (!error_.empty()) return false;
  Output runFile;
  if (!Open(runFile, "run.csv",
            "program_version,started_utc,finished_utc,input,jobs,stands,stands_failed,"
            "seedling_x,repro_k,repro_l,repro_y,default_age,default_site_index\n"))
    return false;
  PutText(runFile.file, run.programVersion);
  std::fputc(',', runFile.file);
  PutText(runFile.file, run.startedUtc);
  std::fputc(',', runFile.file);
  PutText(runFile.file, run.finishedUtc);
  std::fputc(',', runFile.file);
  PutText(runFile.file, run.input);
  std::fprintf(runFile.file, ",%d,%lld,%lld", run.jobs, run.stands, run.standsFailed);
  const InventoryDefaults& defaults = run.defaults;
  if (defaults.given) {
    std::fputc(',', runFile.file);
    PutReal(runFile.file, defaults.seedlingX);
    std::fprintf(runFile.file, ",%d,%d,", defaults.reproK, defaults.reproL);
    PutReal(runFile.file, defaults.reproY);
    std::fputc(',', runFile.file);
    if (defaults.defaultAge >= 0) std::fprintf(runFile.file, "%d", defaults.defaultAge);
    std::fputc(',', runFile.file);
    if (defaults.defaultSiteIndex >= 0) std::fprintf(runFile.file, "%d", defaults.defaultSiteIndex);
  } else {
    std::fputs(",,,,,,", runFile.file);
  }
  std::fputc('\n', runFile.file);
  return Close(runFile) && Close(*stand_) && Close(*attribute_) && Close(*result_) &&
         Close(*summary_);
}

}  // namespace grove
