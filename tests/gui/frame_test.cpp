// The main window as built: every control found by its window name and checked for its kind,
// label, items, tool tip, initial state, page and creation order; the places of the controls
// outside sizers, the shape of the three page grids, the menu, the status bar and the small
// shell commands.

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <map>
#include <optional>
#include <vector>

#include "frame_fixture.h"
#include "ui/text_fit.h"

namespace grove::testing {
namespace {

// One row of the table below: what a control must look like in a window that was just opened. The
// page is the window name of the panel that is the control's direct parent.
struct ExpectedControl {
  const char* page;
  const char* name;
  wxClassInfo* kind;
  const char* label;  // label, or the initial value of a text field
  // The choices of a radio box, trailing blanks included; empty for the other kinds of control.
  std::vector<const char*> items;
  const char* toolTip;  // nullptr: none
};

// Every control of the five pages in creation order, except the output page's spacer texts and
// the chart host window, which have tests of their own.
const std::vector<ExpectedControl>& Controls() {
  // The order of rows within a page is part of what is tested, so a new control's row belongs
  // where the control is created, not at the end. Rows of different pages may be mixed, because
  // the test sorts them by page before it compares the order.
  static const std::vector<ExpectedControl> controls = {
      {"ID_PANEL4", "ID_TEXTCTRL5", CLASSINFO(wxTextCtrl), "", {}, nullptr},
      {"ID_PANEL4", "ID_STATICBITMAP1", CLASSINFO(wxStaticBitmap), "", {}, nullptr},
      {"ID_PANEL4", "ID_STATICBITMAP2", CLASSINFO(wxStaticBitmap), "", {}, nullptr},
      {"ID_PANEL1",
       "ID_INPUT_TREE_FILE_BUTTON",
       CLASSINFO(wxButton),
       "Input File",
       {},
       "Click this button to add the overstory tree plot data."},
      {"ID_PANEL1",
       "ID_INPUT_REPRO_FILE_BUTTON",
       CLASSINFO(wxButton),
       "Input File",
       {},
       "Click this button to add the advanced reproduction plot data."},
      {"ID_PANEL1",
       "ID_TEXT_TREEFILE",
       CLASSINFO(wxTextCtrl),
       "",
       {},
       "This box displays the tree plot data file added by the user."},
      {"ID_PANEL1",
       "ID_TEXT_REPRO_FILE",
       CLASSINFO(wxTextCtrl),
       "",
       {},
       "this box displays the advanced reproduction plot data file added by the user."},
      {"ID_PANEL1",
       "ID_Tree_File_Label",
       CLASSINFO(wxStaticText),
       "Tree Plot Data File",
       {},
       nullptr},
      {"ID_PANEL1",
       "ID_STATICTEXT1",
       CLASSINFO(wxStaticText),
       "Advanced Reproduction",
       {},
       nullptr},
      {"ID_PANEL1", "ID_STATICTEXT22", CLASSINFO(wxStaticText), "Plot Data File", {}, nullptr},
      {"ID_PANEL1", "ID_STATICTEXT_STAND_NAME", CLASSINFO(wxStaticText), "Stand name", {},
       nullptr},
      {"ID_PANEL1",
       "ID_TEXT_STAND_NAME",
       CLASSINFO(wxTextCtrl),
       "",
       {},
       "The stand's name, which the workbook and the stand report (PDF) carry. Left empty, they "
       "name the stand after the tree plot file."},
      {"ID_PANEL2",
       "ID_RADIOBOX_YEAR5",
       CLASSINFO(wxRadioBox),
       "",
       {"MAJ ", "SPP ", "OAK "},
       "Choose one button to select how year 5t species are displayed. MAJ= MAJOR SPECIES; "
       "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK GROUPS."},
      {"ID_PANEL2",
       "ID_RADIOBOX_YEAR10",
       CLASSINFO(wxRadioBox),
       "",
       {"MAJ ", "SPP ", "OAK "},
       "Choose one button to select how year 10 species are displayed. MAJ= MAJOR SPECIES; "
       "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK GROUPS."},
      {"ID_PANEL2",
       "ID_RADIOBOX_Year21",
       CLASSINFO(wxRadioBox),
       "",
       {"MAJ ", "SPP ", "OAK "},
       "Choose one button to select how year 21 species are displayed. MAJ= MAJOR SPECIES; "
       "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK GROUPS."},
      {"ID_PANEL2",
       "ID_RUN_BUTTON",
       CLASSINFO(wxButton),
       "RUN",
       {},
       "Press the RUN / DONE Button to process your data into tables and graphs. Processing takes "
       "2-4 seconds to complete, when complete button will say DONE. If you do not specify output "
       "files you can view just graphs on the RESULT GRAPHS page."},
      {"ID_PANEL2",
       "ID_BUTTON_OUTPUT_YEAR5",
       CLASSINFO(wxButton),
       "YEAR 5 OUTPUT FILE",
       {},
       "Click this button to create an output text file for the year 5 model results."},
      {"ID_PANEL2",
       "ID_TEXTCTRL1",
       CLASSINFO(wxTextCtrl),
       "",
       {},
       "This box display the name of the year 5 file that will be created."},
      {"ID_PANEL2",
       "ID_CHECKBOX3",
       CLASSINFO(wxCheckBox),
       "HEIGHT",
       {},
       "Check this box to create model results for year 5 stump sprouts height distribution to be "
       "written to the year 5 output file."},
      {"ID_PANEL2",
       "ID_CHECKBOX8",
       CLASSINFO(wxCheckBox),
       "DIAMETER",
       {},
       "Check this box to create model results for year 10 stump sprouts diameter distribution to "
       "be written to the year 10 output file."},
      {"ID_PANEL2",
       "ID_CHECKBOX9",
       CLASSINFO(wxCheckBox),
       "DIAMETER",
       {},
       "Check this box to create model results for year 10 advance reproduction diameter "
       "distribution to be written to the year10 output file."},
      {"ID_PANEL2",
       "ID_CHECKBOX10",
       CLASSINFO(wxCheckBox),
       "DIAMETER",
       {},
       "Check this box to create model results for year 10 combined stump sprout and advance "
       "reproduction diameter distribution to be written to the year10 output file."},
      {"ID_PANEL2",
       "ID_CHECKBOX13",
       CLASSINFO(wxCheckBox),
       "DIAMETER",
       {},
       "Check this box to create model results for year 21 stump sprouts diameter distribution to "
       "be written to the year 21 output file."},
      {"ID_PANEL2", "ID_CHECKBOX14", CLASSINFO(wxCheckBox), "DIAMETER", {}, nullptr},
      {"ID_PANEL2",
       "ID_CHECKBOX15",
       CLASSINFO(wxCheckBox),
       "DIAMETER",
       {},
       "Check this box to create model results for year 21 combined stump sprout and advance "
       "reproduction diameter distribution to be written to the year21 output file."},
      {"ID_PANEL2",
       "ID_BUTTON_OUTPUT_YEAR10",
       CLASSINFO(wxButton),
       "YEAR 10 OUTPUT FILE",
       {},
       "Click this button to create an output text file for the year10 model results."},
      {"ID_PANEL2",
       "ID_BUTTON_OUTPUT_YEAR21",
       CLASSINFO(wxButton),
       "YEAR 21 OUTPUT FILE",
       {},
       "Click this button to create an output text file for the year 21 model results."},
      {"ID_PANEL2",
       "ID_TEXTCTRL2",
       CLASSINFO(wxTextCtrl),
       "",
       {},
       "This box display the name of the year 10 file that will be created."},
      {"ID_PANEL2", "ID_TEXTCTRL3", CLASSINFO(wxTextCtrl), "", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT2", CLASSINFO(wxStaticText), "STUMP SPROUT", {}, nullptr},
      {"ID_PANEL2",
       "ID_STATICTEXT3",
       CLASSINFO(wxStaticText),
       "ADVANCED REPRODUCTION",
       {},
       nullptr},
      {"ID_PANEL2", "ID_STATICTEXT4", CLASSINFO(wxStaticText), "COMBINED TOTAL", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT9", CLASSINFO(wxStaticText), "SELECT OUTPUT FILES", {}, nullptr},
      {"ID_PANEL2", "ID_STATICLINE1", CLASSINFO(wxStaticLine), "", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT10", CLASSINFO(wxStaticText), "OUTPUT TABLES", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT12", CLASSINFO(wxStaticText), "MAJOR SPECIES", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT13", CLASSINFO(wxStaticText), "ALL SPECIES", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT11", CLASSINFO(wxStaticText), "OAK GROUP", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT8", CLASSINFO(wxStaticText), "BASAL AREA", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT14", CLASSINFO(wxStaticText), "PERCENT STOCKING", {}, nullptr},
      {"ID_PANEL2", "ID_STATICLINE2", CLASSINFO(wxStaticLine), "", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT15", CLASSINFO(wxStaticText), "SUMMARIZE BY", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT16", CLASSINFO(wxStaticText), "STEM DENSITY", {}, nullptr},
      {"ID_PANEL2",
       "ID_RADIOBOX_PRE_METRIC",
       CLASSINFO(wxRadioBox),
       "",
       {"STM ", "BAS ", "STK "},
       "Select a button to choose which forest metric to be written to the preharvest output file. "
       "STM=STEM DENSITY; BAS= BASAL AREA; STK=PERCENT STOCKING."},
      {"ID_PANEL2",
       "ID_RADIOBOX_YR10_METRIC",
       CLASSINFO(wxRadioBox),
       "",
       {"STM ", "BAS ", "STK "},
       "Select a button to choose which forest metric to be written to the year 10 output file. "
       "STM=STEM DENSITY; BAS= BASAL AREA; STK=PERCENT STOCKING."},
      {"ID_PANEL2",
       "ID_RADIOBOX_YR21_NETRIC",
       CLASSINFO(wxRadioBox),
       "",
       {"STM ", "BAS ", "STK "},
       "Select a button to choose which forest metric to be written to the year 21 output file. "
       "STM=STEM DENSITY; BAS= BASAL AREA; STK=PERCENT STOCKING."},
      {"ID_PANEL2", "ID_STATICLINE3", CLASSINFO(wxStaticLine), "", {}, nullptr},
      {"ID_PANEL2", "ID_STATICTEXT17", CLASSINFO(wxStaticText), "METRICS", {}, nullptr},
      {"ID_PANEL2",
       "ID_STATICTEXT18",
       CLASSINFO(wxStaticText),
       "Stem density is trees / acre.",
       {},
       nullptr},
      {"ID_PANEL2",
       "ID_STATICTEXT19",
       CLASSINFO(wxStaticText),
       "Basal area is square feet / acre.",
       {},
       nullptr},
      {"ID_PANEL2",
       "ID_STATICTEXT20",
       CLASSINFO(wxStaticText),
       "Stocking is percent.",
       {},
       nullptr},
      {"ID_PANEL2",
       "ID_BUTTON_PREHARVEST",
       CLASSINFO(wxButton),
       "PREHARV OUTPUT FILE",
       {},
       "Click this button to create an output text file for the preharvest inventory"},
      {"ID_PANEL2",
       "ID_TEXTCTRL4",
       CLASSINFO(wxTextCtrl),
       "",
       {},
       "This box display the name of the preharvest inventory file that will be created."},
      {"ID_PANEL2",
       "ID_RADIOBOX_PREHARVEST",
       CLASSINFO(wxRadioBox),
       "",
       {"MAJ ", "SPP ", "OAK "},
       "Choose one button to select how preharvest species are displayed. MAJ= MAJOR SPECIES; "
       "SPP=ONLY SPECIES IN THE MODEL; OAK= OAK SPECIES GROUPED INTO WHITE AND RED OAK GROUPS."},
      {"ID_PANEL2",
       "ID_RADIOBOX2",
       CLASSINFO(wxRadioBox),
       "OUTPUT FORMAT",
       {"TEXT  ", "CSV"},
       "Select output format; Choose TEXT FOR VISUALIZATION; CHOOSE CSV FOR EXPORT TO A "
       "SPREADSHEET PROGRAM SUCH AS EXCEL."},
      {"ID_PANEL3", "ID_TEXTCTRL_RESULTS", CLASSINFO(wxTextCtrl), "", {}, nullptr},
      {"ID_PANEL3",
       "ID_RADIOBOX1",
       CLASSINFO(wxRadioBox),
       "REPORTS",
       {"YEAR 5 REPORT", "YEAR 10 REPORT", "YEAR 21 REPORT", "PREHARVEST REPORT"},
       "Choose which output file you would like to view"},
      {"ID_PANEL3",
       "ID_BUTTON_PRINT",
       CLASSINFO(wxButton),
       "PRINT",
       {},
       "Press this button to print the output file displayed below. You can adjust the margins in "
       "PAGE SETUP to adjust the print so that tables aren't split on 2 pages. ***ALWAYS PRINT "
       "LANDSCAPE ***"},
      {"ID_PANEL3", "ID_STATICTEXT5", CLASSINFO(wxStaticText), "PRINTER FONT SIZE", {}, nullptr},
      {"ID_PANEL3",
       "ID_TEXTCTRLFONTSIZE",
       CLASSINFO(wxTextCtrl),
       "10",
       {},
       "Valid font sizes are whole numbers from 6 to 18 points; 10 fits every table on a "
       "landscape page. THIS IS FOR PRINTING ONLY: the viewer below keeps its own font."},
      {"ID_PANEL5",
       "ID_RADIOBOXYEAR",
       CLASSINFO(wxRadioBox),
       "Year",
       {"PREHARVEST", "YEAR 5", "YEAR 10", "YEAR 21"},
       nullptr},
      {"ID_PANEL5",
       "ID_RADIOBOXSPECIES",
       CLASSINFO(wxRadioBox),
       "Species",
       {"MAJOR SPECIES", "ALL SPECIES", "SPECIES GROUPS"},
       nullptr},
      {"ID_PANEL5",
       "ID_RADIOBOXMETRICS",
       CLASSINFO(wxRadioBox),
       "Metric",
       {"STEM DENSITY", "BASAL AREA", "STOCKING"},
       "These choices will be grayed out when their selction is not valid."},
      {"ID_PANEL5",
       "ID_RADIOBOXORIGIN",
       CLASSINFO(wxRadioBox),
       "Origin",
       {"STUMP SPROUTS", "ADVANCED REPRO.", "COMBINED"},
       "These choices will be grayed out when their selction is not valid."},
      {"ID_PANEL5",
       "ID_STATICTEXT_TITLE",
       CLASSINFO(wxStaticText),
       // The title names what the selections choose from the start.
       "PREHARVEST STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES",
       {},
       nullptr},
      {"ID_PANEL5",
       "ID_STATICTEXT_X_AXIS",
       CLASSINFO(wxStaticText),
       "DIAMETER CLASS MIDPOINTS (INCHES)",
       {},
       nullptr},
  };
  return controls;
}

// Compared as one unbroken string. The compiler joins the pieces without adding anything, so the
// blank at the end of a piece is part of the text, and a lost one would fail the comparison.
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

// Turns a missing tool tip into an empty string, so that a nullptr in the table and a control
// without a tip compare equal. An empty tip cannot be told from none.
wxString ToolTipOf(wxWindow* window) {
  wxToolTip* tip = window->GetToolTip();
  return tip ? tip->GetTip() : wxString();
}

using FrameControls = FrameTest;

// Works in two passes. The first checks the controls one by one and notes their names under their
// page; the second compares these names with the order of the page's children.
TEST_F(FrameControls, EveryControlHasItsKindLabelTipAndState) {
  std::map<std::string, std::vector<std::string>> expectedOrder;
  for (const ExpectedControl& control : Controls()) {
    SCOPED_TRACE(control.name);
    wxWindow* window = Find<wxWindow>(control.name);
    // Find has already recorded the failure. The name is also kept out of the expected order, so
    // one missing control does not fail the order check as well.
    if (!window) continue;
    expectedOrder[control.page].push_back(control.name);
    // Asks the toolkit's own class information, which also accepts a class derived from the
    // expected one.
    EXPECT_TRUE(window->IsKindOf(control.kind)) << window->GetClassInfo()->GetClassName();
    EXPECT_EQ(window->GetParent()->GetName(), control.page);
    EXPECT_EQ(ToolTipOf(window), control.toolTip ? control.toolTip : "");
    EXPECT_TRUE(window->IsEnabled());

    if (auto* box = dynamic_cast<wxRadioBox*>(window)) {
      EXPECT_EQ(box->GetLabel(), control.label);
      // The loop below uses the same index for the box and for the table's items, so differing
      // counts must end the test here.
      ASSERT_EQ(box->GetCount(), control.items.size());
      for (unsigned i = 0; i < box->GetCount(); ++i) EXPECT_EQ(box->GetString(i), control.items[i]);
      // The first item is the choice a new window starts with, and the radio boxes must agree on
      // that.
      EXPECT_EQ(box->GetSelection(), 0);
      // Items stand side by side, one column each, except on the graph page, one above another.
      const unsigned columns = control.page == std::string("ID_PANEL5") ? 1 : box->GetCount();
      // For example, the four reports of ID_RADIOBOX1 make four columns, while the four years of
      // ID_RADIOBOXYEAR on the graph page make one.
      EXPECT_EQ(box->GetColumnCount(), columns);
    } else if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
      // The row of the welcome field has an empty label; its long text is filled in here. For the
      // other text fields the label column is the value they start with, such as "10" for the
      // printer font size.
      const wxString expected =
          control.name == std::string("ID_TEXTCTRL5") ? kWelcomeText : control.label;
      EXPECT_EQ(field->GetValue(), expected);
    } else if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
      EXPECT_EQ(box->GetLabel(), control.label);
      EXPECT_FALSE(box->GetValue());
    } else if (dynamic_cast<wxStaticBitmap*>(window) == nullptr &&
               dynamic_cast<wxStaticLine*>(window) == nullptr) {
      // What remains are buttons and static texts, which carry their text as the window label.
      // Bitmaps and lines have none and were sorted out by the condition above.
      EXPECT_EQ(window->GetLabel(), control.label);
    }
  }

  // The tab order of a page is the order of creation; on the input and output pages Tab goes
  // row by row instead (the keys' tests hold that order), and the controls that Tab passes by
  // keep the order of creation.
  for (const auto& [page, names] : expectedOrder) {
    const bool rowByRow = page == "ID_PANEL1" || page == "ID_PANEL2";
    // Decides whether a name takes part in the comparison. On the graph page, for instance, all
    // the listed names do; on the input and output pages a control that the keyboard can reach is
    // left out, since its place among the children follows the rows. The test for null only guards
    // the call after it.
    const auto counted = [&](const std::string& name) {
      wxWindow* window = Find<wxWindow>(name.c_str());
      return !rowByRow || !window || !window->CanAcceptFocusFromKeyboard();
    };
    std::vector<std::string> created, expected;
    // The panel's list of children is the order that Tab follows. Children that the table does not
    // name, such as the spacer texts, are skipped by the search in names, so they may stand
    // anywhere between the others.
    for (wxWindow* child : Find<wxPanel>(page.c_str())->GetChildren()) {
      const std::string name = child->GetName().ToStdString();
      if (std::find(names.begin(), names.end(), name) != names.end() && counted(name))
        created.push_back(name);
    }
    for (const std::string& name : names)
      if (counted(name)) expected.push_back(name);
    // Both lists went through the same filter, so a difference means a changed order, or a child
    // that is missing or doubled.
    EXPECT_EQ(created, expected) << page;
  }
}

TEST_F(FrameControls, WelcomeTextIsReadOnlyWithoutVerticalScrollBar) {
  wxTextCtrl* text = Find<wxTextCtrl>("ID_TEXTCTRL5");
  ASSERT_NE(text, nullptr);
  // A field that is not editable still lets the user select and copy the text.
  EXPECT_FALSE(text->IsEditable());
  EXPECT_TRUE(text->IsMultiLine());
  // The flag asks the toolkit for no vertical scroll bar, so the text has to fit the field at the
  // font size checked below.
  EXPECT_TRUE(text->HasFlag(wxTE_NO_VSCROLL));
  EXPECT_EQ(text->GetFont().GetPointSize(), 16);
}

TEST_F(FrameControls, NotebookStartsOnTheWelcomePage) {
  // The window opens at least at its designed size, larger where this platform's fonts need it.
  EXPECT_GE(frame_->GetClientSize().x, 1072);
  // A lower bound and not an exact size, because the fonts may call for more room.
  EXPECT_GE(frame_->GetClientSize().y, 593);
  wxNotebook* notebook = Find<wxNotebook>("ID_NOTEBOOK1");
  ASSERT_NE(notebook, nullptr);
  // The two arrays run in parallel, and the index is the position of the tab. The numbers in the
  // panel names do not follow it: position 0 is ID_PANEL4 and position 1 is ID_PANEL1. The page
  // numbers passed to ChangePage in these tests are these positions.
  const char* titles[] = {"WELCOME TO GROVe", "GROVE INPUT", "GROVE OUTPUT", "GROVE RESULTS",
                          "RESULT GRAPHS", "STAND OUTLOOK"};
  const char* panels[] = {"ID_PANEL4", "ID_PANEL1", "ID_PANEL2",
                          "ID_PANEL3", "ID_PANEL5", "ID_PANEL_OUTLOOK"};
  // The loop asks for six pages by index, so a different count stops the test before it.
  ASSERT_EQ(notebook->GetPageCount(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(notebook->GetPageText(i), titles[i]);
    EXPECT_EQ(notebook->GetPage(i)->GetName(), panels[i]);
  }
  EXPECT_EQ(notebook->GetSelection(), 0);
  EXPECT_EQ(frame_->GetTitle(), "GROVe Version 3.0");
  // The window's name is this literal text, not the toolkit's constant of the same spelling. Code
  // that looks the frame up by name depends on it.
  EXPECT_EQ(frame_->GetName(), "wxID_ANY");
}

// Controls that no sizer moves stay where they were put.
TEST_F(FrameControls, ControlsOutsideSizersKeepTheirPlaces) {
  struct Place {
    const char* name;
    int x, y;
  };
  // Positions are in pixels from the upper left corner of the parent page. The x of the title
  // works out as 620 - 390 = 230.
  const Place places[] = {
      {"ID_TEXTCTRL5", 48, 56},           {"ID_STATICBITMAP1", 544, 56},
      {"ID_STATICBITMAP2", 8, 8},         {"ID_STATICTEXT18", 288, 416},
      {"ID_STATICTEXT19", 288, 448},      {"ID_STATICTEXT20", 288, 480},
      {"ID_BUTTON_PRINT", 72, 16},        {"ID_STATICTEXT5", 230, 24},
      {"ID_TEXTCTRLFONTSIZE", 420, 24},   {"ID_RADIOBOXYEAR", 16, 24},
      {"ID_RADIOBOXMETRICS", 16, 152},    {"ID_RADIOBOXSPECIES", 16, 264},
      {"ID_RADIOBOXORIGIN", 16, 376},     {"ID_STATICTEXT_TITLE", 620 - 6 * 65, 8},
      {"ID_STATICTEXT_X_AXIS", 390, 550},
  };
  // Resizing lays the pages out again; the places hold all the same. (The window is made no
  // smaller than the size at which every page shows its controls whole.)
  const wxSize smallest = frame_->WindowToClientSize(frame_->GetMinSize());
  // ResizeClient takes a client size, so the frame's minimum was converted to one first. With a
  // smallest width of 1072 this asks for 1200; with 1190 it asks for 1210. A size below the
  // minimum would not be granted, and the wait inside ResizeClient would run into its time limit.
  ResizeClient(std::max(1200, smallest.x + 20), std::max(700, smallest.y + 20));
  for (const Place& place : places) {
    wxWindow* window = Find<wxWindow>(place.name);
    if (window) {
      EXPECT_EQ(window->GetPosition(), wxPoint(place.x, place.y)) << place.name;
    }
  }
  wxWindow* logo = Find<wxWindow>("ID_STATICBITMAP2");
  if (logo) {
    // The size is checked along with the place, since a layout could stretch the bitmap without
    // moving it.
    EXPECT_EQ(logo->GetSize(), wxSize(40, 40));
  }
  wxWindow* print = Find<wxWindow>("ID_BUTTON_PRINT");
  if (print) {
    // PRINT, too, must keep the size it was given when the window grows.
    EXPECT_EQ(print->GetSize(), wxSize(136, 40));
  }
}

TEST_F(FrameControls, HiddenSpacersTakeNoRoomInTheOutputGrid) {
  struct Spacer {
    const char* name;
    bool hidden;
  };
  // The texts that fill empty cells of the output grid. A shown one has an empty label but still
  // holds its cell open; a hidden one keeps its place in the count of items while the sizer gives
  // it no space.
  const Spacer spacers[] = {
      {"ID_STATICTEXT24", false}, {"ID_STATICTEXT25", false}, {"ID_STATICTEXT26", false},
      {"ID_STATICTEXT27", false}, {"ID_STATICTEXT28", false}, {"ID_STATICTEXT29", true},
      {"ID_STATICTEXT30", true},  {"ID_STATICTEXT32", true},  {"ID_STATICTEXT33", true},
      {"ID_STATICTEXT35", true},  {"ID_STATICTEXT39", true},  {"ID_STATICTEXT40", true},
      {"ID_STATICTEXT42", true},  {"ID_STATICTEXT44", true},  {"ID_STATICTEXT36", false},
      {"ID_STATICTEXT41", false}, {"ID_STATICTEXT45", false}, {"ID_STATICTEXT46", false},
  };
  for (const Spacer& spacer : spacers) {
    wxStaticText* text = Find<wxStaticText>(spacer.name);
    if (!text) continue;
    EXPECT_EQ(text->GetLabel(), "") << spacer.name;
    // IsShown answers for the text's own state, not for its page, so this works although the
    // output page is not in front yet.
    EXPECT_EQ(text->IsShown(), !spacer.hidden) << spacer.name;
  }
  // An empty label has no width of its own to speak of; the minimum size is what makes this spacer
  // hold room.
  EXPECT_EQ(Find<wxWindow>("ID_STATICTEXT25")->GetMinSize(), wxSize(48, 21));

  // Row heights are known only after the grid has been laid out, so the page is brought to the
  // front and the pending layout is handled before they are read.
  ChangePage(2);
  Settle();
  wxSizer* outer = Find<wxPanel>("ID_PANEL2")->GetSizer();
  ASSERT_NE(outer, nullptr);
  // The outer sizer has the grid as its single item.
  ASSERT_EQ(outer->GetItemCount(), 1u);
  // GetItem is overloaded for an index and for pointers to a window or a sizer. A bare 0 could
  // mean any of them, so the index is spelled as a size_t. The cast yields null if the item is not
  // a flexible grid.
  auto* grid = dynamic_cast<wxFlexGridSizer*>(outer->GetItem(size_t{0})->GetSizer());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetRows(), 9);
  EXPECT_EQ(grid->GetCols(), 5);
  // Nine rows of five make 45 cells. The first eight rows are full, which is 40 items, and the
  // last row has four.
  EXPECT_EQ(grid->GetItemCount(), 44u);  // the last cell of the last row is empty
  for (int column = 0; column < 5; ++column) EXPECT_TRUE(grid->IsColGrowable(column));
  // The last row holds only hidden spacers: it takes no room, not even a gap (the toolkit marks
  // such a row with the height -1); the other rows have a height.
  ASSERT_EQ(grid->GetRowHeights().size(), 9u);
  // Showing one of the spacers in this row would give it a height and push the page's content
  // apart.
  EXPECT_EQ(grid->GetRowHeights()[8], -1);
  for (int row = 0; row < 8; ++row) EXPECT_GT(grid->GetRowHeights()[row], 0) << row;
  // The RUN button sits in row 7, column 4; the output format box beside it.
  EXPECT_EQ(grid->GetItem(7 * 5 + 4)->GetWindow(), Find<wxWindow>("ID_RUN_BUTTON"));
  // The grid fills row by row, so a cell's index is row * 5 + column, both counted from 0. Row 7,
  // column 3 is item 38, and RUN, one column on, is item 39.
  EXPECT_EQ(grid->GetItem(7 * 5 + 3)->GetWindow(), Find<wxWindow>("ID_RADIOBOX2"));
  // Item 15, the first cell of row 3. Adding or removing an item anywhere before it would shift
  // this index and the two above.
  EXPECT_EQ(grid->GetItem(3 * 5 + 0)->GetWindow(), Find<wxWindow>("ID_BUTTON_PREHARVEST"));
}

// Checks the structure of the input page's grid first, then resizes the window to see that the
// results page passes the new room on to the viewer.
TEST_F(FrameControls, InputAndResultsPagesAreLaidOutBySizers) {
  wxSizer* outer = Find<wxPanel>("ID_PANEL1")->GetSizer();
  ASSERT_NE(outer, nullptr);
  auto* grid = dynamic_cast<wxFlexGridSizer*>(outer->GetItem(size_t{0})->GetSizer());
  ASSERT_NE(grid, nullptr);
  // A row for each inventory file and one for the stand's name.
  EXPECT_EQ(grid->GetRows(), 3);
  EXPECT_EQ(grid->GetCols(), 3);
  // Three rows of three, so no cell is left empty.
  EXPECT_EQ(grid->GetItemCount(), 9u);
  // The first column keeps its width; extra width goes to the other two.
  EXPECT_FALSE(grid->IsColGrowable(0));
  EXPECT_TRUE(grid->IsColGrowable(1));
  EXPECT_TRUE(grid->IsColGrowable(2));
  // The free margin in pixels around the grid as a whole.
  EXPECT_EQ(outer->GetItem(size_t{0})->GetBorder(), 40);

  // The viewer grows with the window; PRINT stays where it is.
  ChangePage(3);
  wxWindow* viewer = Find<wxWindow>("ID_TEXTCTRL_RESULTS");
  wxWindow* page = Find<wxWindow>("ID_PANEL3");
  // Laid out: the page fills the notebook, and the viewer ends the border's width above the foot
  // of the page.
  auto* book = Find<wxNotebook>("ID_NOTEBOOK1");
  // The bottom and right of a rectangle are the last pixels inside it, hence the + 1 to reach the
  // edge. On a page 500 pixels high, a viewer whose last row is 439 fits: 439 + 1 + 60 = 500. The
  // first line makes sure that the page has its final size, as the viewer could otherwise match a
  // page that is still to grow.
  const auto laidOut = [&] {
    return book->CalcSizeFromPage(page->GetSize()) == book->GetSize() &&
           viewer->GetRect().GetBottom() + 1 + 60 == page->GetClientSize().y &&
           viewer->GetRect().GetRight() + 1 + 60 == page->GetClientSize().x;
  };
  // Without this wait, the size noted next could be one from before the layout, and the difference
  // checked below would be wrong.
  ASSERT_TRUE(WaitUntil(laidOut));
  const wxSize before = viewer->GetSize();
  const wxSize client = frame_->GetClientSize();
  // Adds to the current client size, so the growth is known exactly whatever size the fonts led
  // to.
  ResizeClient(client.x + 200, client.y + 100);
  // ResizeClient waits for the notebook and its page, not for the controls within the page, so the
  // viewer needs a wait of its own.
  ASSERT_TRUE(WaitUntil(laidOut));
  // The viewer takes the whole growth in both directions; nothing else on the page gets a share.
  EXPECT_EQ(viewer->GetSize(), wxSize(before.x + 200, before.y + 100));
  EXPECT_EQ(Find<wxWindow>("ID_BUTTON_PRINT")->GetPosition(), wxPoint(72, 16));
  // The left edge stays at the border's width, so the viewer grew to the right and did not move.
  EXPECT_EQ(viewer->GetPosition().x, 60);
}

// On every page, each label has the room its text needs in this platform's fonts: no control
// cuts off a word.
TEST_F(FrameControls, NoLabelIsCutOff) {
  // Brings pages 1 to 4 to the front in turn, so that their controls have been laid out before
  // they are measured. The welcome page was in front from the start, and the table has no controls
  // of the outlook page.
  for (int page = 1; page < 5; ++page) {
    ChangePage(page);
    Settle();
  }
  for (const ExpectedControl& control : Controls()) {
    wxWindow* window = Find<wxWindow>(control.name);
    // IsShown looks at the control's own state, not at that of its page, so controls on the pages
    // now behind are measured as well.
    if (!window || !window->IsShown()) continue;
    const wxSize size = window->GetSize();
    if (dynamic_cast<wxRadioBox*>(window) || dynamic_cast<wxCheckBox*>(window)) {
      // For these two kinds the toolkit computes the room needed, including the box or the round
      // buttons and the gaps between items.
      const wxSize best = window->GetBestSize();
      EXPECT_GE(size.x, best.x) << control.name;
      EXPECT_GE(size.y, best.y) << control.name;
    } else if (dynamic_cast<wxButton*>(window)) {
      // The text has to fit on one line with 8 pixels to spare for the button's frame. The width
      // is measured from the label in the table, in the font the button really has.
      EXPECT_GE(size.x, MeasureText(window->GetFont(), control.label).width + 8) << control.name;
    } else if (dynamic_cast<wxStaticText*>(window) && *control.label) {
      // Static texts may wrap at blanks, so they are measured by word and by line. Those with an
      // empty label have nothing to cut off and are passed over.
      const TextMeasure text = MeasureText(window->GetFont(), control.label);
      // A single word cannot wrap, so the longest one sets the least width.
      EXPECT_GE(size.x, text.widestWord) << control.name;
      EXPECT_GE(size.y, text.lineHeight) << control.name;
      if (size.x < text.width) {
        // Too narrow for one line, the text needs height for the lines it wraps into. If a label
        // 200 pixels wide stands in a control 120 wide and wraps into 2 lines of 18 pixels, the
        // control must be at least 36 high.
        const int lines = WrappedLineCount(window->GetFont(), control.label, size.x);
        EXPECT_GE(size.y, lines * text.lineHeight) << control.name;
      }
    }
  }
}

TEST_F(FrameControls, ChartHostWindowCoversTheGraphPage) {
  wxWindow* graphPage = Find<wxPanel>("ID_PANEL5");
  ASSERT_NE(graphPage, nullptr);
  // Looked up by its id within the graph page, since its name is the toolkit's default for panels
  // and does not single it out.
  wxWindow* host = wxWindow::FindWindowById(10001, graphPage);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetParent(), graphPage);
  EXPECT_EQ(host->GetName(), "panel");
  // A fixed size, larger than the 1072 by 593 at which the window may open, so the host reaches
  // past the page's edges there.
  EXPECT_EQ(host->GetSize(), wxSize(1312, 800));
  // Starts in the page's corner, so positions inside the host and on the page are the same.
  EXPECT_EQ(host->GetPosition(), wxPoint(0, 0));
}

TEST_F(FrameControls, FontsOfFieldsAndViewer) {
  // A sample of fields, labels and a button from three pages, which must share one face and size.
  for (const char* name : {"ID_TEXT_TREEFILE", "ID_TEXTCTRL4", "ID_Tree_File_Label",
                           "ID_STATICTEXT_TITLE", "ID_INPUT_TREE_FILE_BUTTON"}) {
    const wxFont font = Find<wxWindow>(name)->GetFont();
    EXPECT_EQ(font.GetPointSize(), 12) << name;
    EXPECT_EQ(font.GetFaceName(), "Times New Roman") << name;
  }
  EXPECT_EQ(Find<wxWindow>("ID_STATICTEXT18")->GetFont().GetPointSize(), 12);
  // The PRINT button has a smaller font than the others checked here, so it is tested on its own.
  EXPECT_EQ(Find<wxWindow>("ID_BUTTON_PRINT")->GetFont().GetPointSize(), 10);
  EXPECT_EQ(Find<wxWindow>("ID_TEXTCTRLFONTSIZE")->GetFont().GetPointSize(), 12);
  // Reports line up in columns only in a fixed-pitch font.
  EXPECT_TRUE(Find<wxWindow>("ID_TEXTCTRL_RESULTS")->GetFont().IsFixedWidth());
}

TEST_F(FrameControls, MenuBarAndStatusBar) {
  wxMenuBar* menuBar = frame_->GetMenuBar();
  ASSERT_NE(menuBar, nullptr);
  ASSERT_EQ(menuBar->GetMenuCount(), 3u);
  EXPECT_EQ(menuBar->GetMenuLabel(0), "&File");
  EXPECT_EQ(menuBar->GetMenuLabel(1), "&View");
  EXPECT_EQ(menuBar->GetMenuLabel(2), "&Help");
  // One expected menu entry. The menu is its index in the menu bar, and the text includes the
  // shortcut after the tab character, because the toolkit reads the key from there.
  struct Item {
    size_t menu;
    const char* text;
    const char* help;
  };
  // Within one menu, the rows must follow the order on screen. An empty text stands for a
  // separator line. The View menu, index 1, has no rows, so this test checks its title and not its
  // entries.
  const Item items[] = {
      {0, "Run\tCtrl+R", "Run the model, as the RUN button does"},
      {0, "Print\tCtrl+P", "Print the report shown on the results page"},
      {0, "", ""},
      {0, "Recent stands", "Fill both inventory fields with a pair of files that ran before"},
      {0, "Start afresh", "Forget the remembered files, options and stands and start as new"},
      {0, "Run a stand list...",
       "Run every stand of a stand list and write the results into one database"},
      {0, "Run FIA tables...",
       "Make a stand of every forested condition of forest inventory (FIA) tables and write the "
       "results into one database"},
      {0, "", ""},
      {0, "Export workbook...",
       "Write the outlook and every table of the last run into one workbook"},
      {0, "Save stand report (PDF)...",
       "Write the inputs, the outlook and its charts into a PDF file"},
      {0, "", ""},
      // Ctrl+Q quits (the window manager's Alt+F4 closes the window too); F1 opens the guide.
      {0, "Quit\tCtrl+Q", "Quit the application"},
      {2, "About", "Show info about this application"},
      {2, "Authors", ""},
      {2, "Documentation\tF1", ""}};
  // The next position to look at in each menu. A menu not met before starts at 0, so "Print" is
  // compared with position 1 of the File menu and "About" with position 0 of the Help menu.
  std::map<size_t, size_t> next;
  for (const Item& item : items) {
    wxMenu* menu = menuBar->GetMenu(item.menu);
    const size_t position = next[item.menu]++;
    // A menu with fewer entries than rows ends the test here, before the lookup could return null.
    ASSERT_LT(position, menu->GetMenuItemCount());
    wxMenuItem* menuItem = menu->FindItemByPosition(position);
    // GetItemLabel keeps the tab and the shortcut, unlike GetItemLabelText in MenuEvent below, so
    // a changed key fails this line.
    EXPECT_EQ(menuItem->GetItemLabel(), item.text);
    EXPECT_EQ(menuItem->GetHelp(), item.help);
    // The condition as a whole is "is a submenu or has a text"; such an entry is normal, and the
    // rest must be separators.
    EXPECT_EQ(menuItem->GetKind(), menuItem->IsSubMenu() || *item.text ? wxITEM_NORMAL : wxITEM_SEPARATOR);
  }
  // The rows above would not notice an additional entry after the last one; the totals do.
  EXPECT_EQ(menuBar->GetMenu(0)->GetMenuItemCount(), 12u);
  EXPECT_EQ(menuBar->GetMenu(2)->GetMenuItemCount(), 3u);

  wxStatusBar* status = frame_->GetStatusBar();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetName(), "status_line");
  EXPECT_EQ(status->GetFieldsCount(), 1);
  // A long path loses its middle, never the file name at its end.
  EXPECT_TRUE(status->HasFlag(wxSTB_ELLIPSIZE_MIDDLE));
  EXPECT_FALSE(status->HasFlag(wxSTB_ELLIPSIZE_END));
  // Nothing has been reported yet in a new window, so the line starts empty.
  EXPECT_EQ(status->GetStatusText(), "");
}

