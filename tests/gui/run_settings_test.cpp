// The window and grove-batch build the same run settings from the same choices.

#include <wx/checkbox.h>
#include <wx/radiobox.h>

#include "batch/batch_command.h"
#include "frame_fixture.h"

namespace grove::testing {
namespace {

// Makes the same run choices twice, through the window's controls and as command-line options, and
// expects equal settings from both. The setters here work on the controls, ParseBatchCommand reads
// the options, and the start state is compared before anything is changed.
class ChosenRunSettings : public FrameInScratchDirectory {
 protected:
  // SetSelection sends no event, so no radio box handler runs; this hides the fixture's own
  // Choose.
  void Choose(const char* radioBox, int selection) {
    Find<wxRadioBox>(radioBox)->SetSelection(selection);
  }
  void Tick(const char* box) { Find<wxCheckBox>(box)->SetValue(true); }
};

TEST_F(ChosenRunSettings, WindowAndCommandLineAgree) {
  // The window's start state is the command line without options.
  EXPECT_EQ(frame_->ChosenRunSettings(), ParseBatchCommand({}).settings);

  SetField("ID_TEXT_TREEFILE", "t.txt");
  SetField("ID_TEXT_REPRO_FILE", "r.txt");
  SetField("ID_TEXTCTRL4", "p.txt");
  SetField("ID_TEXTCTRL1", "5.txt");
  SetField("ID_TEXTCTRL2", "10.txt");
  SetField("ID_TEXTCTRL3", "21.txt");
  // Selections count from 0: for a grouping 1 matches spp and 2 oak, for a metric 1 matches bas
  // and 2 stk.
  Choose("ID_RADIOBOX_PREHARVEST", 2);
  Choose("ID_RADIOBOX_PRE_METRIC", 2);
  Choose("ID_RADIOBOX_YEAR5", 1);
  Choose("ID_RADIOBOX_YEAR10", 2);
  Choose("ID_RADIOBOX_Year21", 1);
  Choose("ID_RADIOBOX_YR10_METRIC", 1);
  Choose("ID_RADIOBOX_YR21_NETRIC", 2);
  // Selection 1 pairs with --format csv below.
  Choose("ID_RADIOBOX2", 1);
  Tick("ID_CHECKBOX3");   // year 5 height
  Tick("ID_CHECKBOX8");   // year 10 stump sprouts
  Tick("ID_CHECKBOX10");  // year 10 combined
  Tick("ID_CHECKBOX14");  // year 21 advanced reproduction

  // Each control set above needs its matching option here, or the settings differ.
  const BatchCommand command = ParseBatchCommand(
      {"--trees", "t.txt", "--repro", "r.txt", "--preharvest", "p.txt", "--year5", "5.txt",
       "--year10", "10.txt", "--year21", "21.txt", "--preharvest-grouping", "oak",
       "--preharvest-metric", "stk", "--year5-grouping", "spp", "--year10-grouping", "oak",
       "--year21-grouping", "spp", "--year10-metric", "bas", "--year21-metric", "stk",
       "--year5-height", "--year10-sprout", "--year10-combined", "--year21-repro",
       "--format", "csv"});
  // A refused command line stops the test here with the parser's message.
  ASSERT_TRUE(command.ok()) << command.error;
  EXPECT_EQ(frame_->ChosenRunSettings(), command.settings);
}

}  // namespace
}  // namespace grove::testing
