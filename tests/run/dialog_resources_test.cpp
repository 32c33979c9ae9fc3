// The layout of the program's own dialogs: every control inside its dialog, every paragraph of
// a notes or FAQ dialog inside its group box, and nothing over the OK button.
#include <gtest/gtest.h>

#include <string>

#include "kit/resources.hpp"

namespace {

struct Box {
  int x, y, w, h;
};

Box box_of(const kit::ControlResource& c) { return {c.x, c.y, c.width, c.height}; }
bool inside(const Box& a, const Box& outer) {
  return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w && a.y + a.h <= outer.y + outer.h;
}
bool overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const int kOwnDialogs[] = {116, 141, 142, 152, 153, 154, 155, 157, 158, 160, 161, 162, 163, 167, 197, 199, 203, 207};

TEST(OwnDialogs, ControlsLieInsideTheDialogAndClearOfTheOkButton) {
  for (int number : kOwnDialogs) {
    SCOPED_TRACE("dialog " + std::to_string(number));
    const kit::DialogResource* d = kit::find_dialog_resource(number);
    ASSERT_NE(d, nullptr);
    const kit::ControlResource* ok = nullptr;
    for (const kit::ControlResource& c : d->controls)
      if (c.number == 1) ok = &c;
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->default_button);
    const Box dialog{0, 0, d->width, d->height};
    const kit::ControlResource* group = nullptr;
    for (const kit::ControlResource& c : d->controls) {
      SCOPED_TRACE(c.text);
      EXPECT_TRUE(inside(box_of(c), dialog));
      if (&c != ok) {
        EXPECT_FALSE(overlap(box_of(c), box_of(*ok)));
      }
      // The paragraphs that follow a titled group box belong to it.
      if (c.kind == kit::ControlKind::group && !c.text.empty()) group = &c;
      if (c.kind == kit::ControlKind::text && group) {
        EXPECT_TRUE(inside(box_of(c), box_of(*group)));
      }
    }
  }
}

TEST(OwnDialogs, NotesDialogsFollowTheRowsOfTheCaseChoice) {
  const int notes[9] = {142, 157, 158, 160, 161, 162, 163, 197, 207};
  for (int k = 1; k <= 9; ++k) {
    const kit::DialogResource* d = kit::find_dialog_resource(notes[k - 1]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Notes on Example " + std::to_string(k));
  }
}

// A figure that a row of the case choice states (its label's "Kn=...") is the one its notes give
// ("Knudsen number of ..."): the row of case 9 once said 0.091 where the notes and the data
// (mean free path 2.79E-3 m over the 0.3048 m diameter) give 0.0091.
TEST(OwnDialogs, TheCaseChoiceStatesTheKnudsenNumberOfItsNotes) {
  const int notes[9] = {142, 157, 158, 160, 161, 162, 163, 197, 207};
  auto figure_after = [](const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return std::string();
    const size_t end = text.find_first_not_of("0123456789.", at + key.size());
    return text.substr(at + key.size(), end - at - key.size());
  };
  const kit::DialogResource* choice = kit::find_dialog_resource(141);
  ASSERT_NE(choice, nullptr);
  int row = 0, stated = 0;
  for (const kit::ControlResource& c : choice->controls) {
    if (c.kind != kit::ControlKind::text) continue;
    ASSERT_LT(row, 9);
    const kit::DialogResource* d = kit::find_dialog_resource(notes[row++]);
    ASSERT_NE(d, nullptr);
    const std::string kn = figure_after(c.text, "Kn=");
    if (kn.empty()) continue;
    ++stated;
    std::string in_notes;
    for (const kit::ControlResource& n : d->controls)
      if (in_notes.empty()) in_notes = figure_after(n.text, "Knudsen number of ");
    EXPECT_EQ(kn, in_notes) << c.text;
  }
  EXPECT_GT(stated, 0);
}

}  // namespace
