// The six file choosers: each writes the chosen path into its own field only; cancelling leaves
// the field as it was. The test answers the dialog itself.

#include <dlfcn.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "frame_fixture.h"

namespace grove::testing {
namespace {

// Answers the next file dialog that opens: chooses `path`, or cancels when it is empty. The
// dialog is the platform's own; the toolkit tells the test when it goes modal.
class DialogAnswer : public wxModalDialogHook, public wxTimer {
 public:
  explicit DialogAnswer(wxString path) : path_(std::move(path)) { Register(); }
  ~DialogAnswer() override { Unregister(); }
  wxString message, wildcard;
  long style = 0;
  bool answered = false;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
      dialog_ = files;
      StartOnce(100);
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

  // First the choice, then, once the dialog has taken it (it changes folders in the
  // background), the answer.
  void Notify() override {
    if (!answered) {
      message = dialog_->GetMessage();
      wildcard = dialog_->GetWildcard();
      style = dialog_->GetWindowStyle();
      answered = true;
      if (!path_.empty()) {
        dialog_->SetPath(path_);
        StartOnce(100);
        return;
      }
      dialog_->EndModal(wxID_CANCEL);
      return;
    }
    if (dialog_->GetPath() != path_ && ++waits_ < 50) {
      StartOnce(100);
      return;
    }
    dialog_->EndModal(wxID_OK);
  }

