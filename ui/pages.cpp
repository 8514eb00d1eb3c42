// The five notebook pages of the main window, each control created in tab order with its
// attributes beside it.

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/data_files.h"
#include "ui/fonts.h"
#include "ui/grove_frame.h"
#include "ui/text_fit.h"

namespace grove {
namespace {

// A function rather than a constant, so the system theme is asked when a page is built, after the
// toolkit has started. The welcome text takes the same colour to blend into its page.
wxColour PageColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION); }
// Used for the radio boxes, title and caption of the graph page; the page behind them gets
// PageColour() from NewPage like the others.
wxColour GraphColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_MENU); }

// The graph page's radio boxes stand out in the menu colour. GTK draws a radio button with a
// background colour of its own without the dot of the selected button, so there they keep the
// theme's colours: which choice is selected matters more than the shade.
void SetGraphBoxColour(wxRadioBox* box) {
#ifdef __WXGTK__
  (void)box;
#else
  box->SetBackgroundColour(GraphColour());
#endif
}

// The notebook becomes the parent and so destroys the page with itself. Being its child does not
// make the page a tab; that takes a separate AddPage call. The name is the window name, by which
// wxWidgets can look a window up.
wxPanel* NewPage(wxWindow* notebook, long id, const char* name, const wxSize& size) {
  wxPanel* page = new wxPanel(notebook, id, wxDefaultPosition, size, wxTAB_TRAVERSAL, name);
  page->SetBackgroundColour(PageColour());
  return page;
}

// A page scrolls when the window is smaller than the page needs, so that every control stays
// within reach on a small screen.
wxPanel* NewScrollingPage(wxWindow* notebook, long id, const char* name, const wxSize& size) {
  // The page is handed back as a plain wxPanel, so callers reach its scrolling through what every
  // wxWindow has, as BuildWelcomePage does with SetVirtualSize().
  auto* page = new wxScrolled<wxPanel>(notebook, id, wxDefaultPosition, size,
                                       wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, name);
  // One scroll unit is 10 pixels each way, so a virtual height of 520 makes 52 steps. With a rate
  // of 0 the page would not scroll in that direction, whatever its virtual size.
  page->SetScrollRate(10, 10);
  page->SetBackgroundColour(PageColour());
  return page;
}

// Each label is looked up in the message catalogue at run time, with the literal as the key.
// Trailing spaces, as in "MAJ ", belong to that key, so a translation has to be filed under the
// text with its space. The order of the labels becomes the order of the selection indexes, from 0.
wxArrayString Items(std::initializer_list<const char*> labels) {
  wxArrayString items;
  for (const char* label : labels) items.Add(_(label));
  return items;
}

// The major dimension of every radio box is its number of columns. (A style of 0 would make it
// the number of rows on this toolkit.)
wxRadioBox* NewRadioBox(wxWindow* parent, long id, const char* name, const wxString& label,
                        const wxArrayString& items, int columns, const wxPoint& position,
                        const wxSize& size) {
  // With 3 items in 3 columns the buttons stand in one row; with 1 column, as on the graph page,
  // they stack. The window name is the constructor's last argument, which is why the default
  // validator is spelled out before it.
  return new wxRadioBox(parent, id, label, position, size, items, columns, wxRA_SPECIFY_COLS,
                        wxDefaultValidator, name);
}

// A selection is read back by index: 0 for MAJ, 1 for SPP, 2 for OAK. Changing the order here
// changes what a stored or compared index means in all four rows. The box has no label of its own
// because the headings above the column explain its buttons.
wxRadioBox* NewGroupingBox(wxWindow* parent, long id, const char* name, const wxPoint& position) {
  return NewRadioBox(parent, id, name, wxEmptyString, Items({"MAJ ", "SPP ", "OAK "}), 3, position,
                     wxSize(144, 48));
}

// Indexes are 0 for STM, 1 for BAS and 2 for STK. The box has the size of a grouping box, so both
// kinds line up within a row.
wxRadioBox* NewMetricBox(wxWindow* parent, long id, const char* name, const wxPoint& position) {
  return NewRadioBox(parent, id, name, wxEmptyString, Items({"STM ", "BAS ", "STK "}), 3, position,
                     wxSize(144, 48));
}

wxCheckBox* NewTableBox(wxWindow* parent, long id, const char* name, const wxString& label,
                        const wxPoint& position) {
  wxCheckBox* box =
      new wxCheckBox(parent, id, label, position, wxDefaultSize, 0, wxDefaultValidator, name);
  // Every table starts unticked, so a table is asked for only after the user ticks it. SetValue()
  // sends no check box event, so nothing reacts to this line.
  box->SetValue(false);
  return box;
}

// With wxDefaultSize the text is measured in the font the control has at creation. A caller that
// sets another font afterwards has to resize the control, which is what FitToText is for.
wxStaticText* NewText(wxWindow* parent, long id, const char* name, const wxString& label,
                      const wxPoint& position, const wxSize& size, long style = 0) {
  return new wxStaticText(parent, id, label, position, size, style, name);
}

