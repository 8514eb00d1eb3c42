// The report viewer of the results page: one report file at a time, re-read from disk at every
// display.

#include <unistd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstring>

#include "input/file_names.h"
#include "ui/grove_frame.h"
#include "ui/regular_file.h"

namespace grove {
namespace {

std::string NarrowName(const wxString& name) {
  const wxCharBuffer narrow = name.fn_str();
  return narrow.data() ? std::string(narrow.data()) : std::string();
}

// Why the file cannot be shown; empty when it can be read. A pipe or a device is never opened:
// reading it could wait for ever.
wxString UnreadableReason(const wxString& fileName) {
  const std::string narrow = NarrowName(fileName);
  if (narrow.empty()) return _("its name cannot be written on this system");
  const std::string special = SpecialFileReason(narrow);
  if (!special.empty()) return wxString(special);
  if (access(narrow.c_str(), R_OK) != 0) return wxString(std::strerror(errno));
  return wxString();
}

}  // namespace

void GroveFrame::ShowReportFile(const wxString& fileName) {
  // A file that cannot be read is named in the message; the viewer keeps its text.
  const wxString reason = UnreadableReason(fileName);
  if (!reason.empty()) {
    wxLogError(_("The report file \"%s\" could not be shown: %s."), fileName, reason);
    return;
  }
  if (viewer_->LoadFile(fileName)) viewer_->ShowPosition(0);
}

void GroveFrame::ShowReport(int choice, const wxString& fileName) {
  const LastRunReport& lastRun = lastRunReports_[choice];
  if (lastRun.file == NarrowName(fileName) && !lastRun.notWritten.empty()) {
    viewer_->SetValue(wxString::Format(
        _("\"%s\" was not written by the last RUN: %s.\nA file of that name on disk holds the "
          "results of an earlier run."),
        fileName, wxString(lastRun.notWritten.c_str(), *wxConvFileName)));
    return;
  }
  ShowReportFile(fileName);
}

void GroveFrame::ShowRunReports(const wxString& preharvestFile, const wxString& year5File,
                                const wxString& year10File, const wxString& year21File) {
  const std::pair<const wxString*, ReportChoice> reports[] = {
      {&preharvestFile, kPreharvestReport},
      {&year5File, kYear5Report},
      {&year10File, kYear10Report},
      {&year21File, kYear21Report},
  };
  // The viewer ends on the last report of this order that the run wrote; when it wrote none of
  // those named, on the last one named, which says why it was not written.
  int lastWritten = -1, lastNamed = -1;
  for (int i = 0; i < 4; ++i) {
    if (!IsFileGiven(NarrowName(*reports[i].first))) continue;
    lastNamed = i;
    if (lastRunReports_[reports[i].second].notWritten.empty()) lastWritten = i;
  }
  for (int i = 0; i < 4; ++i) {
    const auto& [name, choice] = reports[i];
    if (!IsFileGiven(NarrowName(*name))) continue;
    const bool written = lastRunReports_[choice].notWritten.empty();
    if (!written && !(lastWritten < 0 && i == lastNamed)) continue;
    ShowReport(choice, *name);
    reportChoice_->SetSelection(choice);
  }
}

void GroveFrame::OnReportChoice(wxCommandEvent&) {
  const wxTextCtrl* fields[] = {year5FileField_, year10FileField_, year21FileField_,
                                preharvestFileField_};
  const int choice = reportChoice_->GetSelection();
  if (choice < 0 || choice >= kReportChoices) return;
  const wxString name = fields[choice]->GetValue();
  if (name.empty()) {
    viewer_->Clear();
    viewer_->AppendText(_("AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS"));
    return;
  }
  ShowReport(choice, name);
}

}  // namespace grove
