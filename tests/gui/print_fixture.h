#pragma once
// PRINT in a real window, for the tests of printing: the modal dialogs of printing answered by
// the test, and PRINT of a text up to its preview, laid out on its pages.

#include <wx/generic/prntdlgg.h>
#include <wx/infobar.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

#include "frame_fixture.h"
#include "viewer/report_printing.h"

namespace grove::testing {

// Answers the modal dialogs of printing in place of the user: the page setup dialog and the
// print dialog are handed to the test's functions, which return the button pressed.
class DialogAnswers : public wxModalDialogHook {
 public:
  // The user takes the page setup as it opens.
  std::function<int(wxGenericPageSetupDialog&)> pageSetup = [](wxGenericPageSetupDialog&) {
    return int(wxID_OK);
  };
  std::function<int(wxPrintDialogBase&)> print = [](wxPrintDialogBase&) { return wxID_CANCEL; };
  int pageSetups = 0, prints = 0;

  DialogAnswers() { Register(); }
  ~DialogAnswers() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* setup = dynamic_cast<wxGenericPageSetupDialog*>(dialog)) {
      ++pageSetups;
      return pageSetup(*setup);
    }
    if (auto* printDialog = dynamic_cast<wxPrintDialogBase*>(dialog)) {
      ++prints;
      return print(*printDialog);
    }
    ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
    return wxID_CANCEL;
  }
};

inline std::vector<wxPreviewFrame*> OpenPreviews() {
  std::vector<wxPreviewFrame*> previews;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
      if (!preview->IsBeingDeleted()) previews.push_back(preview);
  return previews;
}

class PrintCommand : public FrameTest {
 protected:
  void TearDown() override {
    for (wxPreviewFrame* preview : OpenPreviews()) preview->Destroy();
    FrameTest::TearDown();
  }

  // PRINT with the viewer holding `text` and the font size field `fontSize`; the preview it
  // opened, drawn, or nullptr.
  wxPreviewFrame* Print(const wxString& text, const wxString& fontSize = "10") {
    Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue(text);
    return PrintViewer(fontSize);
  }

  // PRINT of what the viewer shows, as Print.
  wxPreviewFrame* PrintViewer(const wxString& fontSize = "10") {
    Find<wxTextCtrl>("ID_TEXTCTRLFONTSIZE")->SetValue(fontSize);
    const size_t before = OpenPreviews().size();
    const int setupsBefore = answers_.pageSetups;
    Click("ID_BUTTON_PRINT");
    EXPECT_EQ(answers_.pageSetups, setupsBefore + 1) << "one page setup per PRINT";
    const std::vector<wxPreviewFrame*> previews = OpenPreviews();
    if (previews.size() != before + 1) {
      ADD_FAILURE() << "no new preview window";
      return nullptr;
    }
    wxPreviewFrame* preview = previews.back();
    EXPECT_TRUE(WaitUntil([&] { return preview->IsShownOnScreen(); }));
    // The preview lays the document out on its pages when it first draws a page.
    EXPECT_TRUE(WaitUntil([&] {
      auto* printout = dynamic_cast<ReportPrintout*>(Preview(preview)->GetPrintout());
      return printout && printout->LaidOut();
    }));
    return preview;
  }

  static wxPrintPreviewBase* Preview(wxPreviewFrame* frame) {
    return frame->GetControlBar()->GetPrintPreview();
  }

  int Pages(const wxString& text, const wxString& fontSize) {
    wxPreviewFrame* preview = Print(text, fontSize);
    if (!preview) return 0;
    const int pages = Preview(preview)->GetMaxPage();
    preview->Destroy();
    Settle();
    return pages;
  }

  static bool WarnsOfCutColumns(wxPreviewFrame* preview) {
    for (wxWindow* child : preview->GetChildren())
      if (dynamic_cast<wxInfoBar*>(child) && child->IsShown()) return true;
    return false;
  }

  DialogAnswers answers_;
};

}  // namespace grove::testing