wxTextCtrl* NewField(wxWindow* parent, long id, const char* name, const wxPoint& position,
                     const wxSize& size) {
  wxTextCtrl* field =
      new wxTextCtrl(parent, id, wxEmptyString, position, size, 0, wxDefaultValidator, name);
  // The font is set after the control is created, but callers pass a fixed size, so the field does
  // not need to be measured again. The font has to suit the lowest field, which is 24 pixels high
  // on the output page.
  field->SetFont(LabelFont(12));
  return field;
}

// A size of -1 in one direction leaves that direction to the toolkit: the RUN button is 40 high
// and as wide as its label needs.
wxButton* NewButton(wxWindow* parent, long id, const char* name, const wxString& label,
                    const wxPoint& position, const wxSize& size) {
  return new wxButton(parent, id, label, position, size, 0, wxDefaultValidator, name);
}

// The sub-headings of the output page stand centred over the boxes of their column.
constexpr long kHeadingStyle = wxALIGN_CENTRE_HORIZONTAL;

// Empty texts that hold the cells of the output grid.
constexpr long kSpacerStyle = wxNO_BORDER | wxTRANSPARENT_WINDOW | wxTAB_TRAVERSAL;
// The same as kSpacerStyle but without wxTAB_TRAVERSAL. A static text takes no keyboard focus, so
// the two kinds behave alike for the user.
constexpr long kPlainSpacerStyle = wxNO_BORDER | wxTRANSPARENT_WINDOW;

// The adjacent literals join into one paragraph without line breaks, so each piece needs its own
// trailing space. The text control does the wrapping, and BuildWelcomePage measures this same
// constant, so a longer text raises the control's height without further changes.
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
  wxStaticBitmap* picture = new wxStaticBitmap(parent, id, bitmap.IsOk() ? bitmap : wxNullBitmap,
                                               position, size, wxSIMPLE_BORDER, name);
  // The window is hidden rather than left out, so the caller's pointer is never null and the id
  // can still be found. BuildWelcomePage skips hidden children when it works out how far the page
  // scrolls.
  if (!bitmap.IsOk()) picture->Show(false);
  return picture;
}

wxBitmap ScaledPicture(const wxBitmap& bitmap, int width, int height) {
  // An invalid bitmap cannot be converted to an image, so it is passed on as it is and NewPicture
  // then hides the window. A valid one is stretched to exactly the given width and height,
  // whatever its proportions.
  if (!bitmap.IsOk()) return bitmap;
  return wxBitmap(bitmap.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_NORMAL));
}

// A control created at its default size measured its text in the font it had then; after a
// change of font it takes the size of its text again. The text is measured directly: the
// toolkit's preferred size may still reflect the old font.
void FitToText(wxWindow* window) {
  // Call this after SetFont(), since the window's current font is what gets measured. Only one
  // line height is taken into account, so it suits single-line labels.
  const TextMeasure text = MeasureText(window->GetFont(), window->GetLabel());
  const wxSize size = window->GetSize();
  // The control only grows, with 4 pixels to spare in width and 2 in height. For example, a 90 x
  // 15 control whose text measures 110 x 18 becomes 114 x 20, while one that is already 120 wide
  // keeps its width.
  window->SetSize(std::max(size.x, text.width + 4), std::max(size.y, text.lineHeight + 2));
}

// A control outside any sizer keeps its place; it grows where the platform's fonts need more
// room than its given size, so that no label is cut off.
void GrowToText(wxWindow* window) {
  // Unlike FitToText this asks the toolkit, because a radio box has to fit several buttons and a
  // frame, not just its own label. A box given 101 x 96 with a best size of 130 x 90 ends up 130 x
  // 96.
  const wxSize size = window->GetSize();
  const wxSize best = window->GetBestSize();
  window->SetSize(std::max(size.x, best.x), std::max(size.y, best.y));
}

// The height that a read-only text without a scroll bar needs for all its lines. The text view
// spaces its lines a little wider than the font's height, and one spare line covers that.
int WrappedTextHeight(const wxFont& font, const wxString& text, int width) {
  const int lines = WrappedLineCount(font, text, width);
  // The factor 12 / 10 is applied from left to right, so the product is formed before the
  // division; in brackets of its own it would be 1 in integer arithmetic. With 20 lines of height
  // 18 the steps are 21 * 18 = 378, then 4536, then 453.
  return (lines + 1) * MeasureText(font, "Ag").lineHeight * 12 / 10;
}

}  // namespace

// The Build functions below use these pages as parents, so this has to run before them, and
// notebook_ has to exist by then. Each page starts empty.
void GroveFrame::CreatePages() {
  welcomePage_ = NewScrollingPage(notebook_, ID_PANEL4, "ID_PANEL4", wxDefaultSize);
  inputPage_ = NewScrollingPage(notebook_, ID_PANEL1, "ID_PANEL1", wxDefaultSize);
  inputPage_->SetMaxSize(wxSize(2000, 1500));
  // The notebook sizes its pages. A size given here would become the smallest size the
  // desktop's notebook lets the page have, even where the window is smaller.
  outputPage_ = NewScrollingPage(notebook_, ID_PANEL2, "ID_PANEL2", wxDefaultSize);
  resultsPage_ = NewScrollingPage(notebook_, ID_PANEL3, "ID_PANEL3", wxDefaultSize);
  // The graph page is the one page made without scrolling, so its controls have to fit the window
  // at the places BuildGraphPage gives them.
  graphPage_ = NewPage(notebook_, ID_PANEL5, "ID_PANEL5", wxDefaultSize);
}

