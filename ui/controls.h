#pragma once
// The pieces the pages of the main window are made of: page colours, controls made in the
// manner of the whole window (window name given, attributes beside them) and the rules that
// keep a label whole in the platform's fonts.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>
#include <string>

class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace grove {

// The background of every page.
wxColour PageColour();
// The background of the graph page's texts.
wxColour GraphColour();

// The items of a radio box, each through the translation lookup.
wxArrayString Items(std::initializer_list<const char*> labels);

// The major dimension of every radio box is its number of columns. (A style of 0 would make it
// the number of rows on this toolkit.)
wxRadioBox* NewRadioBox(wxWindow* parent, int id, const char* name, const wxString& label,
                        const wxArrayString& items, int columns, const wxPoint& position,
                        const wxSize& size);
wxButton* NewButton(wxWindow* parent, int id, const char* name, const wxString& label,
                    const wxPoint& position, const wxSize& size);
wxStaticText* NewText(wxWindow* parent, int id, const char* name, const wxString& label,
                      const wxPoint& position, const wxSize& size, long style = 0);
// A single-line file name field in the label font.
wxTextCtrl* NewField(wxWindow* parent, int id, const char* name, const wxPoint& position,
                     const wxSize& size);
// A table check box, clear.
wxCheckBox* NewTableBox(wxWindow* parent, int id, const char* name, const wxString& label,
                        const wxPoint& position);

// A control created at its default size measured its text in the font it had then; after a
// change of font it takes the size of its text again.
void FitToText(wxWindow* window);

// A control outside any sizer keeps its place; it grows where the platform's fonts need more
// room than its given size, so that no label is cut off.
void GrowToText(wxWindow* window);

// The sizes given to the controls of a sizer page are their smallest sizes. Where the
// platform's fonts need more room than that, a control gets what its text needs.
void KeepLabelsReadable(wxWindow* page);

}  // namespace grove

namespace grove {

// A name in the file system's narrow form, the form in which the model and the viewer open the
// file; a name that cannot be converted becomes an empty name, which no file has.
std::string NarrowName(const wxString& name);

// The file a name field stands for: kNoFile when it is blank, else its name in narrow form.
std::string FieldFile(const wxTextCtrl* field);

}  // namespace grove