 private:
  wxString path_;
  wxFileDialog* dialog_ = nullptr;
  int waits_ = 0;
};

const char kInputWildcard[] =
    "Data files (*.txt;*.DAT)|*.txt;*.DAT;*.[tT][xX][tT];*.[dD][aA][tT]|All files (*)|*";
const char kOutputWildcard[] =
    "Data files (*.txt;*.csv)|*.txt;*.csv;*.[tT][xX][tT];*.[cC][sS][vV]|All files (*)|*";

// Whether the desktop's file chooser lists `name` under the patterns of `filter` (";" between
// them), asked of its own filter matching, which the program has loaded.
bool ChooserShows(const wxString& filter, const char* name) {
  struct FilterInfo {
    int contains;
    const char* filename;
    const char* uri;
    const char* displayName;
    const char* mimeType;
  };
  constexpr int kDisplayName = 1 << 2;
  using New = void* (*)();
  using AddPattern = void (*)(void*, const char*);
  using Filter = int (*)(void*, const FilterInfo*);
  using Unref = void (*)(void*);
  auto newFilter = reinterpret_cast<New>(dlsym(RTLD_DEFAULT, "gtk_file_filter_new"));
  auto addPattern =
      reinterpret_cast<AddPattern>(dlsym(RTLD_DEFAULT, "gtk_file_filter_add_pattern"));
  auto filterFile = reinterpret_cast<Filter>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
  auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
  if (!newFilter || !addPattern || !filterFile || !unref) {
    ADD_FAILURE() << "the desktop's file filter functions are not loaded";
    return false;
  }
  void* gtkFilter = newFilter();
  for (const wxString& pattern : wxSplit(filter, ';')) addPattern(gtkFilter, pattern.utf8_str());
  const FilterInfo info{kDisplayName, nullptr, nullptr, name, nullptr};
  const bool shown = filterFile(gtkFilter, &info);
  unref(gtkFilter);
  return shown;
}

const char* const kFields[] = {"ID_TEXT_TREEFILE", "ID_TEXT_REPRO_FILE", "ID_TEXTCTRL4",
                               "ID_TEXTCTRL1",     "ID_TEXTCTRL2",       "ID_TEXTCTRL3"};

using FileChoosers = FrameTest;

TEST_F(FileChoosers, EachWritesOnlyItsOwnField) {
  ScratchDirectory scratch;
  struct Chooser {
    const char* button;
    const char* field;
    const char* message;
    const char* wildcard;
  };
  const Chooser choosers[] = {
      {"ID_INPUT_TREE_FILE_BUTTON", "ID_TEXT_TREEFILE", "Choose a tree plot file to open",
       kInputWildcard},
      {"ID_INPUT_REPRO_FILE_BUTTON", "ID_TEXT_REPRO_FILE",
       "Choose an advanced reproduction plot file to open", kInputWildcard},
      {"ID_BUTTON_PREHARVEST", "ID_TEXTCTRL4", "Save the pre-harvest report as",
       kOutputWildcard},
      {"ID_BUTTON_OUTPUT_YEAR5", "ID_TEXTCTRL1", "Save the year 5 report as", kOutputWildcard},
      {"ID_BUTTON_OUTPUT_YEAR10", "ID_TEXTCTRL2", "Save the year 10 report as", kOutputWildcard},
      {"ID_BUTTON_OUTPUT_YEAR21", "ID_TEXTCTRL3", "Save the year 21 report as", kOutputWildcard},
  };
  for (const char* field : kFields) SetField(field, "typed by hand");
  for (const Chooser& chooser : choosers) {
    SCOPED_TRACE(chooser.button);
    const std::string chosen = scratch.File(std::string(chooser.field) + ".txt");
    WriteWholeFile(chosen, "x");
    DialogAnswer answer(chosen);
    Click(chooser.button);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.message, chooser.message);
    EXPECT_EQ(answer.wildcard, chooser.wildcard);
    EXPECT_FALSE(answer.style & wxFD_OVERWRITE_PROMPT);
    // A dialog that saves says so, and one that opens says that.
    const bool saves = answer.style & wxFD_SAVE;
    EXPECT_EQ(answer.message.Lower().Contains("save"), saves) << answer.message;
    EXPECT_EQ(answer.message.Lower().Contains("open"), !saves) << answer.message;
    EXPECT_EQ(Find<wxTextCtrl>(chooser.field)->GetValue(), chosen);
    for (const char* field : kFields) {
      if (std::string(field) == chooser.field) continue;
      const wxString value = Find<wxTextCtrl>(field)->GetValue();
      EXPECT_TRUE(value == "typed by hand" || value.EndsWith(std::string(field) + ".txt"))
          << field << ": " << value;
    }
  }
  // The options of the rows are not touched.
  EXPECT_EQ(Find<wxRadioBox>("ID_RADIOBOX_YEAR10")->GetSelection(), 0);
  EXPECT_FALSE(Find<wxCheckBox>("ID_CHECKBOX8")->GetValue());
}

// The data files filter comes first and matches its extensions in any letter case; the second
// filter shows every file.
TEST_F(FileChoosers, FiltersMatchInAnyCaseAndAllFilesAreOffered) {
  struct Case {
    const char* button;
    const char* name;
    bool shownByDataFilter;
  };
  const Case cases[] = {
      {"ID_INPUT_TREE_FILE_BUTTON", "stand.txt", true},
      {"ID_INPUT_TREE_FILE_BUTTON", "STAND.TXT", true},
      {"ID_INPUT_TREE_FILE_BUTTON", "stand.Txt", true},
      {"ID_INPUT_TREE_FILE_BUTTON", "stand.DAT", true},
      {"ID_INPUT_TREE_FILE_BUTTON", "stand.dat", true},
      {"ID_INPUT_REPRO_FILE_BUTTON", "repro.Dat", true},
      {"ID_INPUT_TREE_FILE_BUTTON", "stand.csv", false},
      {"ID_INPUT_TREE_FILE_BUTTON", "stand.txt.bak", false},
      {"ID_BUTTON_OUTPUT_YEAR10", "year10.CSV", true},
      {"ID_BUTTON_OUTPUT_YEAR10", "year10.TXT", true},
      {"ID_BUTTON_PREHARVEST", "pre.dat", false},
  };
  for (const Case& c : cases) {
    DialogAnswer answer{wxString()};
    Click(c.button);
    ASSERT_TRUE(answer.answered);
    wxArrayString descriptions, filters;
    ASSERT_EQ(wxParseCommonDialogsFilter(answer.wildcard, descriptions, filters), 2);
    EXPECT_EQ(descriptions[1], "All files (*)");
    EXPECT_EQ(ChooserShows(filters[0], c.name), c.shownByDataFilter) << c.button << " " << c.name;
    EXPECT_TRUE(ChooserShows(filters[1], c.name)) << c.name;
  }
}

TEST_F(FileChoosers, CancelLeavesTheFieldAsItWas) {
  SetField("ID_TEXTCTRL2", "my year 10 report.txt");
  DialogAnswer answer{wxString()};
  Click("ID_BUTTON_OUTPUT_YEAR10");
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(Find<wxTextCtrl>("ID_TEXTCTRL2")->GetValue(), "my year 10 report.txt");
}

}  // namespace
}  // namespace grove::testing
