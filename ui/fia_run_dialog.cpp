/*
 * Builds the dialog for a run over FIA tables and turns its fields into a StandListJob. The
 * constructor and TakeJob both walk FiaOptionTable: the first makes a control for each option and
 * keeps it in a map under the option's flag, the second looks the controls up by the same flags.
 * OK calls TakeJob as a trial: on failure the message is shown and the dialog stays open, on
 * success it closes. The trial's job is dropped, so the caller calls TakeJob again while the
 * dialog object still exists. The chooser buttons only fill the text fields, so typed and chosen
 * paths pass the same checks.
 */
#include "ui/fia_run_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cctype>
#include <filesystem>

#include "fia/fia_options.h"
#include "input/file_names.h"

namespace grove {
namespace {

// Reads the bytes as UTF-8, the encoding Trimmed writes; bytes that are not valid UTF-8 give an
// empty string.
wxString Wide(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// "Only these forest types (FORTYPCD), e.g. 501-520,401": the option's meaning as a label.
wxString LabelOf(const FiaOption& option) {
  std::string label = option.meaning;
  // toupper is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return Wide(label);
}

// The meaning, the rule, the default and the option's name in grove-batch.
wxString TipOf(const FiaOption& option) {
  std::string tip = option.meaning;
  // The rule is told only for an option marked held. With every part present the tip reads
  // "meaning: rule; default value (grove-batch --flag)".
  if (const std::string rule = FiaOptionRule(option); !rule.empty() && option.held)
    tip += ": " + rule;
  if (const std::string fallback = FiaOptionDefault(option); !fallback.empty())
    tip += "; default " + fallback;
  return Wide(tip + " (grove-batch " + option.flag + ")");
}

std::string Trimmed(const wxString& text) {
  // Trim changes the string it is called on, so it works on a copy. A field of blanks alone comes
  // out empty and counts as not filled in.
  wxString copy = text;
  return copy.Trim(true).Trim(false).utf8_string();
}

}  // namespace

// The controls are children of the dialog, which destroys them; the member pointers and the two
// maps only refer to them.
FiaRunDialog::FiaRunDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Run FIA tables"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "fia_run_dialog") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY,
                               _("One stand of every forested condition of every plot visit in "
                                 "the tables, written into one stand database.")),
              0, wxALL, 12);

  auto* files = new wxFlexGridSizer(3, 6, 8);
  // Column 1 holds the text fields, so they take the extra width when the dialog is widened.
  files->AddGrowableCol(1, 1);
  // A file row: its label, its field and the buttons that choose it.
  const auto fileRow = [&](const wxString& label, const char* name, const wxString& tip,
                           std::initializer_list<wxButton*> buttons) {
    files->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxSize(380, -1), 0, wxDefaultValidator, name);
    field->SetToolTip(tip);
    files->Add(field, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : buttons) row->Add(button, 0, wxRIGHT, 4);
    files->Add(row);
    return field;
  };
  auto* folder = new wxButton(this, wxID_ANY, _("Folder..."));
  auto* databaseFile = new wxButton(this, wxID_ANY, _("Database file..."));
  tables_ = fileRow(_("FIA tables (folder or database):"), "fia_tables",
                    _("A folder of the FIA DataMart's CSV files (PLOT, COND, TREE, SEEDLING, "
                      "with or without a state prefix), or the DataMart's SQLite database"),
                    {folder, databaseFile});
  auto* target = new wxButton(this, wxID_ANY, _("Save as..."));
  database_ = fileRow(_("Stand database to write:"), "fia_database",
                      _("The SQLite stand database the run writes; an earlier stand database "
                        "of this name is replaced when the run completes"),
                      {target});
  column->Add(files, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

  // Every option of the declaration: a box for a flag, a field for a value, its default shown
  // in the empty field.
  auto* options = new wxFlexGridSizer(2, 6, 8);
  options->AddGrowableCol(1, 1);
  for (const FiaOption& option : FiaOptionTable()) {
    // The window name comes from the option's argument, while the maps are keyed by its flag.
    const std::string name = std::string("fia_option_") + option.argument;
    if (option.kind == FiaOptionKind::kFlag) {
      // An empty label fills the first column, so that the box lines up with the value fields in
      // the second.
      options->Add(new wxStaticText(this, wxID_ANY, wxEmptyString));
      auto* box = new wxCheckBox(this, wxID_ANY, LabelOf(option), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, name);
      box->SetToolTip(TipOf(option));
      options->Add(box);
      boxes_[option.flag] = box;
      continue;
    }
    options->Add(new wxStaticText(this, wxID_ANY, LabelOf(option) + ":"), 0,
                 wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxSize(160, -1), 0, wxDefaultValidator, name);
    const std::string fallback = FiaOptionDefault(option);
    // A hint is only drawn and is not part of GetValue, so an untouched field still reads as empty
    // in TakeJob.
    field->SetHint(fallback.empty() ? _("none") : Wide("default " + fallback));
    field->SetToolTip(TipOf(option));
    options->Add(field, 0, wxEXPAND);
    fields_[option.flag] = field;
  }
  column->Add(options, 0, wxEXPAND | wxALL, 12);

  problem_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              "fia_problem");
  problem_->SetForegroundColour(*wxRED);
  column->Add(problem_, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(column);

  folder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFolder(); });
  databaseFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseDatabaseFile(); });
  target->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseTarget(); });
  // The handler does not skip the event, so the toolkit's own OK handling does not run and OnOk
  // alone decides whether the dialog closes.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