// Places the text and both pictures first and measures them afterwards, because the scroll range
// depends on their final sizes and on which pictures could be loaded.
void GroveFrame::BuildWelcomePage() {
  welcomeText_ =
      new wxTextCtrl(welcomePage_, ID_TEXTCTRL5, kWelcomeText, wxPoint(48, 56), wxSize(460, 460),
                     wxTE_NO_VSCROLL | wxTE_READONLY | wxTE_MULTILINE | wxNO_BORDER,
                     wxDefaultValidator, "ID_TEXTCTRL5");
  // With the page's own colour and no border, the read-only control looks like text printed on the
  // page.
  welcomeText_->SetBackgroundColour(PageColour());
  welcomeText_->SetFont(LabelFont(16));
  // The font has to be set before this line, as it decides where lines wrap. The lines are counted
  // for 444 pixels, less than the control's 460, so the estimate leans towards more lines rather
  // than fewer.
  const int textHeight = WrappedTextHeight(welcomeText_->GetFont(), kWelcomeText, 460 - 16);
  // The control has no scroll bar, so lines beyond its height would be out of reach; the page
  // scrolls instead. A height of 480 gives 460 x 480, while 400 leaves the original 460 x 460.
  if (textHeight > 460) welcomeText_->SetSize(460, textHeight);
  // Puts the caret and the view at the start, so the page opens on the first line of the text.
  welcomeText_->SetInsertionPoint(0);
  welcomeText_->ShowPosition(0);

  // The default size lets the window take the size of the picture, so a larger map widens the
  // page's scroll range through the loop below.
  mapPicture_ = NewPicture(welcomePage_, ID_STATICBITMAP1, "ID_STATICBITMAP1",
                           LoadDataPicture("map.png"), wxPoint(544, 56), wxDefaultSize);
  // The picture is scaled to the same 40 x 40 that the window is given, whatever the size of the
  // file's image.
  logoPicture_ = NewPicture(welcomePage_, ID_STATICBITMAP2, "ID_STATICBITMAP2",
                            ScaledPicture(LoadDataPicture("Sylvan_Office48.png"), 40, 40),
                            wxPoint(8, 8), wxSize(40, 40));
  // The page scrolls over all that it shows, with the margin of its top-left corner.
  wxSize extent(0, 0);
  // GetRight() and GetBottom() name the last pixel inside the rectangle, so 1 is added to reach
  // the edge and 8 for the margin. The text at (48, 56) with size 460 x 460 ends at 507 and 515,
  // which gives 516 x 524; the logo at (8, 8) needs only 56 x 56 and changes nothing.
  for (wxWindow* child : welcomePage_->GetChildren()) {
    // Without this a picture that could not be loaded would still claim room to scroll into.
    // IsShown() reports the child's own flag, so it works even while the page itself is not on
    // screen.
    if (!child->IsShown()) continue;
    extent.x = std::max(extent.x, child->GetRect().GetRight() + 1 + 8);
    extent.y = std::max(extent.y, child->GetRect().GetBottom() + 1 + 8);
  }
  // Once the window is smaller than this size in a direction, the page scrolls that way. A child
  // that is added, moved or enlarged later does not change the value by itself.
  welcomePage_->SetVirtualSize(extent);
}

// Two rows of label, button and field at fixed places, the tree file at y = 48 and the
// reproduction file at y = 120. The Tab key follows the order of creation: both buttons first,
// then both fields.
void GroveFrame::BuildInputPage() {
  treeFileButton_ = NewButton(inputPage_, ID_INPUT_TREE_FILE_BUTTON, "ID_INPUT_TREE_FILE_BUTTON",
                              _("Input File"), wxPoint(216, 48), wxSize(88, 42));
  treeFileButton_->SetFont(LabelFont(12));
  treeFileButton_->SetToolTip(_("Click this button to add the overstory tree plot data."));

  reproFileButton_ = NewButton(inputPage_, ID_INPUT_REPRO_FILE_BUTTON, "ID_INPUT_REPRO_FILE_BUTTON",
                               _("Input File"), wxPoint(216, 120), wxSize(88, 42));
  reproFileButton_->SetFont(LabelFont(12));
  reproFileButton_->SetToolTip(_("Click this button to add the advanced reproduction plot data."));

  treeFileField_ =
      NewField(inputPage_, ID_TEXT_TREEFILE, "ID_TEXT_TREEFILE", wxPoint(344, 48), wxSize(224, 42));
  treeFileField_->SetToolTip(_("This box displays the tree plot data file added by the user."));

  reproFileField_ = NewField(inputPage_, ID_TEXT_REPRO_FILE, "ID_TEXT_REPRO_FILE",
                             wxPoint(344, 120), wxSize(224, 42));
  reproFileField_->SetToolTip(
      _("this box displays the advanced reproduction plot data file added by the user."));

  treeFileLabel_ = NewText(inputPage_, ID_Tree_File_Label, "ID_Tree_File_Label",
                           _("Tree Plot Data File"), wxPoint(32, 56), wxSize(176, 42));
  treeFileLabel_->SetFont(LabelFont(12));
  // The label for the reproduction file is made of two texts, this one at y = 128 and the next at
  // y = 144, so it reads as two lines. Move or reword them together.
  reproFileLabel_ = NewText(inputPage_, ID_STATICTEXT1, "ID_STATICTEXT1",
                            _("Advanced Reproduction"), wxPoint(16, 128), wxSize(224, 21));
  reproFileLabel_->SetFont(LabelFont(12));
  reproFileLabel2_ = NewText(inputPage_, ID_STATICTEXT22, "ID_STATICTEXT22", _("Plot Data File"),
                             wxPoint(16, 144), wxSize(-1, 21));
  reproFileLabel2_->SetFont(LabelFont(12));
}

