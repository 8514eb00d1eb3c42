#include "report/report_writer.h"

#include "report/csv_reports.h"
#include "report/report_set.h"
#include "report/text_reports.h"

namespace grove {

void WriteReports(const Model& model, const ReportRequests& requests, ReportProblems& problems,
                  AppendedReports* appended) {
  ReportSet reports(problems);
  // In CSV format every named file is written "w+" by the CSV writer, whatever the text
  // writers would have opened before it.
  if (requests.format == OutputFormat::Csv) WriteCsvReports(model, requests, reports);
  else WriteTextReports(model, requests, reports, appended);
  reports.Commit();
}

}  // namespace grove
