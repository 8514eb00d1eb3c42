// Window ids of the main window. Each is allocated once, at program start, by the toolkit's
// id counter, so no code may depend on their values; only the chart host window has a fixed id.

#include <wx/utils.h>

#include "graphs/graph_page.h"
#include "ui/grove_frame.h"

namespace grove {

// Gives the window ids their run-time values in one list, before the application object starts up.
// Definitions in one source file are initialized from top to bottom, so each wxNewId() call hands
// out a higher number than the line above, and adding or moving a line shifts the values of those
// after it. No order is guaranteed between source files: a namespace-scope object elsewhere that
// reads one of these while it is itself being initialized may still find zero.
const long GroveFrame::ID_NOTEBOOK1 = wxNewId();
const long GroveFrame::ID_PANEL4 = wxNewId();
const long GroveFrame::ID_TEXTCTRL5 = wxNewId();
const long GroveFrame::ID_STATICBITMAP1 = wxNewId();
const long GroveFrame::ID_STATICBITMAP2 = wxNewId();
const long GroveFrame::ID_PANEL1 = wxNewId();
const long GroveFrame::ID_INPUT_TREE_FILE_BUTTON = wxNewId();
const long GroveFrame::ID_INPUT_REPRO_FILE_BUTTON = wxNewId();
const long GroveFrame::ID_TEXT_TREEFILE = wxNewId();
const long GroveFrame::ID_TEXT_REPRO_FILE = wxNewId();
const long GroveFrame::ID_Tree_File_Label = wxNewId();
const long GroveFrame::ID_STATICTEXT1 = wxNewId();
const long GroveFrame::ID_STATICTEXT22 = wxNewId();
const long GroveFrame::ID_PANEL2 = wxNewId();
const long GroveFrame::ID_RADIOBOX_YEAR5 = wxNewId();
const long GroveFrame::ID_RADIOBOX_YEAR10 = wxNewId();
// Identifiers are case sensitive, so the mixed case of ID_RADIOBOX_Year21 is part of the name and
// must be repeated exactly wherever it is used.
const long GroveFrame::ID_RADIOBOX_Year21 = wxNewId();
const long GroveFrame::ID_RUN_BUTTON = wxNewId();
const long GroveFrame::ID_BUTTON_OUTPUT_YEAR5 = wxNewId();
const long GroveFrame::ID_TEXTCTRL1 = wxNewId();
// The number in a name says nothing about the id. From here to ID_CHECKBOX15 seven names take
// seven successive values, so ID_CHECKBOX15 lies 6 above ID_CHECKBOX3, not 12, unless the counter
// has to jump over the toolkit's own range on the way.
const long GroveFrame::ID_CHECKBOX3 = wxNewId();
const long GroveFrame::ID_CHECKBOX8 = wxNewId();
const long GroveFrame::ID_CHECKBOX9 = wxNewId();
const long GroveFrame::ID_CHECKBOX10 = wxNewId();
const long GroveFrame::ID_CHECKBOX13 = wxNewId();
const long GroveFrame::ID_CHECKBOX14 = wxNewId();
const long GroveFrame::ID_CHECKBOX15 = wxNewId();
// Related ids need not be neighbours. A handler bound to the range from ID_BUTTON_OUTPUT_YEAR5 to
// ID_BUTTON_OUTPUT_YEAR21 would span 11 ids, eight of them a text control's and the check boxes',
// so such buttons are to be bound one by one.
const long GroveFrame::ID_BUTTON_OUTPUT_YEAR10 = wxNewId();
const long GroveFrame::ID_BUTTON_OUTPUT_YEAR21 = wxNewId();
const long GroveFrame::ID_TEXTCTRL2 = wxNewId();
const long GroveFrame::ID_TEXTCTRL3 = wxNewId();
const long GroveFrame::ID_STATICTEXT2 = wxNewId();
const long GroveFrame::ID_STATICTEXT3 = wxNewId();
const long GroveFrame::ID_STATICTEXT4 = wxNewId();
const long GroveFrame::ID_STATICTEXT9 = wxNewId();
const long GroveFrame::ID_STATICLINE1 = wxNewId();
const long GroveFrame::ID_STATICTEXT10 = wxNewId();
const long GroveFrame::ID_STATICTEXT12 = wxNewId();
const long GroveFrame::ID_STATICTEXT13 = wxNewId();
const long GroveFrame::ID_STATICTEXT11 = wxNewId();
const long GroveFrame::ID_STATICTEXT8 = wxNewId();
const long GroveFrame::ID_STATICTEXT14 = wxNewId();
const long GroveFrame::ID_STATICLINE2 = wxNewId();
const long GroveFrame::ID_STATICTEXT15 = wxNewId();
const long GroveFrame::ID_STATICTEXT16 = wxNewId();
const long GroveFrame::ID_RADIOBOX_PRE_METRIC = wxNewId();
const long GroveFrame::ID_RADIOBOX_YR10_METRIC = wxNewId();
const long GroveFrame::ID_RADIOBOX_YR21_NETRIC = wxNewId();
const long GroveFrame::ID_STATICLINE3 = wxNewId();
const long GroveFrame::ID_STATICTEXT17 = wxNewId();
const long GroveFrame::ID_STATICTEXT18 = wxNewId();
const long GroveFrame::ID_STATICTEXT19 = wxNewId();
const long GroveFrame::ID_STATICTEXT20 = wxNewId();
const long GroveFrame::ID_BUTTON_PREHARVEST = wxNewId();
const long GroveFrame::ID_TEXTCTRL4 = wxNewId();
const long GroveFrame::ID_RADIOBOX_PREHARVEST = wxNewId();
const long GroveFrame::ID_RADIOBOX2 = wxNewId();
const long GroveFrame::ID_STATICTEXT24 = wxNewId();
const long GroveFrame::ID_STATICTEXT25 = wxNewId();
const long GroveFrame::ID_STATICTEXT26 = wxNewId();
const long GroveFrame::ID_STATICTEXT27 = wxNewId();
const long GroveFrame::ID_STATICTEXT28 = wxNewId();
const long GroveFrame::ID_STATICTEXT29 = wxNewId();
const long GroveFrame::ID_STATICTEXT30 = wxNewId();
const long GroveFrame::ID_STATICTEXT32 = wxNewId();
const long GroveFrame::ID_STATICTEXT33 = wxNewId();
const long GroveFrame::ID_STATICTEXT35 = wxNewId();
const long GroveFrame::ID_STATICTEXT39 = wxNewId();
const long GroveFrame::ID_STATICTEXT40 = wxNewId();
const long GroveFrame::ID_STATICTEXT42 = wxNewId();
const long GroveFrame::ID_STATICTEXT44 = wxNewId();
const long GroveFrame::ID_STATICTEXT36 = wxNewId();
const long GroveFrame::ID_STATICTEXT41 = wxNewId();
const long GroveFrame::ID_STATICTEXT45 = wxNewId();
const long GroveFrame::ID_STATICTEXT46 = wxNewId();
// Position decides here too: ID_PANEL4 was defined first and has the lowest value of the five
// panel ids, while ID_PANEL3 comes after ID_PANEL1 and ID_PANEL2.
const long GroveFrame::ID_PANEL3 = wxNewId();
const long GroveFrame::ID_TEXTCTRL_RESULTS = wxNewId();
const long GroveFrame::ID_RADIOBOX1 = wxNewId();
const long GroveFrame::ID_BUTTON_PRINT = wxNewId();
const long GroveFrame::ID_STATICTEXT5 = wxNewId();
const long GroveFrame::ID_TEXTCTRLFONTSIZE = wxNewId();
const long GroveFrame::ID_PANEL5 = wxNewId();
const long GroveFrame::ID_RADIOBOXYEAR = wxNewId();
const long GroveFrame::ID_RADIOBOXSPECIES = wxNewId();
const long GroveFrame::ID_RADIOBOXMETRICS = wxNewId();
const long GroveFrame::ID_RADIOBOXORIGIN = wxNewId();
const long GroveFrame::ID_STATICTEXT_TITLE = wxNewId();
const long GroveFrame::ID_STATICTEXT_X_AXIS = wxNewId();
// wxNewId() skips the range from wxID_LOWEST to wxID_HIGHEST, so a menu id made here cannot
// coincide with a stock one such as wxID_EXIT or wxID_ABOUT. A value that comes from a call is not
// a constant expression, so it can be passed to Bind() but cannot serve as a case label.
const long GroveFrame::ID_MENU_QUIT = wxNewId();
const long GroveFrame::ID_MENU_ABOUT = wxNewId();
const long GroveFrame::ID_MENU_AUTHORS = wxNewId();
const long GroveFrame::ID_MENU_DOCUMENTATION = wxNewId();
const long GroveFrame::ID_MENU_EXPORT_WORKBOOK = wxNewId();
const long GroveFrame::ID_MENU_SAVE_STAND_REPORT = wxNewId();

// This id bypasses the counter, and wxNewId() does not know that it is taken: kChartWindowId has
// to keep clear of the values handed out above.
const long GroveFrame::ID_CHART_WINDOW = kChartWindowId;

}  // namespace grove