// Builds the event that choosing the entry would send, taking the id from the menu itself so that
// tests need no id numbers. The label is compared without its shortcut: "Quit" finds the entry
// "Quit\tCtrl+Q". The first match wins, and entries inside submenus are not searched. If nothing
// matches, the test is marked as failed and an event with wxID_NONE is returned, so the caller can
// go on.
wxCommandEvent MenuEvent(wxMenuBar* menuBar, const char* label) {
  for (size_t m = 0; m < menuBar->GetMenuCount(); ++m) {
    for (wxMenuItem* item : menuBar->GetMenu(m)->GetMenuItems()) {
      if (item->GetItemLabelText() == label) return wxCommandEvent(wxEVT_MENU, item->GetId());
    }
  }
  ADD_FAILURE() << "no menu item " << label;
  return wxCommandEvent(wxEVT_MENU, wxID_NONE);
}

TEST_F(FrameControls, AboutAndAuthorsBoxes) {
  wxCommandEvent about = MenuEvent(frame_->GetMenuBar(), "About");
  // The event is handled before the call returns. The message goes to the recording notifier, so
  // no box opens and waits for an answer.
  frame_->ProcessWindowEvent(about);
  wxCommandEvent authors = MenuEvent(frame_->GetMenuBar(), "Authors");
  frame_->ProcessWindowEvent(authors);
  // Both messages must be there before they are indexed, in the order in which the commands were
  // sent.
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].text, "GROVe Version 3.0");
  EXPECT_EQ(shown_[0].caption, "Welcome to...");
  EXPECT_EQ(shown_[0].style, wxOK | wxCENTRE);
  EXPECT_EQ(shown_[1].text, "Authors: the GROVe model team\nProgramming: the GROVe developers");
  // The two blanks at the end are part of the caption.
  EXPECT_EQ(shown_[1].caption, "Authors:  ");
  EXPECT_EQ(shown_[1].style, wxOK | wxCENTRE);
}

