/*
 * Builds the page where the user picks report files, groupings, metrics and tables, and turns
 * these choices into RunSettings. Build makes the controls and the empty spacers, BuildSizer
 * places them in a grid and sets the Tab order, and then each file button is bound to a chooser
 * for its name field. Settings reads the controls directly, so Build must have run before it. The
 * member pointers to the controls are what the three share. Most positions given at creation are
 * overruled by the grid.
 */
#include "ui/output_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/radio_columns.h"
#include "ui/text_fit.h"

namespace grove {
namespace {

// The buttons of the grouping and metric boxes stand in equal thirds of their box, under the
// three headings of their column.
wxRadioBox* NewGroupingBox(wxWindow* parent, int id, const char* name, const wxPoint& position) {
  // Request casts the index of the chosen button to Grouping, so the order here has to follow the
  // order of its values: MAJ is 0, SPP is 1, OAK is 2.
  wxRadioBox* box = NewRadioBox(parent, id, name, wxEmptyString, Items({"MAJ ", "SPP ", "OAK "}),
                                3, position, wxSize(144, 48));
  CentreButtonsInEqualColumns(box);
  return box;
}

wxRadioBox* NewMetricBox(wxWindow* parent, int id, const char* name, const wxPoint& position) {
  // As with the groupings, the index is cast, here to Metric: STM is 0, BAS is 1, STK is 2.
  // Reordering the items without the enumeration would change what a button selects.
  wxRadioBox* box = NewRadioBox(parent, id, name, wxEmptyString, Items({"STM ", "BAS ", "STK "}),
                                3, position, wxSize(144, 48));
  CentreButtonsInEqualColumns(box);
  return box;
}

// The sub-headings stand centred over the boxes of their column.
constexpr long kHeadingStyle = wxALIGN_CENTRE_HORIZONTAL;

// Empty texts that hold the cells of the grid.
constexpr long kSpacerStyle = wxNO_BORDER | wxTRANSPARENT_WINDOW | wxTAB_TRAVERSAL;
constexpr long kPlainSpacerStyle = wxNO_BORDER | wxTRANSPARENT_WINDOW;

// A cell of three controls side by side, each centred in a third of the cell: the check boxes
// of a row and the headings over them take the same thirds, so that each heading stands over
// its own column.
wxGridSizer* Thirds(std::initializer_list<wxWindow*> windows) {
  // A grid sizer makes its columns equally wide. With no gap between them, two such cells of the
  // same width split at the same points; a gap in just one of them would shift headings against
  // boxes.
  wxGridSizer* thirds = new wxGridSizer(1, 3, 0, 0);
  for (wxWindow* window : windows) thirds->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
  return thirds;
}

// The three headings over the three buttons of the radio boxes of one column. A third of each
// box is as wide as its widest button, and as the widest word of the headings and a blank: each
// heading wraps within its third less a blank, so that it stands centred over its button and a
// blank apart from its neighbours at every width of the window.
wxGridSizer* HeadingsOverButtons(std::initializer_list<wxStaticText*> headings,
                                 std::initializer_list<wxRadioBox*> boxes) {
  // An example: with a widest word of 60, a blank of 4 and boxes 144 wide, third is 64, each box
  // becomes 192 wide and each heading 60. The headings with their two gaps take 188, centred over
  // 192, so they start 2 pixels in. The first heading is centred at 2 + 30 = 32, the middle of the
  // first third, and the next ones follow at steps of 64.
  int blank = 0, widestWord = 0, third = 0;
  for (wxStaticText* heading : headings) {
    blank = std::max(blank, MeasureText(heading->GetFont(), " ").width);
    widestWord =
        std::max(widestWord, MeasureText(heading->GetFont(), heading->GetLabel()).widestWord);
  }
  third = widestWord + blank;
  // Adding 2 before the division rounds up, so three thirds are never narrower than the box: a
  // width of 145 gives 49, and 3 * 49 is 147.
  for (wxRadioBox* box : boxes) third = std::max(third, (box->GetBestSize().x + 2) / 3);
  // Every box gets the same width, so that one row of headings fits them all; the height stays as
  // it was.
  for (wxRadioBox* box : boxes) box->SetMinSize(wxSize(3 * third, box->GetMinSize().y));

  // This is never less than the widest word, so a heading wraps between words and no word has to
  // be broken.
  const int width = third - blank;
  for (wxStaticText* heading : headings) {
    const TextMeasure text = MeasureText(heading->GetFont(), heading->GetLabel());
    const int lines = WrappedLineCount(heading->GetFont(), heading->GetLabel(), width);
    // The height is set from the wrapped lines: two lines of 15 pixels give 32. Without it the
    // second line of a wrapped heading could be cut off.
    heading->SetMinSize(wxSize(width, lines * text.lineHeight + 2));
  }
  // The gap gives back the blank taken from each heading, so the step from one heading to the next
  // is again a full third, as for the buttons.
  wxGridSizer* thirds = new wxGridSizer(1, 3, 0, blank);
  for (wxStaticText* heading : headings)
    thirds->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
  return thirds;
}

// A null metric is allowed and leaves request.metric at its default; the field and the grouping
// box are required. The selected indexes are cast without a range check, so the items of each box
// must match its enumeration.
ReportRequest Request(const wxTextCtrl* field, const wxRadioBox* grouping,
                      const wxRadioBox* metric) {
  ReportRequest request;
  request.file = FieldFile(field);
  request.grouping = Grouping(grouping->GetSelection());
  if (metric) request.metric = Metric(metric->GetSelection());
  return request;
}

}  // namespace

// A page scrolls when the window is smaller than the page needs, so that every control stays
// within reach on a small screen. The notebook sizes its pages: a size given here would become
// the smallest size the desktop's notebook lets the page have, even where the window is smaller.
OutputPage::OutputPage(wxWindow* notebook, ChooserFolders& folders)
    : wxScrolled<wxPanel>(notebook, ID_PANEL2, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, "ID_PANEL2"),
      folders_(folders) {
  // The scroll bars need a rate above zero; one step is 10 pixels each way.
  SetScrollRate(10, 10);
  SetBackgroundColour(PageColour());
}

// Later calls return at once, so the controls and the button handlers exist once. The order of
// creation is not the reading order, which matters for Tab; BuildSizer puts that right at its end.
void OutputPage::Build() {
  if (built_) return;
  built_ = true;
  wxWindow* page = this;

  // The points here and below are only starting places for controls that go into the grid, as its
  // layout moves them. To move one for good, change its place in BuildSizer.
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

  // The width of -1 leaves the width to the button's own best size. SetRunLabel changes the label
  // later.
  runButton_ =
      NewButton(page, ID_RUN_BUTTON, "ID_RUN_BUTTON", _("RUN"), wxPoint(896, 440), wxSize(-1, 40));
  runButton_->SetToolTip(
      _("Press the RUN / DONE Button to process your data into tables and graphs. Processing "
        "takes 2-4 seconds to complete, when complete button will say DONE. If you do not "
        "specify output files you can view just graphs on the RESULT GRAPHS page."));

  // The id matters beyond the creation: the handler at the end of Build is bound to it, as for the
  // other three file buttons.
  year5FileButton_ = NewButton(page, ID_BUTTON_OUTPUT_YEAR5, "ID_BUTTON_OUTPUT_YEAR5",
                               _("YEAR 5 OUTPUT FILE"), wxPoint(80, 200), wxSize(120, 23));
  year5FileButton_->SetToolTip(
      _("Click this button to create an output text file for the year 5 model results."));
  year5FileField_ =
      NewField(page, ID_TEXTCTRL1, "ID_TEXTCTRL1", wxPoint(216, 200), wxSize(254, 24));
  year5FileField_->SetToolTip(
      _("This box display the name of the year 5 file that will be created."));

  // Year 5 has this one table box, and its distribution is by height; years 10 and 21 have three
  // boxes each, by diameter. Settings reads each box into the flag of the same report.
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

  // This heading and the next two go through Thirds, as the check boxes below them do, which keeps
  // each over its own column.
  stumpSproutHeading_ = NewText(page, ID_STATICTEXT2, "ID_STATICTEXT2", _("STUMP SPROUT"),
                                wxPoint(488, 80), wxSize(48, 32), kHeadingStyle);
  advancedReproHeading_ =
      NewText(page, ID_STATICTEXT3, "ID_STATICTEXT3", _("ADVANCED REPRODUCTION"),
              wxPoint(552, 80), wxSize(88, 32), kHeadingStyle);
  combinedHeading_ = NewText(page, ID_STATICTEXT4, "ID_STATICTEXT4", _("COMBINED TOTAL"),
                             wxPoint(640, 80), wxSize(64, 32), kHeadingStyle);
  selectFilesHeading_ = NewText(page, ID_STATICTEXT9, "ID_STATICTEXT9", _("SELECT OUTPUT FILES"),
                                wxPoint(80, 88), wxSize(112, 24));
  tablesRule_ = new wxStaticLine(page, ID_STATICLINE1, wxPoint(488, 64), wxSize(208, 3),
                                 wxLI_HORIZONTAL, "ID_STATICLINE1");
  tablesHeading_ = NewText(page, ID_STATICTEXT10, "ID_STATICTEXT10", _("OUTPUT TABLES"),
                           wxPoint(568, 40), wxDefaultSize);
  // For the six headings over the radio boxes the size given here does not last:
  // HeadingsOverButtons measures their text and sets a new smallest size.
  majorSpeciesHeading_ = NewText(page, ID_STATICTEXT12, "ID_STATICTEXT12", _("MAJOR SPECIES"),
                                 wxPoint(704, 72), wxSize(48, 29), kHeadingStyle);
  allSpeciesHeading_ = NewText(page, ID_STATICTEXT13, "ID_STATICTEXT13", _("ALL SPECIES"),
                               wxPoint(752, 80), wxDefaultSize, kHeadingStyle);
  oakGroupHeading_ = NewText(page, ID_STATICTEXT11, "ID_STATICTEXT11", _("OAK GROUP"),
                             wxPoint(800, 72), wxSize(40, 32), kHeadingStyle);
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

  // There are metric boxes for three of the four reports; year 5 has none, and Settings passes a
  // null pointer in its place.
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
  // The font goes in before FitToText, so that the note is fitted to the text as it will be shown.
  // The other two notes keep the same order.
  stemDensityNote_->SetFont(PlainFont(12));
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
  preharvestGrouping_ =
      NewGroupingBox(page, ID_RADIOBOX_PREHARVEST, "ID_RADIOBOX_PREHARVEST", wxPoint(712, 128));
  preharvestGrouping_->SetToolTip(
      _("Choose one button to select how preharvest species are displayed. MAJ= MAJOR SPECIES; "
        "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK "
        "GROUPS."));
  // Settings casts the index to OutputFormat, so TEXT has to stay at 0 and CSV at 1, in step with
  // the enumeration.
  outputFormat_ = NewRadioBox(page, ID_RADIOBOX2, "ID_RADIOBOX2", _("OUTPUT FORMAT"),
                              Items({"TEXT  ", "CSV"}), 2, wxPoint(872, 376), wxSize(144, 48));
  outputFormat_->SetToolTip(
      _("Select output format; Choose TEXT FOR VISUALIZATION; CHOOSE CSV FOR EXPORT TO A "
        "SPREADSHEET PROGRAM SUCH AS EXCEL."));

  // One empty text of the grid. A hidden one still takes its turn in the sizer, so the controls
  // after it keep their columns, but it asks for no room.
  struct SpacerCell {
    int id;
    const char* name;
    wxPoint position;
    wxSize size;
    long style;
    bool hidden;
  };
  // The loop below runs over spacers_, so this table needs at least as many rows as that array has
  // places. The order of the rows is free, since BuildSizer finds a spacer by its id.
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
    // This spacer opens the table cell of the preharvest row, where Thirds makes the three columns
    // equal. One smallest size of 48 by 21 therefore holds the whole cell at 144 pixels or more.
    if (spacer.id == ID_STATICTEXT25) spacers_[i]->SetMinSize(wxSize(48, 21));
    if (spacer.hidden) spacers_[i]->Show(false);
  }
  // Has to come after the last control and spacer is made, as it adds them all by pointer or by
  // id.
  BuildSizer();

