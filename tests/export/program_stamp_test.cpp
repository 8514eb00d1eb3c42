// The one clock of the written files: the run table's UTC time and the local time of the
// workbook and the stand report, for fixed moments.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "export/program_stamp.h"

namespace grove {
namespace {

// Local time is told in a zone of its own for the test, away from UTC, so that the two styles
// differ.
class ClockTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
    hadZone_ = std::getenv("TZ") != nullptr;
    setenv("TZ", "EST5", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::string saved_;
  bool hadZone_ = false;
};

TEST_F(ClockTextTest, BothStylesOfFixedMoments) {
  struct Case {
    std::time_t when;
    ClockStyle style;
    const char* text;
  };
  const Case cases[] = {
      {0, ClockStyle::Utc, "1970-01-01T00:00:00Z"},
      {0, ClockStyle::Local, "1969-12-31 19:00"},
      {1797815703, ClockStyle::Utc, "2026-12-21T01:15:03Z"},
      {1797815703, ClockStyle::Local, "2026-12-20 20:15"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClockText(c.style, c.when), c.text) << c.when;
}

}  // namespace
}  // namespace grove
