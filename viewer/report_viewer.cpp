// The report viewer of the results page: one report file at a time, re-read from disk at every
// display.

#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "input/file_names.h"
#include "ui/grove_frame.h"

namespace grove {
namespace {

// The REPORTS choices, in item order.
enum ReportChoice { kYear5Report = 0, kYear10Report = 1, kYear21Report = 2, kPreharvestReport = 3 };

bool IsNamed(const wxString& name) { return name != kNoFile; }

}  // namespace

void GroveFrame::ShowReportFile(const wxString& fileName) {
  BuildPages();
  // A file that cannot be read is reported by the toolkit's error log; the viewer keeps its text.
  if (viewer_->LoadFile(fileName)) viewer_->ShowPosition(0);
}

void GroveFrame::ShowRunReports(const wxString& preharvestFile, const wxString& year5File,
                                const wxString& year10File, const wxString& year21File) {
  BuildPages();
  const std::pair<const wxString*, ReportChoice> reports[] = {
      {&preharvestFile, kPreharvestReport},
      {&year5File, kYear5Report},
      {&year10File, kYear10Report},
      {&year21File, kYear21Report},
  };
  for (const auto& [name, choice] : reports) {
    if (!IsNamed(*name)) continue;
    ShowReportFile(*name);
    reportChoice_->SetSelection(choice);
  }
}

void GroveFrame::OnReportChoice(wxCommandEvent&) {
  const wxTextCtrl* fields[] = {year5FileField_, year10FileField_, year21FileField_,
                                preharvestFileField_};
  const int choice = reportChoice_->GetSelection();
  if (choice < 0 || choice > 3) return;
  const wxString name = fields[choice]->GetValue();
  if (name.empty()) {
    viewer_->Clear();
    viewer_->AppendText(_("AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS"));
    return;
  }
  ShowReportFile(name);
}

}  // namespace grove
