#pragma once
// File > "Run FIA tables...": where the forest inventory tables are (a folder of the DataMart's
// CSV files or its SQLite database), the stand database to write, and every FIA option, each
// field made from the option's declaration with its meaning, rule and default, so that the
// window takes and refuses the values grove-batch takes and refuses, in the same words.

#include <wx/dialog.h>

#include <map>
#include <string>

#include "stands/stand_list_job.h"

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace grove {

class FiaRunDialog : public wxDialog {
 public:
  explicit FiaRunDialog(wxWindow* parent);

  // The run the fields describe; false, with the message of the first field that is wrong.
  bool TakeJob(StandListJob& job, std::string& problem) const;

  wxTextCtrl* tablesField() const { return tables_; }
  wxTextCtrl* databaseField() const { return database_; }
  // The field of an option by its grove-batch name ("--seedling-x"); nullptr for a flag.
  wxTextCtrl* optionField(const std::string& flag) const;
  wxCheckBox* optionBox(const std::string& flag) const;
  // The line that tells what is wrong after OK.
  wxStaticText* problemLine() const { return problem_; }

 private:
  void OnChooseFolder();
  void OnChooseDatabaseFile();
  void OnChooseTarget();
  void OnOk();

  wxTextCtrl* tables_ = nullptr;
  wxTextCtrl* database_ = nullptr;
  std::map<std::string, wxTextCtrl*> fields_;
  std::map<std::string, wxCheckBox*> boxes_;
  wxStaticText* problem_ = nullptr;
};

}  // namespace grove
