#include "ui/input_page.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "input/file_names.h"
#include "run/inventory_summary.h"
#include "ui/controls.h"
#include "ui/file_summary.h"
#include "ui/fonts.h"

namespace grove {
namespace {

// A summary asks for no width of its own: it takes its field's width and wraps in it, so that
// a long message stays whole. Two lines are kept free, so that the page does not jump for most
// messages.
constexpr int kNarrowest = 100;

void ShowWrapped(wxStaticText* line, const wxString& text) {
  const int width = line->GetSize().x;
  line->SetLabel(text);
  if (text.empty()) {
    line->UnsetToolTip();
  } else {
    line->SetToolTip(text);
  }
  if (width >= kNarrowest) line->Wrap(width);
  const int lines = static_cast<int>(line->GetLabel().Freq('\n')) + 1;
  line->SetMinSize(wxSize(kNarrowest, (std::max(2, lines) * line->GetCharHeight()) + 2));
  if (line->GetParent()->GetSizer()) line->GetParent()->Layout();
}

wxStaticText* NewSummaryLine(wxWindow* page, const char* name) {
  wxStaticText* line = new wxStaticText(page, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, wxST_NO_AUTORESIZE, name);
  line->SetFont(LabelFont(10));
  line->SetMinSize(wxSize(kNarrowest, 2 * line->GetCharHeight() + 2));
  return line;
}

}  // namespace

// A page scrolls when the window is smaller than the page needs, so that every control stays
// within reach on a small screen.
InputPage::InputPage(wxWindow* notebook, ChooserFolders& folders)
    : wxScrolled<wxPanel>(notebook, ID_PANEL1, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, "ID_PANEL1"),
      folders_(folders) {
  SetScrollRate(10, 10);
  SetBackgroundColour(PageColour());
  SetMaxSize(wxSize(2000, 1500));
}

InputPage::~InputPage() = default;

void InputPage::Build() {
  if (built_) return;
  built_ = true;

  treeFileButton_ = NewButton(this, ID_INPUT_TREE_FILE_BUTTON, "ID_INPUT_TREE_FILE_BUTTON",
                              _("Input File"), wxPoint(216, 48), wxSize(88, 42));
  treeFileButton_->SetFont(LabelFont(12));
  treeFileButton_->SetToolTip(_("Click this button to add the overstory tree plot data."));

  reproFileButton_ = NewButton(this, ID_INPUT_REPRO_FILE_BUTTON, "ID_INPUT_REPRO_FILE_BUTTON",
                               _("Input File"), wxPoint(216, 120), wxSize(88, 42));
  reproFileButton_->SetFont(LabelFont(12));
  reproFileButton_->SetToolTip(_("Click this button to add the advanced reproduction plot data."));

  treeFileField_ =
      NewField(this, ID_TEXT_TREEFILE, "ID_TEXT_TREEFILE", wxPoint(344, 48), wxSize(224, 42));
  treeFileField_->SetToolTip(_("This box displays the tree plot data file added by the user."));

  reproFileField_ = NewField(this, ID_TEXT_REPRO_FILE, "ID_TEXT_REPRO_FILE", wxPoint(344, 120),
                             wxSize(224, 42));
  reproFileField_->SetToolTip(
      _("this box displays the advanced reproduction plot data file added by the user."));

  treeFileLabel_ = NewText(this, ID_Tree_File_Label, "ID_Tree_File_Label",
                           _("Tree Plot Data File"), wxPoint(32, 56), wxSize(176, 42));
  treeFileLabel_->SetFont(LabelFont(12));
  reproFileLabel_ = NewText(this, ID_STATICTEXT1, "ID_STATICTEXT1", _("Advanced Reproduction"),
                            wxPoint(16, 128), wxSize(224, 21));
  reproFileLabel_->SetFont(LabelFont(12));
  reproFileLabel2_ = NewText(this, ID_STATICTEXT22, "ID_STATICTEXT22", _("Plot Data File"),
                             wxPoint(16, 144), wxSize(-1, 21));
  reproFileLabel2_->SetFont(LabelFont(12));

  standNameLabel_ = NewText(this, ID_STATICTEXT_STAND_NAME, "ID_STATICTEXT_STAND_NAME",
                            _("Stand name"), wxPoint(32, 200), wxSize(176, 42));
  standNameLabel_->SetFont(LabelFont(12));
  standNameField_ =
      NewField(this, ID_TEXT_STAND_NAME, "ID_TEXT_STAND_NAME", wxPoint(344, 192), wxSize(224, 42));
  standNameField_->SetToolTip(
      _("The stand's name, which the workbook and the stand report (PDF) carry. Left empty, "
        "they name the stand after the tree plot file."));

  BuildSummaryLines();
  BuildSizer();
  // Tab goes row by row: each file's button, then its field.
  reproFileButton_->MoveAfterInTabOrder(treeFileField_);

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        ChooseInputFile(this, _("Choose a tree plot file to open"), treeFileField_, folders_);
      },
      ID_INPUT_TREE_FILE_BUTTON);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        ChooseInputFile(this, _("Choose an advanced reproduction plot file to open"),
                        reproFileField_, folders_);
      },
      ID_INPUT_REPRO_FILE_BUTTON);
}

