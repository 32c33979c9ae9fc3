// The editor's dialog resources: numbers, captions and initial values, a layout that keeps
// every control inside its dialog and clear of the OK button.
#include <gtest/gtest.h>

#include <string>

#include "kit/resources.hpp"

namespace {

// Linear search over the dialog's controls: the first control carrying that number is returned,
// and nullptr when none does.
const kit::ControlResource* control(const kit::DialogResource& d, int number) {
  for (const kit::ControlResource& c : d.controls)
    if (c.number == number) return &c;
  return nullptr;
}

TEST(EditorDialogs, CaptionsLayoutAndInitialValues) {
  struct Dialog {
    int number;
    const char* caption;
  };
  const Dialog dialogs[] = {{102, "Create or Modify Data"},
                            {137, "Input Units"},
                            {115, "The Data Set is Complete"},
                            {192, "Initial Magnitude of the Computation"},
                            {103, "Two-Dimensional or Axi-Symmetric"},
                            {101, "Radial Weighting factors"},
                            {105, "Flow Computation Region"},
                            {149, "Flow Computation Region"}};
  for (const Dialog& want : dialogs) {
    SCOPED_TRACE(want.number);
    const kit::DialogResource* d = kit::find_dialog_resource(want.number);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, want.caption);
    const kit::ControlResource* ok = control(*d, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text, "OK");
    for (const kit::ControlResource& c : d->controls) {
      SCOPED_TRACE(c.number);
      // Edges may touch the dialog's border: a control at x 10 and width 90 fits a dialog 100
      // wide, since 10 + 90 <= 100.
      EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= d->width && c.y + c.height <= d->height);
      if (&c != ok) {
        // Only vertical clearance is demanded: each other control lies wholly above or wholly
        // below the OK button, whatever its x.
        EXPECT_TRUE(c.y + c.height <= ok->y || ok->y + ok->height <= c.y);
      }
    }
  }
  EXPECT_EQ(control(*kit::find_dialog_resource(192), 1015)->value, "30");
  const int region_fields[6] = {1007, 1008, 1009, 1010, 1077, 1078};
  const char* region_values[6] = {"-0.5", "0.5", "-0.5", "0.5", "1.0", "1.0"};
  // Both region dialogs must start with the same six values, paired with region_fields by index.
  for (int number : {105, 149})
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(control(*kit::find_dialog_resource(number), region_fields[k])->value, region_values[k]);
  // The unit label in field 1019 is the one difference checked between them: metres in 105, feet
  // in 149.
  EXPECT_EQ(control(*kit::find_dialog_resource(105), 1019)->text, "metres");
  EXPECT_EQ(control(*kit::find_dialog_resource(149), 1019)->text, "feet");
}

}  // namespace
