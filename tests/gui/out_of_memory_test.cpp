// Memory that runs out in a command of the window: a box, and the window goes on (the
// application's handler returns true to the toolkit's main loop).

#include <new>
#include <stdexcept>

#include "frame_fixture.h"
#include "ui/out_of_memory.h"

namespace grove::testing {
namespace {

class OutOfMemory : public FrameTest {};

// What the application does with an exception that escaped an event handler, as the toolkit
// hands it over: inside the handler of that exception.
template <class Exception>
bool Escaped(wxWindow* parent) {
  try {
    throw Exception("out");
  } catch (...) {
    return TellAboutOutOfMemory(parent);
  }
}

struct MemoryException : std::bad_alloc {
  explicit MemoryException(const char*) {}
};

TEST_F(OutOfMemory, IsToldInABoxAndTheWindowGoesOn) {
  OpenFrame();
  EXPECT_TRUE(Escaped<MemoryException>(frame_));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "GROVe: not enough memory");
  EXPECT_TRUE(shown_[0].text.StartsWith("There is not enough memory to finish what was asked"));
  EXPECT_TRUE(shown_[0].style & wxICON_ERROR);

  // Any other exception is the toolkit's to handle, without a box of ours.
  EXPECT_FALSE(Escaped<std::runtime_error>(frame_));
  EXPECT_EQ(shown_.size(), 1u);
}

}  // namespace
}  // namespace grove::testing