// The four pages behind the welcome page are filled only when needed: a window just made has
// none of their controls, and the first command that reaches it (here a page change, before
// the window is ever shown) finds them filled.
TEST(LazyPages, TheFirstCommandFindsThePagesBuilt) {
  // Makes the frame without the fixture, because FrameTest shows its window and waits until the
  // pages are built, which would hide the state tested here.
  auto* frame = new GroveFrame(nullptr, wxID_ANY);
  EXPECT_FALSE(frame->PagesBuilt());
  EXPECT_EQ(wxWindow::FindWindowByName("ID_RUN_BUTTON", frame), nullptr);
  // The notebook exists from the start, before the pages behind the first are filled, which is
  // what lets a page change be the first command.
  auto* book = dynamic_cast<wxNotebook*>(wxWindow::FindWindowByName("ID_NOTEBOOK1", frame));
  ASSERT_NE(book, nullptr);
  // SetSelection sends the page change events before it returns, so the pages must be built by the
  // next line without any waiting.
  book->SetSelection(2);
  EXPECT_TRUE(frame->PagesBuilt());
  auto* run = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("ID_RUN_BUTTON", frame));
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->GetLabel(), "RUN");
  // No fixture cleans up after this test. Destroy only marks the frame for deletion, and handling
  // the pending events carries it out.
  frame->Destroy();
  HandlePendingEvents();
}

