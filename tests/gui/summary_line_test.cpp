// The line under each inventory field says what the named file holds, read in the background:
// a newer name stops the older read, whose result never shows.

#include <wx/stattext.h>

#include <condition_variable>
#include <mutex>

#include "frame_fixture.h"
#include "ui/file_summary.h"

namespace grove::testing {
namespace {

const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";
const char kTreeSummary[] = "95 trees on 8 plots (0.80 acres), 17 species";
const char kReproSummary[] = "122 stems on 8 plots (0.08 acres), 16 species";

class SummaryLines : public FrameInScratchDirectory {
 protected:
  // The whole summary as the line shows it, wrapped or not.
  wxString Summary(const char* line) {
    wxString text = Find<wxStaticText>(line)->GetLabel();
    text.Replace("\n", " ");
    return text;
  }
  bool Shown() {
    return WaitUntil([this] { return !frame_->ReadingSummaries(); });
  }
};

TEST_F(SummaryLines, TheSampleStandAndABlankField) {
  EXPECT_EQ(Summary("tree_file_summary"), "");
  EXPECT_EQ(Summary("repro_file_summary"), "");
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  SetField("ID_TEXT_REPRO_FILE", kReproFile);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Summary("tree_file_summary"), kTreeSummary);
  EXPECT_EQ(Summary("repro_file_summary"), kReproSummary);
  // The summary stands under its own field.
  wxWindow* field = Find<wxWindow>("ID_TEXT_TREEFILE");
  wxWindow* line = Find<wxWindow>("tree_file_summary");
  EXPECT_GE(line->GetPosition().y, field->GetRect().GetBottom());
  EXPECT_EQ(line->GetPosition().x, field->GetPosition().x);
  EXPECT_LT(line->GetRect().GetBottom(), Find<wxWindow>("ID_TEXT_REPRO_FILE")->GetPosition().y);

  SetField("ID_TEXT_TREEFILE", "");
  EXPECT_EQ(Summary("tree_file_summary"), "");
  EXPECT_EQ(Summary("repro_file_summary"), kReproSummary);
}

TEST_F(SummaryLines, AMalformedFileGivesTheMessageOfRun) {
  const std::string bad = scratch_.File("stand 12.txt");
  WriteWholeFile(bad, "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 20.8\n2 75 65 1 0.1 802 9,5\n");
  SetField("ID_TEXT_TREEFILE", bad);
  SetField("ID_TEXT_REPRO_FILE", scratch_.File("missing.txt"));
  ASSERT_TRUE(Shown());
  const wxString treeLine = Summary("tree_file_summary");
  EXPECT_NE(treeLine.find("stand 12.txt"), wxString::npos) << treeLine;
  EXPECT_NE(treeLine.find("line 3"), wxString::npos) << treeLine;

  Click("ID_RUN_BUTTON");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, treeLine);
  SetField("ID_TEXT_TREEFILE", "");
  Click("ID_RUN_BUTTON");
  ASSERT_EQ(shown_.size(), 2u);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(shown_[1].text, Summary("repro_file_summary"));
}

TEST_F(SummaryLines, ARememberedFileIsSummedUpAtStart) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  frame_->Close(false);
  Settle();
  frame_ = nullptr;
  OpenFrame();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Summary("tree_file_summary"), kTreeSummary);
  EXPECT_EQ(Summary("repro_file_summary"), "");
}

TEST_F(SummaryLines, ANewNameWhileALargeFileIsReadShowsOnlyTheNewSummary) {
  std::string large = "TREE AGE SI PLOT ACRES SPCD DBH\n";
  for (int i = 0; i < 300000; ++i) large += "1 75 65 " + std::to_string(i / 10) + " 0.1 802 20.8\n";
  WriteWholeFile(scratch_.File("large.txt"), large);
  SetField("ID_TEXT_TREEFILE", scratch_.File("large.txt"));
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Summary("tree_file_summary"), kTreeSummary);
  // However long the large file takes, its summary never replaces the newer one.
  for (int i = 0; i < 50; ++i) Settle();
  EXPECT_EQ(Summary("tree_file_summary"), kTreeSummary);
}

// The same rule on the reader alone, with a read held until the test lets it go.
TEST_F(SummaryLines, AnOlderReadIsStoppedAndItsResultNeverShows) {
  std::mutex mutex;
  std::condition_variable changed;
  bool release = false, slowEnded = false, slowSawStop = false;
  std::vector<wxString> shown;
  {
    BackgroundSummary reader(
        [&](const std::string& path, std::stop_token stop) -> std::string {
          if (path != "slow") return "summary of " + path;
          std::unique_lock<std::mutex> lock(mutex);
          changed.wait(lock, [&] { return release; });
          slowSawStop = stop.stop_requested();
          slowEnded = true;
          changed.notify_all();
          return "summary of slow";
        },
        [&](const wxString& text) { shown.push_back(text); });
    reader.Read("slow");
    EXPECT_TRUE(reader.Reading());
    reader.Read("fast");
    ASSERT_TRUE(WaitUntil([&] { return !reader.Reading(); }));
    {
      std::unique_lock<std::mutex> lock(mutex);
      release = true;
      changed.notify_all();
      changed.wait(lock, [&] { return slowEnded; });
    }
    for (int i = 0; i < 10; ++i) Settle();
    EXPECT_TRUE(slowSawStop);
    EXPECT_EQ(shown, std::vector<wxString>{"summary of fast"});

    // A blank field empties the line at once, and a read still under way never shows.
    {
      std::lock_guard<std::mutex> lock(mutex);
      release = false;
      slowEnded = false;
    }
    reader.Read("slow");
    reader.Clear();
    EXPECT_FALSE(reader.Reading());
    EXPECT_EQ(shown.back(), "");
    {
      std::lock_guard<std::mutex> lock(mutex);
      release = true;
      changed.notify_all();
    }
    // Destroying the reader waits for its threads.
  }
  EXPECT_TRUE(slowEnded);
  for (int i = 0; i < 10; ++i) Settle();
  EXPECT_EQ(shown, (std::vector<wxString>{"summary of fast", ""}));
}

}  // namespace
}  // namespace grove::testing