// Rows run preharvest, year 5, year 10, year 21 from top to bottom, and columns run button, name
// field, table boxes, grouping, metric. The order of creation is different: the year 5 grouping
// box comes first and the preharvest row last, and that is the order the Tab key follows.
void GroveFrame::BuildOutputPage() {
  wxPanel* page = outputPage_;

  // The grouping boxes share x = 712, with the preharvest one at y = 128 above this one. A row's
  // place is repeated in each of its controls, so moving a row means changing all of them.
  year5Grouping_ = NewGroupingBox(page, ID_RADIOBOX_YEAR5, "ID_RADIOBOX_YEAR5", wxPoint(712, 184));
  year5Grouping_->SetToolTip(
      _("Choose one button to select how year 5t species are displayed. MAJ= MAJOR SPECIES; "
        "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK "
        "GROUPS."));
  year10Grouping_ =
      NewGroupingBox(page, ID_RADIOBOX_YEAR10, "ID_RADIOBOX_YEAR10", wxPoint(712, 248));
  year10Grouping_->SetToolTip(
      _("Choose one button to select how year 10 species are displayed. MAJ= MAJOR SPECIES; "
        "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK "
        "GROUPS."));
  year21Grouping_ =
      NewGroupingBox(page, ID_RADIOBOX_Year21, "ID_RADIOBOX_Year21", wxPoint(712, 312));
  year21Grouping_->SetToolTip(
      _("Choose one button to select how year 21 species are displayed. MAJ= MAJOR SPECIES; "
        "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK "
        "GROUPS."));

  runButton_ =
      NewButton(page, ID_RUN_BUTTON, "ID_RUN_BUTTON", _("RUN"), wxPoint(896, 440), wxSize(-1, 40));
  runButton_->SetToolTip(
      _("Press the RUN / DONE Button to process your data into tables and graphs. Processing "
        "takes 2-4 seconds to complete, when complete button will say DONE. If you do not "
        "specify output files you can view just graphs on the RESULT GRAPHS page."));

  year5FileButton_ = NewButton(page, ID_BUTTON_OUTPUT_YEAR5, "ID_BUTTON_OUTPUT_YEAR5",
                               _("YEAR 5 OUTPUT FILE"), wxPoint(80, 200), wxSize(120, 23));
  year5FileButton_->SetToolTip(
      _("Click this button to create an output text file for the year 5 model results."));
  year5FileField_ =
      NewField(page, ID_TEXTCTRL1, "ID_TEXTCTRL1", wxPoint(216, 200), wxSize(254, 24));
  year5FileField_->SetToolTip(
      _("This box display the name of the year 5 file that will be created."));

  // Year 5 has this one table, by height; years 10 and 21 have three each, by diameter, in columns
  // at x = 480, 560 and 640 for sprouts, advance reproduction and combined. Spacer texts stand
  // where the year 5 and preharvest rows have no box.
  year5Sprout_ = NewTableBox(page, ID_CHECKBOX3, "ID_CHECKBOX3", _("HEIGHT"), wxPoint(480, 208));
  year5Sprout_->SetToolTip(
      _("Check this box to create model results for year 5 stump sprouts height distribution "
        "to be written to the year 5 output file."));
  year10Sprout_ = NewTableBox(page, ID_CHECKBOX8, "ID_CHECKBOX8", _("DIAMETER"), wxPoint(480, 264));
  year10Sprout_->SetToolTip(
      _("Check this box to create model results for year 10 stump sprouts diameter "
        "distribution to be written to the year 10 output file."));
  year10Repro_ = NewTableBox(page, ID_CHECKBOX9, "ID_CHECKBOX9", _("DIAMETER"), wxPoint(560, 264));
  year10Repro_->SetToolTip(
      _("Check this box to create model results for year 10 advance reproduction diameter "
        "distribution to be written to the year10 output file."));
  year10Combined_ =
      NewTableBox(page, ID_CHECKBOX10, "ID_CHECKBOX10", _("DIAMETER"), wxPoint(640, 264));
  year10Combined_->SetToolTip(
      _("Check this box to create model results for year 10 combined stump sprout and advance "
        "reproduction diameter distribution to be written to the year10 output file."));
  year21Sprout_ =
      NewTableBox(page, ID_CHECKBOX13, "ID_CHECKBOX13", _("DIAMETER"), wxPoint(480, 328));
  year21Sprout_->SetToolTip(
      _("Check this box to create model results for year 21 stump sprouts diameter "
        "distribution to be written to the year 21 output file."));
  year21Repro_ =
      NewTableBox(page, ID_CHECKBOX14, "ID_CHECKBOX14", _("DIAMETER"), wxPoint(560, 328));
  year21Combined_ =
      NewTableBox(page, ID_CHECKBOX15, "ID_CHECKBOX15", _("DIAMETER"), wxPoint(640, 328));
  year21Combined_->SetToolTip(
      _("Check this box to create model results for year 21 combined stump sprout and advance "
        "reproduction diameter distribution to be written to the year21 output file."));

  year10FileButton_ = NewButton(page, ID_BUTTON_OUTPUT_YEAR10, "ID_BUTTON_OUTPUT_YEAR10",
                                _("YEAR 10 OUTPUT FILE"), wxPoint(80, 256), wxSize(120, 23));
  year10FileButton_->SetToolTip(
      _("Click this button to create an output text file for the year10 model results."));
  year21FileButton_ = NewButton(page, ID_BUTTON_OUTPUT_YEAR21, "ID_BUTTON_OUTPUT_YEAR21",
                                _("YEAR 21 OUTPUT FILE"), wxPoint(80, 320), wxSize(120, 23));
  year21FileButton_->SetToolTip(
      _("Click this button to create an output text file for the year 21 model results."));
  year10FileField_ =
      NewField(page, ID_TEXTCTRL2, "ID_TEXTCTRL2", wxPoint(216, 256), wxSize(254, 24));
  year10FileField_->SetToolTip(
      _("This box display the name of the year 10 file that will be created."));
  year21FileField_ =
      NewField(page, ID_TEXTCTRL3, "ID_TEXTCTRL3", wxPoint(216, 320), wxSize(254, 24));

  // The three table headings at x = 488, 552 and 640 stand over the check box columns at x = 480,
  // 560 and 640, so a column and its heading have to move together.
  stumpSproutHeading_ = NewText(page, ID_STATICTEXT2, "ID_STATICTEXT2", _("STUMP SPROUT"),
                                wxPoint(488, 80), wxSize(48, 32), kHeadingStyle);
  advancedReproHeading_ =
      NewText(page, ID_STATICTEXT3, "ID_STATICTEXT3", _("ADVANCED REPRODUCTION"),
              wxPoint(552, 80), wxSize(88, 32), kHeadingStyle);
  combinedHeading_ = NewText(page, ID_STATICTEXT4, "ID_STATICTEXT4", _("COMBINED TOTAL"),
                             wxPoint(640, 80), wxSize(64, 32), kHeadingStyle);
  selectFilesHeading_ = NewText(page, ID_STATICTEXT9, "ID_STATICTEXT9", _("SELECT OUTPUT FILES"),
                                wxPoint(80, 88), wxSize(112, 24));
  // This is the first of three rules that divide the headings into groups: tables from 488 to 696,
  // grouping from 704 to 848 and metrics from 856 to 1000, with 8 pixels between them.
  tablesRule_ = new wxStaticLine(page, ID_STATICLINE1, wxPoint(488, 64), wxSize(208, 3),
                                 wxLI_HORIZONTAL, "ID_STATICLINE1");
  tablesHeading_ = NewText(page, ID_STATICTEXT10, "ID_STATICTEXT10", _("OUTPUT TABLES"),
                           wxPoint(568, 40), wxDefaultSize);
  // The next three headings start 48 pixels apart, a third of a grouping box's 144, so they follow
  // its buttons MAJ, SPP and OAK from left to right. They are the visible explanation of those
  // short labels, so keep both in the same order.
  majorSpeciesHeading_ = NewText(page, ID_STATICTEXT12, "ID_STATICTEXT12", _("MAJOR SPECIES"),
                                 wxPoint(704, 72), wxSize(48, 29), kHeadingStyle);
  allSpeciesHeading_ = NewText(page, ID_STATICTEXT13, "ID_STATICTEXT13", _("ALL SPECIES"),
                               wxPoint(752, 80), wxDefaultSize, kHeadingStyle);
  oakGroupHeading_ = NewText(page, ID_STATICTEXT11, "ID_STATICTEXT11", _("OAK GROUP"),
                             wxPoint(800, 72), wxSize(40, 32), kHeadingStyle);
  // The metric headings are not created in the order they appear: by x it is stem density at 856,
  // basal area at 904 and stocking at 944, matching STM, BAS and STK in the boxes below.
  basalAreaHeading_ = NewText(page, ID_STATICTEXT8, "ID_STATICTEXT8", _("BASAL AREA"),
                              wxPoint(904, 72), wxSize(32, 32), kHeadingStyle);
  stockingHeading_ = NewText(page, ID_STATICTEXT14, "ID_STATICTEXT14", _("PERCENT STOCKING"),
                             wxPoint(944, 72), wxSize(56, 32), kHeadingStyle);
  summarizeRule_ = new wxStaticLine(page, ID_STATICLINE2, wxPoint(704, 64), wxSize(144, 2),
                                    wxLI_HORIZONTAL, "ID_STATICLINE2");
  summarizeHeading_ = NewText(page, ID_STATICTEXT15, "ID_STATICTEXT15", _("SUMMARIZE BY"),
                              wxPoint(728, 40), wxSize(88, 13));
  stemDensityHeading_ = NewText(page, ID_STATICTEXT16, "ID_STATICTEXT16", _("STEM DENSITY"),
                                wxPoint(856, 72), wxSize(48, 32), kHeadingStyle);

  // Preharvest, year 10 and year 21 have a metric box. Year 5 has none; the spacer ID_STATICTEXT30
  // at (912, 208) stands in that place.
  preharvestMetric_ =
      NewMetricBox(page, ID_RADIOBOX_PRE_METRIC, "ID_RADIOBOX_PRE_METRIC", wxPoint(872, 128));
  preharvestMetric_->SetToolTip(
      _("Select a button to choose which forest metric to be written to the preharvest output "
        "file. STM=STEM DENSITY; BAS= BASAL AREA; STK=PERCENT STOCKING."));
  year10Metric_ =
      NewMetricBox(page, ID_RADIOBOX_YR10_METRIC, "ID_RADIOBOX_YR10_METRIC", wxPoint(872, 248));
  year10Metric_->SetToolTip(
      _("Select a button to choose which forest metric to be written to the year 10 output "
        "file. STM=STEM DENSITY; BAS= BASAL AREA; STK=PERCENT STOCKING."));
  year21Metric_ =
      NewMetricBox(page, ID_RADIOBOX_YR21_NETRIC, "ID_RADIOBOX_YR21_NETRIC", wxPoint(872, 312));
  year21Metric_->SetToolTip(
      _("Select a button to choose which forest metric to be written to the year 21 output "
        "file. STM=STEM DENSITY; BAS= BASAL AREA; STK=PERCENT STOCKING."));
  metricsRule_ = new wxStaticLine(page, ID_STATICLINE3, wxPoint(856, 64), wxSize(144, 2),
                                  wxLI_HORIZONTAL, "ID_STATICLINE3");
  metricsHeading_ = NewText(page, ID_STATICTEXT17, "ID_STATICTEXT17", _("METRICS"),
                            wxPoint(904, 40), wxDefaultSize);

  // The three unit notes stay where they are created, below the grid.
  constexpr long kNoteStyle = wxALWAYS_SHOW_SB | wxFULL_REPAINT_ON_RESIZE;
  stemDensityNote_ =
      NewText(page, ID_STATICTEXT18, "ID_STATICTEXT18", _("Stem density is trees / acre."),
              wxPoint(288, 416), wxDefaultSize, kNoteStyle);
  stemDensityNote_->SetFont(PlainFont(12));
  // The note was sized for the default font when it was created, so it is measured again once its
  // own font is set. The two notes that follow need the same order of calls.
  FitToText(stemDensityNote_);
  basalAreaNote_ =
      NewText(page, ID_STATICTEXT19, "ID_STATICTEXT19", _("Basal area is square feet / acre."),
              wxPoint(288, 448), wxDefaultSize, kNoteStyle);
  basalAreaNote_->SetFont(PlainFont(12));
  FitToText(basalAreaNote_);
  stockingNote_ = NewText(page, ID_STATICTEXT20, "ID_STATICTEXT20", _("Stocking is percent."),
                          wxPoint(288, 480), wxDefaultSize, kNoteStyle);
  stockingNote_->SetFont(PlainFont(12));
  FitToText(stockingNote_);

  preharvestFileButton_ = NewButton(page, ID_BUTTON_PREHARVEST, "ID_BUTTON_PREHARVEST",
                                    _("PREHARV OUTPUT FILE"), wxPoint(80, 144), wxSize(120, 23));
  preharvestFileButton_->SetToolTip(
      _("Click this button to create an output text file for the preharvest inventory"));
  preharvestFileField_ =
      NewField(page, ID_TEXTCTRL4, "ID_TEXTCTRL4", wxPoint(216, 144), wxSize(254, 24));
  preharvestFileField_->SetToolTip(
      _("This box display the name of the preharvest inventory file that will be created."));
  // Belongs to the top row although it is created after the other grouping boxes; its index has
  // the same meaning as theirs.
  preharvestGrouping_ =
      NewGroupingBox(page, ID_RADIOBOX_PREHARVEST, "ID_RADIOBOX_PREHARVEST", wxPoint(712, 128));
  preharvestGrouping_->SetToolTip(
      _("Choose one button to select how preharvest species are displayed. MAJ= MAJOR SPECIES; "
        "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK "
        "GROUPS."));
  // Index 0 is text and 1 is CSV. The size and the x position are those of the metric boxes, so
  // the box ends their column.
  outputFormat_ = NewRadioBox(page, ID_RADIOBOX2, "ID_RADIOBOX2", _("OUTPUT FORMAT"),
                              Items({"TEXT  ", "CSV"}), 2, wxPoint(872, 376), wxSize(144, 48));
  outputFormat_->SetToolTip(
      _("Select output format; Choose TEXT FOR VISUALIZATION; CHOOSE CSV FOR EXPORT TO A "
        "SPREADSHEET PROGRAM SUCH AS EXCEL."));

  struct SpacerCell {
    long id;
    const char* name;
    wxPoint position;
    wxSize size;
    long style;
    bool hidden;
  };
  // The loop below runs to spacers_.size(), not to the end of this table, so both have to hold the
  // same number of entries; a row too few here would be read past the end. The order of the rows
  // is the order of the indexes in spacers_.
  const SpacerCell spacers[] = {
      {ID_STATICTEXT24, "ID_STATICTEXT24", {216, 104}, {264, 24}, 0, false},
      {ID_STATICTEXT25, "ID_STATICTEXT25", {504, 152}, wxDefaultSize, kSpacerStyle, false},
      {ID_STATICTEXT26, "ID_STATICTEXT26", {576, 152}, wxDefaultSize, kSpacerStyle, false},
      {ID_STATICTEXT27, "ID_STATICTEXT27", {648, 152}, wxDefaultSize, kSpacerStyle, false},
      {ID_STATICTEXT28, "ID_STATICTEXT28", {576, 208}, wxDefaultSize, kSpacerStyle, false},
      {ID_STATICTEXT29, "ID_STATICTEXT29", {648, 208}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT30, "ID_STATICTEXT30", {912, 208}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT32, "ID_STATICTEXT32", {136, 384}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT33, "ID_STATICTEXT33", {248, 384}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT35, "ID_STATICTEXT35", {584, 376}, wxDefaultSize, kPlainSpacerStyle, true},
      {ID_STATICTEXT39, "ID_STATICTEXT39", {136, 432}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT40, "ID_STATICTEXT40", {248, 424}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT42, "ID_STATICTEXT42", {584, 424}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT44, "ID_STATICTEXT44", {760, 440}, wxDefaultSize, kSpacerStyle, true},
      {ID_STATICTEXT36, "ID_STATICTEXT36", {136, 48}, {3, 0}, kPlainSpacerStyle, false},
      {ID_STATICTEXT41, "ID_STATICTEXT41", {296, 48}, {0, 3}, kPlainSpacerStyle, false},
      {ID_STATICTEXT45, "ID_STATICTEXT45", {136, 24}, wxDefaultSize, kPlainSpacerStyle, false},
      {ID_STATICTEXT46, "ID_STATICTEXT46", {288, 16}, wxDefaultSize, kPlainSpacerStyle, false},
  };
  for (size_t i = 0; i < spacers_.size(); ++i) {
    const SpacerCell& spacer = spacers[i];
    spacers_[i] =
        NewText(page, spacer.id, spacer.name, wxEmptyString, spacer.position, spacer.size,
                spacer.style);
    // An empty text has next to no width of its own. The minimum keeps this cell as wide as the
    // STUMP SPROUT heading, 48 pixels, when a sizer places it. It is picked by id, so the table
    // can be reordered without touching this line.
    if (spacer.id == ID_STATICTEXT25) spacers_[i]->SetMinSize(wxSize(48, 21));
    // A hidden spacer is still created and stored, so no entry of spacers_ is left null.
    if (spacer.hidden) spacers_[i]->Show(false);
  }
}

