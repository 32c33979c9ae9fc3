// Transcript levels: drawing passes summed up by default, every drawing call on request, and the
// file complete however the program ends.
#include <cstdlib>

#include "kit/events.hpp"
#include "kit/graphics.hpp"
#include "kit/windows.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using TranscriptTest = KitTest;

// A red point on a one-pixel bitmap: its pixel is FF 00 00, whose 64-bit FNV-1a hash is
// f921091be4163e9e. A pass that only sets a colour leaves the picture and its hash as they are.
void draw_red_pixel() {
  kit::select_bitmap(kit::create_bitmap(1, 1));
  kit::set_colour(223);
  kit::draw_point(0, 0);
  kit::set_colour(31);
  kit::draw_point(0, 0);
  kit::draw_point(1, 1);
  kit::EventRecord r;
  kit::look_message(r);
  kit::set_colour(0);
}

TEST_F(TranscriptTest, DrawingPassesAreSummedUpUnlessEveryCallIsAsked) {
  const std::string pass1 = "drawing_pass bitmap 1 select_bitmap 1 set_colour 2 draw_point 3 -> f921091be4163e9e";
  const std::string pass2 = "drawing_pass bitmap 1 set_colour 1 -> f921091be4163e9e";
  draw_red_pixel();
  kit::flush_transcript();  // ends the open pass
  EXPECT_EQ(kit::transcript(),
            (std::vector<std::string>{"create_bitmap 1 1 -> 1", pass1, "look_message -> -1 -1 -1 -1", pass2}));

  kit::reset();
  kit::set_transcript_recording(true);
  kit::set_transcript_level(kit::TranscriptLevel::all);
  draw_red_pixel();
  kit::flush_transcript();
  EXPECT_EQ(kit::transcript(),
            (std::vector<std::string>{"create_bitmap 1 1 -> 1", "select_bitmap 1", "set_colour 223", "draw_point 0 0",
                                      "set_colour 31", "draw_point 0 0", "draw_point 1 1", pass1,
                                      "look_message -> -1 -1 -1 -1", "set_colour 0", pass2}));
}

// The file is written through a large buffer: the end of the program completes it, with the
// pass that a stop left open.
TEST_F(TranscriptTest, FileIsCompleteAfterAStop) {
  TempWorkDir dir;
  setenv("KIT_TRANSCRIPT", "kit.txt", 1);
  setenv("KIT_TRANSCRIPT_LEVEL", "all", 1);
  kit::reset();
  unsetenv("KIT_TRANSCRIPT");
  unsetenv("KIT_TRANSCRIPT_LEVEL");
  EXPECT_EQ(run_program([] {
              kit::select_window(0);
              kit::draw_point(0.5f, 0.5f);
              stop_program(StopKind::user, "closed");
              return 0;
            }),
            0);
  const std::string text = read_file("kit.txt");
  EXPECT_EQ(text.substr(0, text.find(" -> ")),
            "select_window 0\ndraw_point 0.5 0.5\ndrawing_pass window 0 select_window 1 draw_point 1");

  setenv("KIT_TRANSCRIPT_LEVEL", "every", 1);
  std::string reason = stop_reason([] { kit::reset(); });
  unsetenv("KIT_TRANSCRIPT_LEVEL");
  EXPECT_NE(reason.find("KIT_TRANSCRIPT_LEVEL=every is neither passes nor all"), std::string::npos) << reason;
}

}  // namespace
