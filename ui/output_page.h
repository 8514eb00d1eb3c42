#pragma once
// The GROVE OUTPUT page: one row per report file (preharvest, year 5, year 10, year 21) with
// its chooser, its name field, its table check boxes, its grouping and its metric, the output
// format and the RUN button. The page says what RUN is asked to do; the window runs it.

#include <wx/scrolwin.h>

#include <array>

#include "run/run_settings.h"
#include "ui/file_choosers.h"

class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

namespace grove {

class OutputPage : public wxScrolled<wxPanel> {
 public:
  // Window ids of the page; each control's window name is the name of its id.
  enum Id {
    ID_PANEL2 = 6200,
    ID_RADIOBOX_YEAR5,
    ID_RADIOBOX_YEAR10,
    ID_RADIOBOX_Year21,
    ID_RUN_BUTTON,
    ID_BUTTON_OUTPUT_YEAR5,
    ID_TEXTCTRL1,
    ID_CHECKBOX3,
    ID_CHECKBOX8,
    ID_CHECKBOX9,
    ID_CHECKBOX10,
    ID_CHECKBOX13,
    ID_CHECKBOX14,
    ID_CHECKBOX15,
    ID_BUTTON_OUTPUT_YEAR10,
    ID_BUTTON_OUTPUT_YEAR21,
    ID_TEXTCTRL2,
    ID_TEXTCTRL3,
    ID_STATICTEXT2,
    ID_STATICTEXT3,
    ID_STATICTEXT4,
    ID_STATICTEXT9,
    ID_STATICLINE1,
    ID_STATICTEXT10,
    ID_STATICTEXT12,
    ID_STATICTEXT13,
    ID_STATICTEXT11,
    ID_STATICTEXT8,
    ID_STATICTEXT14,
    ID_STATICLINE2,
    ID_STATICTEXT15,
    ID_STATICTEXT16,
    ID_RADIOBOX_PRE_METRIC,
    ID_RADIOBOX_YR10_METRIC,
    ID_RADIOBOX_YR21_NETRIC,
    ID_STATICLINE3,
    ID_STATICTEXT17,
    ID_STATICTEXT18,
    ID_STATICTEXT19,
    ID_STATICTEXT20,
    ID_BUTTON_PREHARVEST,
    ID_TEXTCTRL4,
    ID_RADIOBOX_PREHARVEST,
    ID_RADIOBOX2,
    ID_STATICTEXT24,
    ID_STATICTEXT25,
    ID_STATICTEXT26,
    ID_STATICTEXT27,
    ID_STATICTEXT28,
    ID_STATICTEXT29,
    ID_STATICTEXT30,
    ID_STATICTEXT32,
    ID_STATICTEXT33,
    ID_STATICTEXT35,
    ID_STATICTEXT39,
    ID_STATICTEXT40,
    ID_STATICTEXT42,
    ID_STATICTEXT44,
    ID_STATICTEXT36,
    ID_STATICTEXT41,
    ID_STATICTEXT45,
    ID_STATICTEXT46,
  };

  // The page as a notebook page; its controls are made by Build(). `folders` outlives the page.
  OutputPage(wxWindow* notebook, ChooserFolders& folders);

  // Makes the controls and the sizer; does nothing the second time.
  void Build();

  // The report requests and the output format the page asks for; the inventory files are left
  // for the input page (kNoFile).
  RunSettings Settings() const;

  // The report name fields by report: preharvest, year 5, year 10, year 21.
  std::array<wxTextCtrl*, 4> ReportFields() const;

  // The RUN button reads `label` ("RUN", "DONE").
  void SetRunLabel(const wxString& label);
  wxButton* runButton() const { return runButton_; }

 private:
  void BuildSizer();
  wxWindow* Spacer(int id) const;

  ChooserFolders& folders_;
  bool built_ = false;

  wxRadioBox* year5Grouping_ = nullptr;
  wxRadioBox* year10Grouping_ = nullptr;
  wxRadioBox* year21Grouping_ = nullptr;
  wxButton* runButton_ = nullptr;
  wxButton* year5FileButton_ = nullptr;
  wxTextCtrl* year5FileField_ = nullptr;
  wxCheckBox* year5Sprout_ = nullptr;
  wxCheckBox* year10Sprout_ = nullptr;
  wxCheckBox* year10Repro_ = nullptr;
  wxCheckBox* year10Combined_ = nullptr;
  wxCheckBox* year21Sprout_ = nullptr;
  wxCheckBox* year21Repro_ = nullptr;
  wxCheckBox* year21Combined_ = nullptr;
  wxButton* year10FileButton_ = nullptr;
  wxButton* year21FileButton_ = nullptr;
  wxTextCtrl* year10FileField_ = nullptr;
  wxTextCtrl* year21FileField_ = nullptr;
  wxStaticText* stumpSproutHeading_ = nullptr;
  wxStaticText* advancedReproHeading_ = nullptr;
  wxStaticText* combinedHeading_ = nullptr;
  wxStaticText* selectFilesHeading_ = nullptr;
  wxStaticLine* tablesRule_ = nullptr;
  wxStaticText* tablesHeading_ = nullptr;
  wxStaticText* majorSpeciesHeading_ = nullptr;
  wxStaticText* allSpeciesHeading_ = nullptr;
  wxStaticText* oakGroupHeading_ = nullptr;
  wxStaticText* basalAreaHeading_ = nullptr;
  wxStaticText* stockingHeading_ = nullptr;
  wxStaticLine* summarizeRule_ = nullptr;
  wxStaticText* summarizeHeading_ = nullptr;
  wxStaticText* stemDensityHeading_ = nullptr;
  wxRadioBox* preharvestMetric_ = nullptr;
  wxRadioBox* year10Metric_ = nullptr;
  wxRadioBox* year21Metric_ = nullptr;
  wxStaticLine* metricsRule_ = nullptr;
  wxStaticText* metricsHeading_ = nullptr;
  wxStaticText* stemDensityNote_ = nullptr;
  wxStaticText* basalAreaNote_ = nullptr;
  wxStaticText* stockingNote_ = nullptr;
  wxButton* preharvestFileButton_ = nullptr;
  wxTextCtrl* preharvestFileField_ = nullptr;
  wxRadioBox* preharvestGrouping_ = nullptr;
  wxRadioBox* outputFormat_ = nullptr;
  // The eighteen empty spacer texts of the grid, in creation order.
  std::array<wxStaticText*, 18> spacers_{};
};

}  // namespace grove
