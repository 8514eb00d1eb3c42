// The line under each inventory field that says what the named file holds, read in the
// background each time the field changes (typed, chosen, dropped or remembered).

#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "run/inventory_summary.h"
#include "run/run_settings.h"
#include "ui/file_summary.h"
#include "ui/fonts.h"
#include "ui/grove_frame.h"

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

void GroveFrame::BuildSummaryLines() {
  treeFileSummary_ = NewSummaryLine(inputPage_, "tree_file_summary");
  reproFileSummary_ = NewSummaryLine(inputPage_, "repro_file_summary");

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
  const auto follow = [this](wxTextCtrl* field, std::unique_ptr<BackgroundSummary>& reader,
                             std::string RunSettings::*chosen) {
    field->Bind(wxEVT_TEXT, [this, field, &reader, chosen](wxCommandEvent& event) {
      if (field->IsEmpty()) {
        reader->Clear();
      } else {
        reader->Read(ChosenRunSettings().*chosen);
      }
      event.Skip();
    });
  };
  follow(treeFileField_, treeSummaryReader_, &RunSettings::treeFile);
  follow(reproFileField_, reproSummaryReader_, &RunSettings::reproFile);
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

bool GroveFrame::ReadingSummaries() const {
  return (treeSummaryReader_ && treeSummaryReader_->Reading()) ||
         (reproSummaryReader_ && reproSummaryReader_->Reading());
}

}  // namespace grove
