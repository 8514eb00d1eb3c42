// The progress line of a many-stand run on a terminal.

#include "batch/progress_line.h"

#include <sstream>

#include <gtest/gtest.h>

#include "stands/stand_run.h"

namespace grove {
namespace {

// Checks the text of the progress line, then the exact characters ProgressLine sends to a stream
// as Show, Clear and Finish are called. In the first case 120 stands in 0.353 s make 340 a second,
// and the 1880 left take about 6 s.
TEST(ProgressLineTest, TellsDoneFailedRateAndTimeLeft) {
  EXPECT_EQ(ProgressText({120, 1, 2000, 0.353}),
            "120/2000 stands, 1 failed, 340 stands/s, 0:06 left");
  // The time left uses the unrounded rate: 0.5 stands a second prints as 0, yet 99970 / 0.5 =
  // 199940 s, or 3332:20.
  EXPECT_EQ(ProgressText({30, 0, 100000, 60.0}),
            "30/100000 stands, 0 failed, 0 stands/s, 3332:20 left");
  EXPECT_EQ(ProgressText({0, 0, 10, 0.0}), "0/10 stands, 0 failed");
}

TEST(ProgressLineTest, RewritesItselfInPlaceAndMakesRoomForErrorLines) {
  std::ostringstream out;
  ProgressLine line(out, true);
  line.Show({1, 0, 3, 0.1});
  line.Show({2, 0, 3, 0.15});  // too soon after the first: not drawn
  line.Clear();
  out << "s3: an error\n";
  line.Show({3, 1, 3, 0.2});  // the last is always drawn
  line.Finish();
  // Finish draws the last line again and ends it with a newline.
  EXPECT_EQ(out.str(),
            "\r1/3 stands, 0 failed, 10 stands/s, 0:00 left\x1b[K"
            "\r\x1b[K"
            "s3: an error\n"
            "\r3/3 stands, 1 failed, 15 stands/s, 0:00 left\x1b[K"
            "\r3/3 stands, 1 failed, 15 stands/s, 0:00 left\x1b[K\n");
}

TEST(ProgressLineTest, ShowsNothingWhenNotShown) {
  std::ostringstream out;
  ProgressLine line(out, false);
  line.Show({1, 0, 3, 0.1});
  line.Clear();
  line.Finish();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace grove
