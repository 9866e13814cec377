// A session that is to end (SIGTERM, a terminal that hung up) while the program waits
// for input or runs a long operation.
#include <gtest/gtest.h>

#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru::ui {
namespace {

using namespace headless;

struct Stopped {};
[[noreturn]] void StopByThrowing() {
  throw Stopped{};
}

TEST(StopRequest, EndsAWaitInABoxThroughTheStopHandler) {
  StartHeadless();
  SetStopHandler(StopByThrowing);
  Headless().RequestStop();
  EXPECT_THROW(ShowAlertBox(4, "Question|", 8, 20, 11, 60, "OK", "Cancel", ""), Stopped);
  SetStopHandler(nullptr);
}

TEST(StopRequest, StopsALongOperationAsEscWould) {
  StartHeadless();
  Keys("A");
  EXPECT_EQ(ReadKeyNoWait(), 'A');
  Headless().RequestStop();
  Keys("B");
  EXPECT_EQ(ReadKeyNoWait(), kKeyEsc);
}

}  // namespace
}  // namespace veldaru::ui