  // A button's event travels up to its parent, so the page can catch it by id. The message and the
  // field are captured by copy, because the handler lives on after Build has returned; capturing
  // them by reference would leave it with dead locals.
  const auto chooser = [this](int button, const wxString& message, wxTextCtrl* field) {
    Bind(
        wxEVT_BUTTON,
        [this, message, field](wxCommandEvent&) {
          ChooseOutputFile(this, message, field, folders_);
        },
        button);
  };
  // The field pointers are copied at this moment, so these calls must follow the creation of the
  // fields.
  chooser(ID_BUTTON_PREHARVEST, _("Save the pre-harvest report as"), preharvestFileField_);
  chooser(ID_BUTTON_OUTPUT_YEAR5, _("Save the year 5 report as"), year5FileField_);
  chooser(ID_BUTTON_OUTPUT_YEAR10, _("Save the year 10 report as"), year10FileField_);
  chooser(ID_BUTTON_OUTPUT_YEAR21, _("Save the year 21 report as"), year21FileField_);
}

// The grid is filled by the order of the Add calls alone, left to right and row by row. Each row
// but the last must therefore add exactly five items: one too few or too many moves everything
// after it into the wrong column.
void OutputPage::BuildSizer() {
  KeepLabelsReadable(this);
  wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
  // Nine rows and five columns, with 20 pixels between rows and 5 between columns.
  wxFlexGridSizer* grid = new wxFlexGridSizer(9, 5, 20, 5);
  // All five columns may grow, so spare width is shared among them; no row is growable, so the
  // rows keep their height in a tall window.
  for (int column : {1, 2, 3, 4, 0}) grid->AddGrowableCol(column);
  // A cell stretches its window to the full cell, while a heading keeps its own size in the
  // middle.
  auto cell = [grid](wxWindow* window) { grid->Add(window, 1, wxEXPAND, 0); };
  auto heading = [grid](wxWindow* window) { grid->Add(window, 0, wxALIGN_CENTER, 0); };
  // The rules carry a border without a side, which leaves them flush with their cells.
  auto rule = [grid](wxWindow* window) { grid->Add(window, 1, wxEXPAND, 2); };
  auto spacer = [this](int id) { return Spacer(id); };

  // Row 0: column headings.
  cell(spacer(ID_STATICTEXT45));
  // With the spacer before it, this fills the first two columns, so that the three headings start
  // in the third.
  cell(spacer(ID_STATICTEXT46));
  heading(tablesHeading_);
  heading(summarizeHeading_);
  heading(metricsHeading_);
  // Row 1: rules under the headings.
  cell(spacer(ID_STATICTEXT36));
  cell(spacer(ID_STATICTEXT41));
  rule(tablesRule_);
  rule(summarizeRule_);
  rule(metricsRule_);
  // Row 2: sub-headings, each centred over the boxes of its column.
  grid->Add(selectFilesHeading_, 1, wxEXPAND | wxALIGN_CENTER_HORIZONTAL, 0);
  cell(spacer(ID_STATICTEXT24));
  // Expanded like the check box cells of the rows below, so that all have the width of the column
  // and split into the same thirds.
  grid->Add(Thirds({stumpSproutHeading_, advancedReproHeading_, combinedHeading_}), 1, wxEXPAND,
            0);
  // All the grouping boxes have to be named here: the call gives them one common width, and a box
  // left out would keep its own, with its buttons out of line with the headings.
  grid->Add(HeadingsOverButtons({majorSpeciesHeading_, allSpeciesHeading_, oakGroupHeading_},
                                {preharvestGrouping_, year5Grouping_, year10Grouping_,
                                 year21Grouping_}),
            0, wxALIGN_CENTER_HORIZONTAL, 0);
  grid->Add(HeadingsOverButtons({stemDensityHeading_, basalAreaHeading_, stockingHeading_},
                                {preharvestMetric_, year10Metric_, year21Metric_}),
            0, wxALIGN_CENTER_HORIZONTAL, 0);
  // The radio boxes keep the width of their buttons, centred under their headings.
  auto box = [grid](wxWindow* window) { grid->Add(window, 0, wxALIGN_CENTER_HORIZONTAL, 0); };
  // Row 3: the preharvest report.
  cell(preharvestFileButton_);
  cell(preharvestFileField_);
  // The preharvest report has no table boxes; three empty texts keep its cell.
  grid->Add(Thirds({spacer(ID_STATICTEXT25), spacer(ID_STATICTEXT26), spacer(ID_STATICTEXT27)}),
            1, wxEXPAND, 0);
  box(preharvestGrouping_);
  box(preharvestMetric_);
  // Row 4: the year 5 report, which has no metric.
  cell(year5FileButton_);
  cell(year5FileField_);
  // The two spacers keep the single box in the first third, under the stump sprout heading.
  grid->Add(Thirds({year5Sprout_, spacer(ID_STATICTEXT28), spacer(ID_STATICTEXT29)}), 1,
            wxEXPAND, 0);
  box(year5Grouping_);
  // Fills the metric column. Without it the year 10 button would slide into this place and all
  // later rows would shift by one.
  cell(spacer(ID_STATICTEXT30));
  // Row 5: the year 10 report.
  cell(year10FileButton_);
  cell(year10FileField_);
  // These three flags are read by Settings in the same order as they stand here: sprout, repro,
  // combined.
  grid->Add(Thirds({year10Sprout_, year10Repro_, year10Combined_}), 1, wxEXPAND, 0);
  box(year10Grouping_);
  box(year10Metric_);
  // Row 6: the year 21 report.
  cell(year21FileButton_);
  cell(year21FileField_);
  grid->Add(Thirds({year21Sprout_, year21Repro_, year21Combined_}), 1, wxEXPAND, 0);
  box(year21Grouping_);
  box(year21Metric_);
  // Row 7: output format and RUN.
  cell(spacer(ID_STATICTEXT32));
  cell(spacer(ID_STATICTEXT33));
  cell(spacer(ID_STATICTEXT35));
  // The three hidden spacers before it push the format under the groupings and RUN under the
  // metrics.
  cell(outputFormat_);
  cell(runButton_);
  // Row 8: hidden spacers; the last cell stays empty.
  cell(spacer(ID_STATICTEXT39));
  cell(spacer(ID_STATICTEXT40));
  cell(spacer(ID_STATICTEXT42));
  // All four spacers of this row are hidden, so the row takes no height. The grid ends with 44 of
  // its 45 places filled; as nothing follows, no control is shifted.
  cell(spacer(ID_STATICTEXT44));

  outer->Add(grid, 1, wxALL | wxEXPAND, 30);
  // The page now owns this sizer and the ones nested in it and deletes them with itself, so none
  // is deleted here.
  SetSizer(outer);

  // Tab goes row by row as the page reads: each report's button, file name, table boxes,
  // grouping and metric; then the format and RUN.
  wxWindow* const tabOrder[] = {
      preharvestFileButton_, preharvestFileField_, preharvestGrouping_, preharvestMetric_,
      year5FileButton_,      year5FileField_,      year5Sprout_,        year5Grouping_,
      year10FileButton_,     year10FileField_,     year10Sprout_,       year10Repro_,
      year10Combined_,       year10Grouping_,      year10Metric_,       year21FileButton_,
      year21FileField_,      year21Sprout_,        year21Repro_,        year21Combined_,
      year21Grouping_,       year21Metric_,        outputFormat_,       runButton_};
  // Starts at 1, since each control is put behind the one before it, which already has its place.
  // That takes 23 moves for 24 controls. The controls must share one parent, here the page, for
  // the moves to work, and a control added to the page needs an entry in the list to be reached in
  // reading order.
  for (size_t i = 1; i < std::size(tabOrder); ++i)
    tabOrder[i]->MoveAfterInTabOrder(tabOrder[i - 1]);
  // The page scrolls over all that its sizer needs, from now on: it need not wait for the next
  // change of the window's size, which a start at a remembered size never brings.
  FitInside();
  // Places the controls at once, in place of the points they were created with.
  Layout();
}