void GroveFrame::BuildResultsPage() {
  wxPanel* page = resultsPage_;

  // The viewer is created before the controls above it on the page, so the Tab key reaches it
  // first.
  viewer_ =
      new wxTextCtrl(page, ID_TEXTCTRL_RESULTS, wxEmptyString, wxPoint(48, 64), wxSize(944, 456),
                     wxTE_MULTILINE, wxDefaultValidator, "ID_TEXTCTRL_RESULTS");
  // Reports are laid out in fixed-width columns.
  viewer_->SetFont(FixedPitchFont(PlainFont()));

  // The indexes differ from those of graphYear_: here year 5 is 0 and preharvest is 3, while there
  // preharvest is 0 and year 5 is 1. An index from one box must not be used for the other without
  // converting it.
  reportChoice_ =
      NewRadioBox(page, ID_RADIOBOX1, "ID_RADIOBOX1", _("REPORTS"),
                  Items({"YEAR 5 REPORT", "YEAR 10 REPORT", "YEAR 21 REPORT", "PREHARVEST REPORT"}),
                  4, wxPoint(232, 8), wxSize(552, 48));
  reportChoice_->SetToolTip(_("Choose which output file you would like to view"));

  printButton_ = NewButton(page, ID_BUTTON_PRINT, "ID_BUTTON_PRINT", _("PRINT"), wxPoint(72, 16),
                           wxSize(136, 40));
  printButton_->SetFont(PlainFont(10));
  printButton_->SetToolTip(
      _("Press this button to print the output file displayed below. You can adjust the "
        "margins in PAGE SETUP to adjust the print so that tables aren't split on 2 pages. "
        "***ALWAYS PRINT LANDSCAPE ***"));

  printFontSizeLabel_ = NewText(page, ID_STATICTEXT5, "ID_STATICTEXT5", _("PRINTER FONT SIZE"),
                                wxPoint(784, 24), wxDefaultSize);
  printFontSizeLabel_->SetFont(LabelFont(12));
  // The label starts at x = 784 and the size field at x = 960, which leaves 176 pixels. A longer
  // text or a larger font that needs more would run into the field.
  FitToText(printFontSizeLabel_);

  // Starts at 10, the size the tooltip gives as fitting all tables. The default validator filters
  // nothing, so the value is whatever text was typed, not necessarily a number or one of the
  // listed sizes.
  printFontSize_ = new wxTextCtrl(page, ID_TEXTCTRLFONTSIZE, _("10"), wxPoint(960, 24),
                                  wxSize(40, 21), 0, wxDefaultValidator, "ID_TEXTCTRLFONTSIZE");
  printFontSize_->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                 false, wxEmptyString, wxFONTENCODING_DEFAULT));
  printFontSize_->SetToolTip(
      _("Valid font sizes are 8,9,10,11,12,14. THIS IS FOR PRINTING ONLY. It will not change "
        "the font for the in the viewer below. A print font size of 10 will work for all "
        "tables."));
}