wxTextCtrl* FiaRunDialog::optionField(const std::string& flag) const {
  const auto found = fields_.find(flag);
  return found == fields_.end() ? nullptr : found->second;
}

// Gives nullptr for an option that takes a value, as well as for an unknown name.
wxCheckBox* FiaRunDialog::optionBox(const std::string& flag) const {
  const auto found = boxes_.find(flag);
  return found == boxes_.end() ? nullptr : found->second;
}

// Checks the tables, then the database name, then the options in table order, and stops at the
// first failure. `job` is written only on success and `problem` only on failure.
bool FiaRunDialog::TakeJob(StandListJob& job, std::string& problem) const {
  namespace fs = std::filesystem;
  const std::string tables = Trimmed(tables_->GetValue());
  const std::string database = Trimmed(database_->GetValue());
  std::error_code error;
  if (tables.empty()) {
    problem = "Name the FIA tables: a folder of the DataMart's CSV files or its SQLite database";
    return false;
  }
  // With an error code the check does not throw; a path that cannot be examined is reported as
  // absent.
  if (!fs::exists(tables, error)) {
    problem = tables + ": there is no such folder or file";
    return false;
  }
  if (database.empty()) {
    problem = "Name the stand database to write";
    return false;
  }
  // A directory goes into fiaFolder and any other existing path into fiaDatabase; OnRunFiaTables
  // words its command line by which one is given.
  StandListJob taken;
  (fs::is_directory(tables, error) ? taken.fiaFolder : taken.fiaDatabase) = tables;
  taken.database = database;
  for (const FiaOption& option : FiaOptionTable()) {
    if (option.kind == FiaOptionKind::kFlag) {
      // at() throws for a missing key, so the constructor must have made a control for every
      // option of the table.
      if (boxes_.at(option.flag)->GetValue())
        TakeFiaOption(option, option.flag, "", taken.fia);
      continue;
    }
    const std::string word = Trimmed(fields_.at(option.flag)->GetValue());
    // An empty field leaves the option as a new StandListJob has it.
    if (word.empty()) continue;
    // TakeFiaOption returns the message of a refusal, or an empty string when it took the value.
    if (std::string refused = TakeFiaOption(option, option.flag, word, taken.fia);
        !refused.empty()) {
      problem = std::move(refused);
      return false;
    }
  }
  job = std::move(taken);
  return true;
}

void FiaRunDialog::OnChooseFolder() {
  wxDirDialog dialog(this, _("Choose the folder of FIA tables"), tables_->GetValue(),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                     "fiafolderdlg");
  if (dialog.ShowModal() == wxID_OK) tables_->SetValue(dialog.GetPath());
}

// Writes into the same field as the folder chooser, so the later choice replaces the earlier one.
void FiaRunDialog::OnChooseDatabaseFile() {
  wxFileDialog dialog(this, _("Choose the FIA DataMart's SQLite database"), wxEmptyString,
                      wxEmptyString, _("SQLite databases (*.db;*.sqlite)|*.db;*.sqlite|All files (*)|*"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                      "fiadbdlg");
  if (dialog.ShowModal() == wxID_OK) tables_->SetValue(dialog.GetPath());
}

// Only the path is put into the field here; no file is created or replaced.
void FiaRunDialog::OnChooseTarget() {
  wxFileDialog dialog(this, _("Choose the stand database to save"), wxEmptyString, "fia.sqlite",
                      _("SQLite databases (*.sqlite)|*.sqlite|All files (*)|*"),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                      "fiatargetdlg");
  if (dialog.ShowModal() == wxID_OK) database_->SetValue(dialog.GetPath());
}

void FiaRunDialog::OnOk() {
  StandListJob job;
  std::string problem;
  if (!TakeJob(job, problem)) {
    problem_->SetLabel(Wide(problem));
    // The field the message names, ready to be typed over.
    for (const auto& [flag, field] : fields_) {
      // rfind from position 0 tests the start only. A message beginning "--seedling-x '" picks the
      // field of --seedling-x; the space and quote keep out a flag that is merely the beginning of
      // a longer one. A message about the tables or the database moves no focus.
      if (problem.rfind(flag + " '", 0) != 0) continue;
      field->SetFocus();
      field->SelectAll();
    }
    // The new message can need more room than the old one, so the dialog is laid out and sized
    // again.
    Layout();
    Fit();
    return;
  }
  EndModal(wxID_OK);
}

}  // namespace grove
