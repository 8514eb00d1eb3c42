// PRINT: the viewer's text, page setup, then a print preview from which the user prints.

#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "ui/grove_frame.h"
#include "viewer/print_document.h"

namespace grove {

void GroveFrame::OnPrintButtonClick(wxCommandEvent&) {
  const wxString document = PrintDocument(viewer_->GetValue());
  const int fontSize = PrintFontSize(printFontSize_->GetValue());

  // A new print object each time: every PRINT starts from the default page setup.
  printer_ = std::make_unique<wxHtmlEasyPrinting>(_("Easy Printing Demo"), this);
  printer_->SetStandardFonts(fontSize, wxEmptyString, wxEmptyString);
  printer_->PageSetup();
  printer_->PreviewText(document, wxEmptyString);
}

}  // namespace grove
