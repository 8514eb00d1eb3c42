#pragma once
// The GROVE INPUT page: the tree plot file and the advanced reproduction plot file, each with
// its chooser and, under its field, a line that says what the named file holds.

#include <wx/scrolwin.h>

#include <memory>
#include <string>

#include "ui/file_choosers.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace grove {

class BackgroundSummary;

class InputPage : public wxScrolled<wxPanel> {
 public:
  // Window ids of the page; each control's window name is the name of its id.
  enum Id {
    ID_PANEL1 = 6100,
    ID_INPUT_TREE_FILE_BUTTON,
    ID_INPUT_REPRO_FILE_BUTTON,
    ID_TEXT_TREEFILE,
    ID_TEXT_REPRO_FILE,
    ID_Tree_File_Label,
    ID_STATICTEXT1,
    ID_STATICTEXT22,
    ID_STATICTEXT_STAND_NAME,
    ID_TEXT_STAND_NAME,
  };

  // The page as a notebook page; its controls are made by Build(). `folders` outlives the page.
  InputPage(wxWindow* notebook, ChooserFolders& folders);
  ~InputPage() override;

  // Makes the controls and the sizer; does nothing the second time.
  void Build();

  // The files RUN would read (kNoFile for a blank field).
  std::string TreeFile() const;
  std::string ReproFile() const;
  // Fills both fields, as a recent stand does.
  void SetFiles(const wxString& treeFile, const wxString& reproFile);

  wxTextCtrl* treeFileField() const { return treeFileField_; }
  wxTextCtrl* reproFileField() const { return reproFileField_; }
  // The stand's name as the user typed it; the workbook and the stand report carry it.
  wxTextCtrl* standNameField() const { return standNameField_; }

  // Whether a summary line still waits for its file to be read.
  bool ReadingSummaries() const;

 private:
  void BuildSummaryLines();
  void BuildSizer();

  ChooserFolders& folders_;
  bool built_ = false;
  wxButton* treeFileButton_ = nullptr;
  wxButton* reproFileButton_ = nullptr;
  wxTextCtrl* treeFileField_ = nullptr;
  wxTextCtrl* reproFileField_ = nullptr;
  wxStaticText* treeFileLabel_ = nullptr;
  wxStaticText* reproFileLabel_ = nullptr;
  wxStaticText* reproFileLabel2_ = nullptr;
  wxStaticText* standNameLabel_ = nullptr;
  wxTextCtrl* standNameField_ = nullptr;
  wxStaticText* treeFileSummary_ = nullptr;
  wxStaticText* reproFileSummary_ = nullptr;
  std::unique_ptr<BackgroundSummary> treeSummaryReader_;
  std::unique_ptr<BackgroundSummary> reproSummaryReader_;
};

}  // namespace grove
