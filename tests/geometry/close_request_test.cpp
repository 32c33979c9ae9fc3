#include "geometry/close_request.hpp"

#include <gtest/gtest.h>

#include "common/stop.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "tests/geometry/case_builder.hpp"

namespace {

TEST(CheckCloseRequest, EmptyQueueReturns) {
  reset_records();
  CHECK_CLOSE_REQUEST();
  EXPECT_EQ(DISPLAY_STATE.EVENT_TYPE, -1);
  for (int32_t w : DISPLAY_STATE.EVENT_RECORD) EXPECT_EQ(w, -1);
}

// The surface set-up polls five times after the solid groups, once after each of the sides 1
// to 3 and once after allocating ENTR: a close request at the K-th poll ends it there.
TEST(CheckCloseRequest, CloseRequestAtAChosenPollOfTheSurfaceSetUp) {
  struct Row {
    int poll;
    bool stops, entr_allocated;
  };
  for (const Row& row : {Row{1, true, false}, Row{8, true, false}, Row{9, true, true}, Row{10, false, true}}) {
    TestCase t;
    t.side_codes = {3, 3, 3, 3};
    load_case(t);
    kit::load_script_text("close " + std::to_string(row.poll));
    bool stopped = false;
    try {
      SET_SURFACES();
    } catch (const ProgramStop& stop) {
      stopped = true;
      EXPECT_EQ(stop.kind(), StopKind::user);
      EXPECT_EQ(DISPLAY_STATE.EVENT_TYPE, 9);
    }
    EXPECT_EQ(stopped, row.stops) << row.poll;
    EXPECT_EQ(GEOMETRY.ENTR.allocated(), row.entr_allocated) << row.poll;
    if (!row.stops) {
      EXPECT_EQ(DISPLAY_STATE.EVENT_TYPE, -1);
    }
  }
}

}  // namespace
