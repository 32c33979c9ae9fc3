// The molecule-number history panel from a ring filled by hand: the span with empty slots, the
// trace skipping them, the labels, and the arrows of one standard deviation.
#include "output/display/history_display.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "tests/support/text_lines.hpp"

namespace {

// Samples 1..count every 0.5 s (scale 2: internal time 1 per sample), molecule numbers from n.
void fill_history(int32_t count, const std::function<float(int32_t)>& n) {
  reset_all_records();
  DATA_SET.SCALE_FACTOR = 2.0f;
  Samples& s = SAMPLES;
  for (int32_t k = 1; k <= count; ++k) {
    s.NM_HISTORY(1, k) = static_cast<float>(k);
    s.NM_HISTORY(2, k) = n(k);
  }
  s.NM_HISTORY_INDEX = count % Samples::NM_HISTORY_LENGTH + 1;
  kit::reset();
  kit::set_transcript_recording(true);
  kit::set_transcript_level(kit::TranscriptLevel::all);
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "test");
  kit::clear_transcript();
  PLOT_MOLECULE_HISTORY();
}

TEST(HistoryDisplay, FewerThanTwoHundredSamples) {
  // 50 samples of 1000 + k molecules: the empty slots' zero times start the span at 0 (50
  // internal, 25 s); the trace runs from the newest (k = 50, top right) back to k = 1.
  fill_history(50, [](int32_t k) { return 1000.0f + static_cast<float>(k); });
  const auto reals = calls_starting("draw_real ");
  ASSERT_EQ(reals.size(), 1u);
  EXPECT_NE(reals[0].find(" 1960 25 \"(E11.3)\""), std::string::npos) << reals[0];
  const auto moves = calls_starting("move_to ");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(call_numbers(moves[0]), (std::vector<float>{100.0f, 100.0f}));
  const auto lines = calls_starting("line_to ");
  ASSERT_EQ(lines.size(), 49u);
  const std::vector<float> oldest = call_numbers(lines.back());
  EXPECT_NEAR(oldest[0], 2.0f, 1e-4f);  // time 1 of 0..50
  EXPECT_NEAR(oldest[1], 0.0f, 1e-4f);
  EXPECT_EQ(calls_starting("draw_integer "),
            (std::vector<std::string>{"draw_integer 4000 1960 1001 10 \"      1001\"",
                                      "draw_integer 4000 230 1050 10 \"      1050\""}));
}

TEST(HistoryDisplay, ArrowsSpanOneStandardDeviation) {
  // Numbers 900 and 1100 alternating: s = sqrt(1000) / 200 of the half height 50.
  fill_history(200, [](int32_t k) { return k % 2 ? 900.0f : 1100.0f; });
  const float s = std::sqrt(1000.0f) / 200.0f;
  const auto arrows = calls_starting("draw_arrow ");
  ASSERT_EQ(arrows.size(), 2u);
  const std::vector<float> down = call_numbers(arrows[0]), up = call_numbers(arrows[1]);
  EXPECT_EQ((std::vector<float>{down[0], down[1], down[2]}), (std::vector<float>{50, 50, 50}));
  EXPECT_NEAR(down[3], 50.0f * (1.0f - s), 1e-4f);
  EXPECT_NEAR(up[3], 50.0f * (1.0f + s), 1e-4f);
  EXPECT_EQ(calls_starting("line_to ").size(), 199u);
}

TEST(HistoryDisplay, ConstantOrNoNumbersGiveLabelsOnly) {
  struct Case {
    const char* what;
    float n;
    const char* low;
    const char* high;
  };
  for (const Case& c : {Case{"constant", 500.0f, "draw_integer 4000 1960 500 10 \"       500\"",
                             "draw_integer 4000 230 500 10 \"       500\""},
                        Case{"none above 0.5", 0.0f, "draw_integer 4000 1960 0 10 \"         0\"",
                             "draw_integer 4000 230 0 10 \"         0\""}}) {
    fill_history(20, [&](int32_t) { return c.n; });
    EXPECT_TRUE(calls_starting("line_to ").empty()) << c.what;
    EXPECT_TRUE(calls_starting("draw_arrow ").empty()) << c.what;
    EXPECT_EQ(calls_starting("draw_integer "), (std::vector<std::string>{c.low, c.high})) << c.what;
    EXPECT_EQ(calls_starting("draw_text ").size(), 4u) << c.what;  // Past, seconds, title, deviation
  }
}

}  // namespace
