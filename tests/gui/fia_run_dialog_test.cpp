// File > "Run FIA tables...": the dialog has a field for every FIA option, takes and refuses
// the values grove-batch takes and refuses with its words, and its run maps the plots.

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "batch/batch_command.h"
#include "fia/fia_options.h"
#include "frame_fixture.h"
#include "ui/fia_run_dialog.h"

namespace grove::testing {
namespace {

// The path is joined to the source folder by the compiler, so the tests find the example tables
// from whatever directory they run in. It goes into the tables field and also comes back as the
// expected job.fiaFolder, unchanged.
const std::string kRhodeIsland = GROVE_SOURCE_DIR "/examples/fia_ri";

// Starts with both required fields filled in, so a test can change one option and know that any
// refusal comes from that option.
class FiaRunDialogTest : public FrameInScratchDirectory {
 protected:
  void SetUp() override {
    FrameInScratchDirectory::SetUp();
    // The base SetUp has to run first: it makes the frame that becomes the dialog's parent.
    dialog_ = new FiaRunDialog(frame_);
    dialog_->tablesField()->SetValue(kRhodeIsland);
    // The stand database goes into the scratch folder, which is removed with the fixture.
    dialog_->databaseField()->SetValue(scratch_.File("ri.sqlite"));
  }
  void TearDown() override {
    // The frame is the dialog's parent and takes its children with it when it goes. Destroying the
    // dialog afterwards would use a dead pointer.
    dialog_->Destroy();
    FrameInScratchDirectory::TearDown();
  }
  FiaRunDialog* dialog_ = nullptr;
};

TEST_F(FiaRunDialogTest, IsOnTheFileMenuAndHasAFieldForEveryOption) {
  wxMenu* file = frame_->GetMenuBar()->GetMenu(0);
  EXPECT_NE(file->FindItem(_("Run FIA tables...")), wxNOT_FOUND);
  for (const FiaOption& option : FiaOptionTable()) {
    SCOPED_TRACE(option.flag);
    // A yes/no option has a check box and the others a text field. The cast gives both branches of
    // the conditional the same pointer type.
    wxWindow* control = option.kind == FiaOptionKind::kFlag
                            ? static_cast<wxWindow*>(dialog_->optionBox(option.flag))
                            : dialog_->optionField(option.flag);
    ASSERT_NE(control, nullptr);
    const std::string tip = control->GetToolTipText().utf8_string();
    EXPECT_NE(tip.find(option.meaning), std::string::npos) << tip;
    EXPECT_NE(tip.find(option.flag), std::string::npos) << tip;
    const std::string fallback = FiaOptionDefault(option);
    // An option without a default shows none. Where there is one, it must stand in the tool tip
    // and, in grey, as the hint of the empty field.
    if (!fallback.empty()) {
      EXPECT_NE(tip.find("default " + fallback), std::string::npos) << tip;
      EXPECT_EQ(dialog_->optionField(option.flag)->GetHint().utf8_string(), "default " + fallback);
    }
  }
}

// The cases of every door: the dialog refuses a value with the words grove-batch uses.
TEST_F(FiaRunDialogTest, RefusesWhatGroveBatchRefusesInItsWords) {
  // A data file that cannot be opened yields no lines; the count of cases at the end turns that
  // into a failure.
  std::ifstream file(GROVE_TEST_DATA_DIR "/fia_option_cases.tsv");
  std::string line;
  std::getline(file, line);  // the header
  int cases = 0;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string argument, word, refusal;
    std::getline(fields, argument, '\t');
    std::getline(fields, word, '\t');
    // The third column is the rest of the line. When it is missing, the string stays empty, which
    // means that the value must be accepted.
    std::getline(fields, refusal);
    const FiaOption* option = FindFiaOption(argument);
    ASSERT_NE(option, nullptr) << argument;
    SCOPED_TRACE(argument + " " + word);
    // Emptying the text fields keeps the value of the case before from causing this one's refusal.
    // Options with a check box have no field, hence the test for null.
    for (const FiaOption& each : FiaOptionTable())
      if (dialog_->optionField(each.flag)) dialog_->optionField(each.flag)->Clear();
    dialog_->optionField(option->flag)->SetValue(wxString::FromUTF8(word));
    StandListJob job;
    std::string problem;
    const bool taken = dialog_->TakeJob(job, problem);
    const BatchCommand batch =
        ParseBatchCommand({"--fia", kRhodeIsland, "--database", "o.sqlite", option->flag, word});
    EXPECT_EQ(taken, batch.ok());
    if (refusal.empty()) {
      EXPECT_TRUE(taken) << problem;
    } else {
      // Put together, a refusal reads like "--seedling-x '5' is not a size above 0 and below 1.6".
      EXPECT_EQ(problem, std::string(option->flag) + " '" + word + "' " + refusal);
      // The 13 is the length of "grove-batch: ". Only that much of the batch error is compared, so
      // the command may add more text after the shared message.
      EXPECT_EQ(batch.error.substr(0, problem.size() + 13), "grove-batch: " + problem);
    }
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

TEST_F(FiaRunDialogTest, TheTablesAndTheDatabaseMustBeNamed) {
  const struct {
    std::string tables, database, problem;
  } cases[] = {
      {"", "d.sqlite", "Name the FIA tables: a folder of the DataMart's CSV files or its SQLite database"},
      {"/no/such/folder", "d.sqlite", "/no/such/folder: there is no such folder or file"},
      {kRhodeIsland, "  ", "Name the stand database to write"},
  };
  // One of the two fields is at fault in each row. The third row shows that a name of blanks
  // counts as no name.
  for (const auto& c : cases) {
    dialog_->tablesField()->SetValue(c.tables);
    dialog_->databaseField()->SetValue(c.database);
    StandListJob job;
    std::string problem;
    EXPECT_FALSE(dialog_->TakeJob(job, problem));
    EXPECT_EQ(problem, c.problem);
  }
  // A file is the DataMart's database, a folder its CSV files.
  const std::string db = scratch_.File("SQLite_FIADB_RI.db");
  // An empty file is enough here: taking the job does not depend on the file holding tables.
  std::ofstream(db) << "";
  dialog_->tablesField()->SetValue(db);
  dialog_->databaseField()->SetValue("d.sqlite");
  StandListJob job;
  std::string problem;
  ASSERT_TRUE(dialog_->TakeJob(job, problem)) << problem;
  EXPECT_EQ(job.fiaDatabase, db);
  EXPECT_FALSE(IsFileGiven(job.fiaFolder));
}

// Rhode Island's oak/hickory stands from the dialog's fields: the run the batch command makes,
// and the box at the end maps the 139 plots.
TEST_F(FiaRunDialogTest, RunsTheTablesAsGroveBatchDoesAndMapsThePlots) {
  dialog_->optionField("--forest-types")->SetValue("501-520");
  dialog_->optionField("--default-site-index")->SetValue("60");
  dialog_->optionBox("--whole-plot")->SetValue(false);
  StandListJob job;
  std::string problem;
  ASSERT_TRUE(dialog_->TakeJob(job, problem)) << problem;
  EXPECT_EQ(job.fiaFolder, kRhodeIsland);
  EXPECT_EQ(job.fia.defaultSiteIndex, 60);
  EXPECT_EQ(frame_->RunStandList(job), StandListJobEnd::kCompleted);
  // An assertion rather than an expectation, because the next lines index the first message.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].text.StartsWith("Stands run: 139\nCompleted: 139\n")) << shown_[0].text;
  EXPECT_EQ(shown_[0].map.points.size(), 139u);

  // An option the dialog refuses shows its message and keeps the dialog open.
  dialog_->optionField("--seedling-x")->SetValue("5");
  // The OK press is sent straight to the dialog, which was never opened modally, so the test does
  // not block.
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  dialog_->ProcessWindowEvent(ok);
  EXPECT_EQ(dialog_->problemLine()->GetLabel().utf8_string(),
            "--seedling-x '5' is not a size above 0 and below 1.6");
  // Focus may arrive only after further events from the window system, so it is waited for.
  EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog_->optionField("--seedling-x"); }));
}

}  // namespace
}  // namespace grove::testing