std::string InputPage::TreeFile() const {
  return treeFileField_ ? FieldFile(treeFileField_) : std::string(kNoFile);
}

std::string InputPage::ReproFile() const {
  return reproFileField_ ? FieldFile(reproFileField_) : std::string(kNoFile);
}

void InputPage::SetFiles(const wxString& treeFile, const wxString& reproFile) {
  treeFileField_->SetValue(treeFile);
  reproFileField_->SetValue(reproFile);
}

void InputPage::BuildSummaryLines() {
  treeFileSummary_ = NewSummaryLine(this, "tree_file_summary");
  reproFileSummary_ = NewSummaryLine(this, "repro_file_summary");

  treeSummaryReader_ = std::make_unique<BackgroundSummary>(
      [](const std::string& path, std::stop_token stop) {
        return SummarizeTreePlotFile(path, stop);
      },
      [this](const wxString& text) { ShowWrapped(treeFileSummary_, text); });
  reproSummaryReader_ = std::make_unique<BackgroundSummary>(
      [](const std::string& path, std::stop_token stop) {
        return SummarizeReproPlotFile(path, stop);
      },
      [this](const wxString& text) { ShowWrapped(reproFileSummary_, text); });

  // The name is the one RUN would read.
  const auto follow = [](wxTextCtrl* field, BackgroundSummary* reader) {
    field->Bind(wxEVT_TEXT, [field, reader](wxCommandEvent& event) {
      if (field->IsEmpty()) {
        reader->Clear();
      } else {
        reader->Read(FieldFile(field));
      }
      event.Skip();
    });
  };
  follow(treeFileField_, treeSummaryReader_.get());
  follow(reproFileField_, reproSummaryReader_.get());
  // A field that gets wider or narrower wraps its summary again; the whole text is kept as
  // the line's tool tip.
  for (wxStaticText* line : {treeFileSummary_, reproFileSummary_}) {
    auto wrappedWidth = std::make_shared<int>(0);
    line->Bind(wxEVT_SIZE, [line, wrappedWidth](wxSizeEvent& event) {
      event.Skip();
      if (event.GetSize().x == *wrappedWidth || line->GetToolTipText().empty()) return;
      *wrappedWidth = event.GetSize().x;
      line->CallAfter([line] { ShowWrapped(line, line->GetToolTipText()); });
    });
  }
}

bool InputPage::ReadingSummaries() const {
  return (treeSummaryReader_ && treeSummaryReader_->Reading()) ||
         (reproSummaryReader_ && reproSummaryReader_->Reading());
}

void InputPage::BuildSizer() {
  KeepLabelsReadable(this);
  wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
  wxFlexGridSizer* grid = new wxFlexGridSizer(3, 3, 20, 10);
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(2);

  // Under each field, the line that says what its file holds; the chooser button keeps the
  // field's height beside it.
  const auto atTop = [](wxWindow* window) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(window, 0, wxEXPAND, 0);
    return column;
  };
  const auto withSummary = [](wxWindow* field, wxWindow* summary) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(field, 0, wxEXPAND, 0);
    column->Add(summary, 0, wxEXPAND | wxTOP, 4);
    return column;
  };

  grid->Add(treeFileLabel_, 1, wxEXPAND, 0);
  grid->Add(atTop(treeFileButton_), 1, wxEXPAND, 0);
  grid->Add(withSummary(treeFileField_, treeFileSummary_), 1, wxEXPAND, 0);

  wxBoxSizer* reproLabel = new wxBoxSizer(wxVERTICAL);
  reproLabel->Add(reproFileLabel_, 1, 0, 0);
  reproLabel->Add(reproFileLabel2_, 1, 0, 0);
  grid->Add(reproLabel, 1, wxEXPAND, 0);
  grid->Add(atTop(reproFileButton_), 1, wxEXPAND, 0);
  grid->Add(withSummary(reproFileField_, reproFileSummary_), 1, wxEXPAND, 0);

  grid->Add(standNameLabel_, 1, wxEXPAND, 0);
  grid->AddSpacer(0);
  grid->Add(atTop(standNameField_), 1, wxEXPAND, 0);

  outer->Add(grid, 1, wxALL | wxEXPAND, 40);
  SetSizer(outer);
  // The page scrolls over all that its sizer needs, from now on: it need not wait for the next
  // change of the window's size, which a start at a remembered size never brings.
  FitInside();
  Layout();
}

}  // namespace grove
