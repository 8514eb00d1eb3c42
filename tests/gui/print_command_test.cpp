// PRINT in a real window: page setup (answered by the test), then the preview of the viewer's
// text at the printer font size of the field.

#include <dlfcn.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "frame_fixture.h"

namespace grove::testing {
namespace {

// The page setup dialog is the platform's own, not a window of the toolkit: the test answers it
// through the platform's toolkit, which the program has loaded.
class PageSetupCanceller : public wxTimer {
 public:
  PageSetupCanceller() {
    listToplevels_ =
        reinterpret_cast<ListToplevels>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    freeList_ = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_list_free"));
    dialogType_ = reinterpret_cast<DialogType>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_type"));
    isA_ = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    respond_ = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    isVisible_ = reinterpret_cast<IsVisible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
  }
  bool usable() const {
    return listToplevels_ && freeList_ && dialogType_ && isA_ && respond_ && isVisible_;
  }
  int answered() const { return answered_; }

  void Notify() override {
    List* windows = listToplevels_();
    for (List* item = windows; item; item = item->next) {
      if (isA_(item->data, dialogType_()) && isVisible_(item->data)) {
        respond_(item->data, kCancel);
        ++answered_;
      }
    }
    freeList_(windows);
  }

 private:
  struct List {
    void* data;
    List* next;
    List* previous;
  };
  using ListToplevels = List* (*)();
  using FreeList = void (*)(List*);
  using DialogType = unsigned long (*)();
  using IsA = int (*)(void*, unsigned long);
  using Respond = void (*)(void*, int);
  using IsVisible = int (*)(void*);
  static constexpr int kCancel = -6;

  ListToplevels listToplevels_;
  FreeList freeList_;
  DialogType dialogType_;
  IsA isA_;
  Respond respond_;
  IsVisible isVisible_;
  int answered_ = 0;
};

class PrintCommand : public FrameTest {
 protected:
  // PRINT with the font size field set to `fontSize`; the number of pages of its preview.
  int PreviewPages(const wxString& fontSize) {
    Find<wxTextCtrl>("ID_TEXTCTRLFONTSIZE")->SetValue(fontSize);
    PageSetupCanceller canceller;
    EXPECT_TRUE(canceller.usable());
    canceller.Start(200);
    Click("ID_BUTTON_PRINT");
    canceller.Stop();
    EXPECT_EQ(canceller.answered(), 1);

    wxPreviewFrame* preview = nullptr;
    WaitUntil([&] {
      for (wxWindow* window : wxTopLevelWindows)
        if ((preview = dynamic_cast<wxPreviewFrame*>(window))) return true;
      return false;
    });
    if (!preview) {
      ADD_FAILURE() << "no preview window";
      return 0;
    }
    EXPECT_EQ(preview->GetTitle(), "Easy Printing Demo Preview");
    Settle();  // the preview counts its pages once it is shown
    const int pages = preview->GetControlBar()->GetPrintPreview()->GetMaxPage();
    preview->Destroy();
    Settle();
    return pages;
  }
};

TEST_F(PrintCommand, PreviewsTheViewerTextAtTheFieldsFontSize) {
  wxString report;
  for (int line = 1; line <= 400; ++line)
    report += wxString::Format("%4d  WHITE OAK        12.5   3.0   0.0  <  &  >\n", line);
  Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue(report);

  const int small = PreviewPages("8");
  const int standard = PreviewPages("10");
  const int large = PreviewPages("18");
  const int outOfRange = PreviewPages("19");
  EXPECT_GT(small, 1);
  EXPECT_LT(small, standard);
  EXPECT_LT(standard, large);
  EXPECT_EQ(outOfRange, standard);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PrintCommand, AnEmptyViewerPreviewsOnePage) {
  Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue("");
  EXPECT_EQ(PreviewPages("10"), 1);
}

}  // namespace
}  // namespace grove::testing
