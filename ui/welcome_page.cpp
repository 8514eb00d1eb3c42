/*
 * Builds a page of fixed-position controls: a read-only text with a map to its right and a small
 * logo in the top-left corner, all on a scrolled panel. The constructor sets the scroll step and
 * background, then Build creates the controls. Build measures them last, because the scrolled area
 * is taken from the controls as they then stand.
 */
#include "ui/welcome_page.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/controls.h"
#include "ui/data_files.h"
#include "ui/fonts.h"
#include "ui/text_fit.h"

namespace grove {
namespace {

// One paragraph without line breaks: WrappedLineCount splits words only at spaces, so a newline
// added here would not be counted as a line of its own.
const char kWelcomeText[] =
    "Welcome to GROVe, a computer program to help forest managers predict the number and the "
    "species of trees that will regenerate following harvest in upland oak stands in the Ozark "
    "Highlands of Missouri and adjacent states. GROVe predicts the development of most "
    "important hardwood species including flowering dogwood, sassafras, blackgum, oaks and "
    "hickories. GROVe predicts the expected height or diameter distributions of major tree "
    "species at 5, 10 and 21 years after complete overstory removal. It also predicts basal "
    "area and stocking values by species and diameter class at ages 10 and 21. In addition "
    "preharvest stem density, basal area and stocking values by species and diameter classes "
    "are provided as a point of reference for evaluation of predictions. GROVe requires an "
    "inventory of advanced reproduction (trees < 1.6 inches d.b.h.) and overstory (trees >= 1.6 "
    "inches d.b.h.) before final harvest as well as information on site quality.";

// The picture, or an empty hidden window when the picture file is missing or unreadable.
wxStaticBitmap* NewPicture(wxWindow* parent, long id, const char* name, const wxBitmap& bitmap,
                           const wxPoint& position, const wxSize& size) {
  // The control is created even without a picture, so the caller gets a window either way; hidden,
  // it takes no part in the page's scrolled area.
  wxStaticBitmap* picture = new wxStaticBitmap(parent, id, bitmap.IsOk() ? bitmap : wxNullBitmap,
                                               position, size, wxSIMPLE_BORDER, name);
  if (!bitmap.IsOk()) picture->Show(false);
  return picture;
}

// Stretches to exactly the given size, whatever the picture's proportions. An invalid bitmap is
// returned as it is, since it cannot be converted to an image, and NewPicture then hides its
// control.
wxBitmap ScaledPicture(const wxBitmap& bitmap, int width, int height) {
  if (!bitmap.IsOk()) return bitmap;
  return wxBitmap(bitmap.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_NORMAL));
}

// The height that a read-only text without a scroll bar needs for all its lines. The text view
// spaces its lines a little wider than the font's height, and one spare line covers that.
int WrappedTextHeight(const wxFont& font, const wxString& text, int width) {
  const int lines = WrappedLineCount(font, text, width);
  // Multiplying before dividing keeps the fraction until the end: 20 lines of 20 pixels give 21 *
  // 20 * 12 / 10 = 504.
  return (lines + 1) * MeasureText(font, "Ag").lineHeight * 12 / 10;
}

}  // namespace

WelcomePage::WelcomePage(wxWindow* notebook)
    : wxScrolled<wxPanel>(notebook, ID_PANEL4, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, "ID_PANEL4") {
  SetScrollRate(10, 10);
  SetBackgroundColour(PageColour());
  Build();
}

void WelcomePage::Build() {
  wxWindow* page = this;
  welcomeText_ =
      new wxTextCtrl(page, ID_TEXTCTRL5, kWelcomeText, wxPoint(48, 56), wxSize(460, 460),
                     wxTE_NO_VSCROLL | wxTE_READONLY | wxTE_MULTILINE | wxNO_BORDER,
                     wxDefaultValidator, "ID_TEXTCTRL5");
  welcomeText_->SetBackgroundColour(PageColour());
  welcomeText_->SetFont(LabelFont(16));
  // The font must be set before this. Wrapping at 444 pixels instead of the full 460 can only
  // raise the line count, never lower it.
  const int textHeight = WrappedTextHeight(welcomeText_->GetFont(), kWelcomeText, 460 - 16);
  // The control grows only downwards, so it stays clear of the map at x = 544.
  if (textHeight > 460) welcomeText_->SetSize(460, textHeight);
  welcomeText_->SetInsertionPoint(0);
  welcomeText_->ShowPosition(0);

  mapPicture_ = NewPicture(page, ID_STATICBITMAP1, "ID_STATICBITMAP1",
                           LoadDataPicture("map.png"), wxPoint(544, 56), wxDefaultSize);
  logoPicture_ = NewPicture(page, ID_STATICBITMAP2, "ID_STATICBITMAP2",
                            ScaledPicture(LoadDataPicture("Sylvan_Office48.png"), 40, 40),
                            wxPoint(8, 8), wxSize(40, 40));
  // The page scrolls over all that it shows, with the margin of its top-left corner.
  wxSize extent(0, 0);
  for (wxWindow* child : GetChildren()) {
    if (!child->IsShown()) continue;
    // GetRight is the last pixel inside the control, hence the 1: the text, at 48 and 460 wide,
    // gives 507 + 1 + 8 = 516.
    extent.x = std::max(extent.x, child->GetRect().GetRight() + 1 + 8);
    extent.y = std::max(extent.y, child->GetRect().GetBottom() + 1 + 8);
  }
  SetVirtualSize(extent);
}

}  // namespace grove