// Takes a snapshot of the controls as they stand; later changes on the page do not reach the
// returned settings. No pointer is tested, so Build has to come first.
RunSettings OutputPage::Settings() const {
  RunSettings settings;
  ReportRequests& reports = settings.reports;
  reports.preharvest = Request(preharvestFileField_, preharvestGrouping_, preharvestMetric_);
  // The null metric leaves the metric of this report at its default. Of the three table flags just
  // sprout is set here, the only box year 5 has.
  reports.year5 = Request(year5FileField_, year5Grouping_, nullptr);
  reports.year5.sprout = year5Sprout_->GetValue();
  reports.year10 = Request(year10FileField_, year10Grouping_, year10Metric_);
  reports.year10.sprout = year10Sprout_->GetValue();
  reports.year10.repro = year10Repro_->GetValue();
  reports.year10.combined = year10Combined_->GetValue();
  reports.year21 = Request(year21FileField_, year21Grouping_, year21Metric_);
  reports.year21.sprout = year21Sprout_->GetValue();
  reports.year21.repro = year21Repro_->GetValue();
  reports.year21.combined = year21Combined_->GetValue();
  // An index of 0 stands for TEXT and 1 for CSV, by the order of the items in Build.
  reports.format = OutputFormat(outputFormat_->GetSelection());
  return settings;
}

// The order is by time: preharvest, then years 5, 10 and 21. A caller that goes by index depends
// on it.
std::array<wxTextCtrl*, 4> OutputPage::ReportFields() const {
  return {preharvestFileField_, year5FileField_, year10FileField_, year21FileField_};
}

// Before Build there is no button and the label is dropped, not kept: RUN is what the button will
// then show first.
void OutputPage::SetRunLabel(const wxString& label) {
  if (runButton_) runButton_->SetLabel(label);
}

// Compares the ids one by one and returns null for an id that is not among the spacers. BuildSizer
// passes the result straight to the grid, so each id it uses needs a row in the table in Build.
wxWindow* OutputPage::Spacer(int id) const {
  for (wxStaticText* text : spacers_)
    if (text->GetId() == id) return text;
  return nullptr;
}

}  // namespace grove
