#include "ui/controls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>

#include "input/file_names.h"
#include "ui/fonts.h"
#include "ui/text_fit.h"

namespace grove {
namespace {

// A word of a label must fit its control's width, or the control cuts it off; a label that
// nearly fits on one line stays on one line.
wxSize WrappedLabelSize(wxStaticText* text) {
  const wxSize given = text->GetMinSize();
  const TextMeasure measure = MeasureText(text->GetFont(), text->GetLabel());
  const int oneLine = measure.width + 2;
  if (oneLine <= given.x * 5 / 4)
    return wxSize(std::max(given.x, oneLine), std::max(given.y, measure.lineHeight + 2));
  const int width = std::max(given.x, measure.widestWord + 2);
  const int lines = WrappedLineCount(text->GetFont(), text->GetLabel(), width);
  return wxSize(width, std::max(given.y, lines * measure.lineHeight + 2));
}

// Radio boxes with the same items and font need the same room; the toolkit's measure of a radio
// box is slow, so it is taken once for each kind.
wxString RadioBoxKind(wxRadioBox* box) {
  wxString kind = box->GetLabel() + "|" + box->GetFont().GetNativeFontInfoDesc();
  for (unsigned i = 0; i < box->GetCount(); ++i) kind += "|" + box->GetString(i);
  return kind;
}

}  // namespace

wxColour PageColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION); }
wxColour GraphColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_MENU); }

wxArrayString Items(std::initializer_list<const char*> labels) {
  wxArrayString items;
  for (const char* label : labels) items.Add(wxGetTranslation(label));
  return items;
}

wxRadioBox* NewRadioBox(wxWindow* parent, int id, const char* name, const wxString& label,
                        const wxArrayString& items, int columns, const wxPoint& position,
                        const wxSize& size) {
  return new wxRadioBox(parent, id, label, position, size, items, columns, wxRA_SPECIFY_COLS,
                        wxDefaultValidator, name);
}

wxButton* NewButton(wxWindow* parent, int id, const char* name, const wxString& label,
                    const wxPoint& position, const wxSize& size) {
  return new wxButton(parent, id, label, position, size, 0, wxDefaultValidator, name);
}

wxStaticText* NewText(wxWindow* parent, int id, const char* name, const wxString& label,
                      const wxPoint& position, const wxSize& size, long style) {
  return new wxStaticText(parent, id, label, position, size, style, name);
}

wxTextCtrl* NewField(wxWindow* parent, int id, const char* name, const wxPoint& position,
                     const wxSize& size) {
  wxTextCtrl* field =
      new wxTextCtrl(parent, id, wxEmptyString, position, size, 0, wxDefaultValidator, name);
  field->SetFont(LabelFont(12));
  return field;
}

wxCheckBox* NewTableBox(wxWindow* parent, int id, const char* name, const wxString& label,
                        const wxPoint& position) {
  wxCheckBox* box =
      new wxCheckBox(parent, id, label, position, wxDefaultSize, 0, wxDefaultValidator, name);
  box->SetValue(false);
  return box;
}

// The text is measured directly: the toolkit's preferred size may still reflect the old font.
void FitToText(wxWindow* window) {
  const TextMeasure text = MeasureText(window->GetFont(), window->GetLabel());
  const wxSize size = window->GetSize();
  window->SetSize(std::max(size.x, text.width + 4), std::max(size.y, text.lineHeight + 2));
}

void GrowToText(wxWindow* window) {
  const wxSize size = window->GetSize();
  const wxSize best = window->GetBestSize();
  window->SetSize(std::max(size.x, best.x), std::max(size.y, best.y));
}

void KeepLabelsReadable(wxWindow* page) {
  std::map<wxString, wxSize> radioBoxSizes;
  for (wxWindow* child : page->GetChildren()) {
    wxSize needed;
    if (auto* text = dynamic_cast<wxStaticText*>(child)) {
      if (text->GetLabel().empty()) continue;  // spacers keep their sizes
      needed = text->GetMinSize().x > 0 ? WrappedLabelSize(text) : text->GetBestSize();
    } else if (auto* box = dynamic_cast<wxRadioBox*>(child)) {
      const wxString kind = RadioBoxKind(box);
      auto known = radioBoxSizes.find(kind);
      if (known == radioBoxSizes.end())
        known = radioBoxSizes.emplace(kind, box->GetBestSize()).first;
      needed = known->second;
    } else {
      // A font set after the control was made may not be in its remembered best size yet.
      child->InvalidateBestSize();
      needed = child->GetBestSize();
    }
    const wxSize given = child->GetMinSize();
    child->SetMinSize(wxSize(std::max(given.x, needed.x), std::max(given.y, needed.y)));
  }
}


}  // namespace grove

namespace grove {

std::string NarrowName(const wxString& name) {
  const wxCharBuffer narrow = name.fn_str();
  return narrow.data() ? std::string(narrow.data()) : std::string();
}

std::string FieldFile(const wxTextCtrl* field) {
  const wxString value = field->GetValue();
  return value.empty() ? std::string(kNoFile) : NarrowName(value);
}

}  // namespace grove
