#include "report/report_writer.h"

#include "model/this_run_tables.h"
#include "report/csv_reports.h"
#include "report/report_set.h"
#include "report/text_reports.h"

namespace grove {

void WriteReports(const Model& model, const ReportRequests& requests, ReportProblems& problems,
                  AppendedReports* appended) {
  ReportSet reports(problems);
  // A report that this run cannot fill is not opened, in either format: it keeps what it held.
  const ReportRequests filled =
      WithoutUnfilledReports(requests, ThisRunReadTrees(model), ThisRunReadRepro(model));
  // In CSV format every named file is written "w+" by the CSV writer, whatever the text
  // writers would have opened before it.
  switch (requests.format) {
    case OutputFormat::Csv: WriteCsvReports(model, filled, reports); break;
    case OutputFormat::Text: WriteTextReports(model, filled, reports, appended); break;
  }
  reports.Commit();
}

}  // namespace grove