TEST_F(FrameControls, EveryPageChangeSetsTheRunButtonBackToRun) {
  wxButton* run = Find<wxButton>("ID_RUN_BUTTON");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->GetLabel(), "RUN");
  // The window starts on page 0, and no page follows itself in this order, so each step is a real
  // change. Choosing the page already in front would send no event and prove nothing.
  for (int page : {2, 4, 0, 3, 1}) {
    // Set by hand before each change, in place of a run; otherwise the label would still be RUN
    // from the step before.
    run->SetLabel("DONE");
    ChangePage(page);
    EXPECT_EQ(run->GetLabel(), "RUN") << "page " << page;
  }
}

// Follows the frame through its deletion: the command marks it, and the next idle time removes it.
TEST_F(FrameControls, QuitClosesTheWindowWithoutAsking) {
  wxCommandEvent quit = MenuEvent(frame_->GetMenuBar(), "Quit");
  frame_->ProcessWindowEvent(quit);
  // A question would have been recorded here by the notifier, so an empty list means that none was
  // asked.
  EXPECT_TRUE(shown_.empty());
  // Destroy() hands the frame to the toolkit for deletion at the next idle time.
  EXPECT_TRUE(wxPendingDelete.Member(frame_));
  // Handles the idle work in which the toolkit deletes the frame; frame_ points to nothing usable
  // afterwards.
  Settle();
  // TearDown destroys the frame unless this pointer is null, so leaving it set would touch a
  // deleted window.
  frame_ = nullptr;
}

}  // namespace
}  // namespace grove::testing