// The four radio boxes stack at x = 16 in the order year, metric, species, origin, at y = 24, 152,
// 264 and 376. They are created as year, species, metric, origin, which is what the Tab key
// follows.
void GroveFrame::BuildGraphPage() {
  wxPanel* page = graphPage_;
  // Shared by the metric and origin boxes, so the wording stays the same in both.
  const wxString greyedOutTip =
      _("These choices will be grayed out when their selction is not valid.");

  graphYear_ = NewRadioBox(page, ID_RADIOBOXYEAR, "ID_RADIOBOXYEAR", _("Year"),
                           Items({"PREHARVEST", "YEAR 5", "YEAR 10", "YEAR 21"}), 1,
                           wxPoint(16, 24), wxDefaultSize);
  // SetSelection() sends no event, so choosing the starting values here and below triggers no
  // handler while the page is only partly built.
  graphYear_->SetSelection(0);
  SetGraphBoxColour(graphYear_);

  graphSpecies_ = NewRadioBox(page, ID_RADIOBOXSPECIES, "ID_RADIOBOXSPECIES", _("Species"),
                              Items({"MAJOR SPECIES", "ALL SPECIES", "SPECIES GROUPS"}), 1,
                              wxPoint(16, 264), wxDefaultSize);
  graphSpecies_->SetSelection(0);
  SetGraphBoxColour(graphSpecies_);

  graphMetric_ = NewRadioBox(page, ID_RADIOBOXMETRICS, "ID_RADIOBOXMETRICS", _("Metric"),
                             Items({"STEM DENSITY", "BASAL AREA", "STOCKING"}), 1, wxPoint(16, 152),
                             wxSize(101, 96));
  graphMetric_->SetSelection(0);
  SetGraphBoxColour(graphMetric_);
  graphMetric_->SetToolTip(greyedOutTip);
  // This is the one radio box on the page with a size given in pixels, so it is the one that may
  // need to grow. It ends at 152 + 96 = 248 and the species box begins at 264, so more than 16
  // pixels of extra height would overlap it.
  GrowToText(graphMetric_);

  graphOrigin_ = NewRadioBox(page, ID_RADIOBOXORIGIN, "ID_RADIOBOXORIGIN", _("Origin"),
                             Items({"STUMP SPROUTS", "ADVANCED REPRO.", "COMBINED"}), 1,
                             wxPoint(16, 376), wxDefaultSize);
  graphOrigin_->SetSelection(0);
  SetGraphBoxColour(graphOrigin_);
  graphOrigin_->SetToolTip(greyedOutTip);

  // The size is fixed at 604 x 19 and is not fitted to the text, so the title covers x = 180 to
  // 784 and a replacement has to fit into that.
  graphTitle_ =
      NewText(page, ID_STATICTEXT_TITLE, "ID_STATICTEXT_TITLE",
              _("Year 21 Advanced Reproduction Stem Density"), wxPoint(180, 8), wxSize(604, 19));
  graphTitle_->SetBackgroundColour(GraphColour());
  graphTitle_->SetFont(LabelFont(12));

  graphCaption_ = NewText(page, ID_STATICTEXT_X_AXIS, "ID_STATICTEXT_X_AXIS",
                          _("DIAMETER CLASS MIDPOINTS (INCHES)"), wxPoint(390, 550), wxDefaultSize);
  graphCaption_->SetBackgroundColour(GraphColour());
  graphCaption_->SetFont(LabelFont(12));
  // Fitted after the font change, as the caption was created at its default size. The fit is for
  // this text only; setting a longer caption later calls for another one.
  FitToText(graphCaption_);
}

}  // namespace grove
