/*
 * Searches the report viewer's text in either direction, wrapping once, and drives the search from
 * a small dialog. The buttons and the Enter key all lead to one method, which takes its starting
 * point from the viewer's selection, runs the search and selects the match. That selection is the
 * only record of the place reached, so moving the caret in the viewer moves the start of the next
 * search.
 */
#include "viewer/report_find.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace grove {

std::optional<FoundText> FindInText(const wxString& text, const wxString& what, long from,
                                    bool forward, bool matchCase) {
  if (what.empty() || what.length() > text.length()) return std::nullopt;
  const wxString haystack = matchCase ? text : text.Lower();
  const wxString needle = matchCase ? what : what.Lower();
  const long length = static_cast<long>(haystack.length());
  // An offset outside the text is pulled to its nearest end, so the conversions to size_t below
  // never see a negative number.
  from = std::clamp(from, 0L, length);
  if (forward) {
    size_t found = haystack.find(needle, static_cast<size_t>(from));
    if (found != wxString::npos) return FoundText{static_cast<long>(found), false};
    // Starts again at 0 and covers the whole text: for "abc" in "abcabc" from 4, the first search
    // fails and this one gives 0, wrapped.
    found = haystack.find(needle);
    if (found != wxString::npos) return FoundText{static_cast<long>(found), true};
    return std::nullopt;
  }
  // rfind takes the last start it may return, hence from - 1: for "abc" in "abcabc" from 3 it
  // looks from 2 back and gives 0. At 0 there is nothing before, and -1 as a size_t would search
  // the whole text without reporting the wrap.
  size_t found = from > 0 ? haystack.rfind(needle, static_cast<size_t>(from - 1)) : wxString::npos;
  if (found != wxString::npos) return FoundText{static_cast<long>(found), false};
  found = haystack.rfind(needle);
  if (found != wxString::npos) return FoundText{static_cast<long>(found), true};
  return std::nullopt;
}

// The dialog keeps only a pointer to the viewer, which must outlive it; the controls made here are
// its own children.
ReportFindDialog::ReportFindDialog(wxWindow* parent, wxTextCtrl* viewer)
    : wxDialog(parent, wxID_ANY, _("Find in report"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "find_in_report"),
      viewer_(viewer) {
  // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER for the handler bound
  // below.
  what_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(260, -1),
                         wxTE_PROCESS_ENTER, wxDefaultValidator, "find_text");
  matchCase_ = new wxCheckBox(this, wxID_ANY, _("Match case"), wxDefaultPosition, wxDefaultSize,
                              0, wxDefaultValidator, "find_match_case");
  wxButton* next = new wxButton(this, wxID_ANY, _("Next"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "find_next");
  wxButton* previous = new wxButton(this, wxID_ANY, _("Previous"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "find_previous");
  // The wxID_CANCEL id lets wxDialog close the window itself, so no handler is bound.
  wxButton* close = new wxButton(this, wxID_CANCEL, _("Close"));
  said_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, -1),
                           wxST_NO_AUTORESIZE, "find_said");
  next->SetDefault();

  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(next, 0, wxRIGHT, 6);
  buttons->Add(previous, 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(close, 0);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(what_, 0, wxEXPAND | wxALL, 10);
  column->Add(matchCase_, 0, wxLEFT | wxRIGHT, 10);
  column->Add(buttons, 0, wxEXPAND | wxALL, 10);
  column->Add(said_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(column);

  next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindAgain(true); });
  previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindAgain(false); });
  // Enter finds the next place, Shift+Enter the previous one.
  what_->Bind(wxEVT_TEXT_ENTER,
              [this](wxCommandEvent&) { FindAgain(!wxGetKeyState(WXK_SHIFT)); });
}

void ReportFindDialog::SetSearchText(const wxString& text) { what_->SetValue(text); }

wxString ReportFindDialog::Said() const { return said_->GetLabel(); }

void ReportFindDialog::FindAgain(bool forward) {
  const wxString what = what_->GetValue();
  if (what.empty()) {
    said_->SetLabel(_("Type the text to find."));
    return;
  }
  long selectionStart = 0, selectionEnd = 0;
  viewer_->GetSelection(&selectionStart, &selectionEnd);
  // With nothing selected, both directions start at the caret.
  if (selectionStart == selectionEnd) selectionStart = selectionEnd = viewer_->GetInsertionPoint();
  // Going forward from the selection's end and back from its start keeps the match already
  // selected from being found again.
  const std::optional<FoundText> found =
      FindInText(viewer_->GetValue(), what, forward ? selectionEnd : selectionStart, forward,
                 matchCase_->GetValue());
  // The selection stays as it was, so another try starts from the same place.
  if (!found) {
    said_->SetLabel(wxString::Format(_("\"%s\" is not in the report."), what));
    return;
  }
  viewer_->SetSelection(found->position, found->position + static_cast<long>(what.length()));
  viewer_->ShowPosition(found->position);
  if (!found->wrapped) {
    said_->SetLabel(wxString());
  } else if (forward) {
    said_->SetLabel(_("Passed the end of the report; found again from the top."));
  } else {
    said_->SetLabel(_("Passed the top of the report; found again from the end."));
  }
}

}  // namespace grove
