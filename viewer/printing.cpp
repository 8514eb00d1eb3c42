// PRINT: the viewer's text, page setup, then a print preview from which the user prints.

#include <wx/intl.h>
#include <wx/textctrl.h>

#include "ui/grove_frame.h"
#include "viewer/print_document.h"
#include "viewer/report_printing.h"

namespace grove {

void GroveFrame::OnPrintButtonClick(wxCommandEvent&) {
  const wxString text = viewer_->GetValue();
  const int fontSize = PrintFontSize(printFontSize_->GetValue());

  // A new print object each time: every PRINT starts from the same page setup.
  auto printer = std::make_unique<ReportPrinting>(_("Easy Printing Demo"), this, fontSize, text);
  printer->SetUpPage();
  printer->PreviewText(PrintDocument(text), wxEmptyString);
  printer_ = std::move(printer);
}

}  // namespace grove
