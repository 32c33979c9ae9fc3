// Dialogs as widgets: every resource dialog builds with its controls as they are loaded; a put
// of the program shows in the widget; an edit of the user reaches the kit's get at once.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/stop.hpp"
#include "kit/dialogs.hpp"
#include "kit/events.hpp"
#include "kit/kit_state.hpp"
#include "kit/resources.hpp"
#include "kit/window/window_parts.hpp"
#include "tests/window/window_fixture.hpp"

namespace {

using K = kit::ControlKind;

kit::window::DialogWindow* dialog_window(int number) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (auto* d = dynamic_cast<kit::window::DialogWindow*>(w); d && d->number == number) return d;
  return nullptr;
}

void look() {
  kit::EventRecord r;
  kit::look_message(r);
}

const kit::LoadedDialog& loaded(int number) { return kit::detail::state().dialogs.at(number); }

Fl_Widget* widget_of(int dialog, int control) {
  const kit::LoadedDialog& d = loaded(dialog);
  for (size_t i = 0; i < d.fields.size(); ++i)
    if (d.fields[i].resource->number == control) return dialog_window(dialog)->widget(i);
  return nullptr;
}

// Whether the widget is of the control's kind and shows the field as loaded.
std::string mismatch(const kit::Field& f, Fl_Widget* w) {
  const kit::ControlResource& c = *f.resource;
  const std::string label = w->label() ? w->label() : "";
  bool kind = false, value = true;
  switch (c.kind) {
    case K::text:
    case K::group:
      kind = dynamic_cast<Fl_Box*>(w) != nullptr;
      value = label == f.text;
      break;
    case K::button:
      kind = c.default_button ? dynamic_cast<Fl_Return_Button*>(w) != nullptr : dynamic_cast<Fl_Button*>(w) != nullptr;
      value = label == f.text;
      break;
    case K::radio:
      kind = dynamic_cast<Fl_Round_Button*>(w) != nullptr;
      value = label == f.text && static_cast<Fl_Button*>(w)->value() == f.value;
      break;
    case K::check:
      kind = dynamic_cast<Fl_Check_Button*>(w) != nullptr;
      value = label == f.text && static_cast<Fl_Button*>(w)->value() == f.value;
      break;
    case K::integer:
    case K::real:
    case K::string:
      kind = dynamic_cast<Fl_Input*>(w) != nullptr;
      value = kind && f.text == static_cast<Fl_Input*>(w)->value();
      break;
    case K::spin:
      kind = dynamic_cast<Fl_Spinner*>(w) != nullptr;
      value = kind && static_cast<Fl_Spinner*>(w)->minimum() == f.low &&
              static_cast<Fl_Spinner*>(w)->maximum() == f.high &&
              static_cast<Fl_Spinner*>(w)->value() == std::atof(f.text.c_str());
      break;
    case K::track:
      kind = dynamic_cast<Fl_Slider*>(w) != nullptr;
      value = kind && static_cast<Fl_Slider*>(w)->value() == f.value;
      break;
    case K::progress:
      kind = dynamic_cast<Fl_Progress*>(w) != nullptr;
      value = kind && static_cast<Fl_Progress*>(w)->value() == f.value;
      break;
    case K::list:
      kind = dynamic_cast<Fl_Hold_Browser*>(w) != nullptr;
      value = kind && static_cast<Fl_Hold_Browser*>(w)->size() == static_cast<int>(c.items.size()) &&
              static_cast<Fl_Hold_Browser*>(w)->value() == f.value;
      break;
  }
  if (!kind) return "not of kind " + std::string(kit::control_kind_name(c.kind));
  if (!value) return "does not show its text or value";
  if ((w->visible() != 0) == c.hidden) return "hidden wrongly";
  if ((w->active() != 0) != f.enabled) return "enabled wrongly";
  return std::string();
}

using DialogWidgetsTest = WindowTest;

TEST_F(DialogWidgetsTest, EveryResourceDialogBuildsWithItsControls) {
  for (int number : kit::dialog_resource_numbers()) {
    SCOPED_TRACE(testing::Message() << "dialog " << number);
    kit::dialog_load(number);
    kit::dialog_show_modeless(10, 10, 0);
    look();
    kit::window::DialogWindow* w = dialog_window(number);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->shown());
    const kit::LoadedDialog& d = loaded(number);
    EXPECT_EQ(w->label() ? std::string(w->label()) : std::string(), d.resource->caption);
    for (size_t i = 0; i < d.fields.size(); ++i) {
      ASSERT_TRUE(w->widget(i));
      EXPECT_EQ(mismatch(d.fields[i], w->widget(i)), "") << "control " << d.fields[i].resource->number;
    }
    kit::dialog_unload();
    look();
    EXPECT_FALSE(dialog_window(number));
  }
}

// The texts of a dialog share one size, at which each fits its box unless the size is already the
// smallest (three quarters of the dialog's font): the descriptions of the demonstration cases
// took two sizes from one row to the next. A captioned dialog is wide enough for its caption in a
// bold title face beside a title bar's icon and three buttons: "Output Units" showed as "O...s".
TEST_F(DialogWidgetsTest, TextsShareOneSizeThatFitsAndCaptionsFitTheTitleBar) {
  for (int number : kit::dialog_resource_numbers()) {
    SCOPED_TRACE(testing::Message() << "dialog " << number);
    kit::dialog_load(number);
    const kit::LoadedDialog& d = loaded(number);
    kit::window::DialogWindow w(d);
    const int font = kit::window::dialog_scale(d.resource->font_points).font_pixels;
    int size = 0;
    for (size_t i = 0; i < d.fields.size(); ++i) {
      if (d.fields[i].resource->kind != K::text) continue;
      Fl_Widget* t = w.widget(i);
      if (size == 0) size = t->labelsize();
      EXPECT_EQ(t->labelsize(), size) << "control " << d.fields[i].resource->number;
      if (t->label() && size > font * 3 / 4) {
        int width = t->w() - 6, height = 0;  // wrapped at the box's width, 3 pixels in either side
        t->measure_label(width, height);
        EXPECT_LE(height, t->h()) << t->label();
      }
    }
    if (!d.resource->caption.empty()) {
      Fl_Box title(0, 0, 0, 0, d.resource->caption.c_str());
      title.labelfont(FL_HELVETICA_BOLD);
      title.labelsize(13);
      int width = 0, height = 0;
      title.measure_label(width, height);
      EXPECT_GE(w.w(), width + 4 * 20) << d.resource->caption;
    }
    kit::dialog_unload();
  }
}

// On the screen, the label of every titled group box lies inside its box: no ink of it stands in
// the rows just above the box's top edge (a group at the top of a dialog lost the top of its
// label there), and it has ink within a line below that edge.
TEST_F(DialogWidgetsTest, GroupLabelsLieInsideTheirBoxesOnTheScreen) {
  const auto ink = [](uint32_t px) { return (px >> 16) < 0x30 && ((px >> 8) & 0xFF) < 0x30 && (px & 0xFF) < 0x30; };
  for (int number : kit::dialog_resource_numbers()) {
    const kit::DialogResource& r = *kit::find_dialog_resource(number);
    if (std::none_of(r.controls.begin(), r.controls.end(),
                     [](const kit::ControlResource& c) { return c.kind == K::group && !c.text.empty(); }))
      continue;
    SCOPED_TRACE(testing::Message() << "dialog " << number);
    kit::dialog_load(number);
    kit::dialog_show_modeless(10, 10, 0);
    // This dialog's own window: 122, shown and unloaded just before 128, has its caption and size
    // and may still stand on the server.
    Window win = 0;
    ASSERT_TRUE(xprobe::until([&] { return (win = on_screen(dialog_window(number))) != 0; }, look));
    kit::window::DialogWindow* dw = dialog_window(number);
    std::vector<uint32_t> px;
    const auto at = [&](int col, int row) { return px[static_cast<size_t>(row) * dw->w() + col]; };
    const kit::LoadedDialog& d = loaded(number);
    // The label's columns: from the box's left edge to a little past its text.
    struct Label {
      int number, left, right, top, line;
    };
    std::vector<Label> labels;
    for (size_t i = 0; i < d.fields.size(); ++i) {
      const Fl_Widget* g = dw->widget(i);
      if (d.fields[i].resource->kind != K::group || !g->label() || !*g->label()) continue;
      int width = 0, height = 0;
      g->measure_label(width, height);
      labels.push_back({d.fields[i].resource->number, g->x(), std::min(dw->w(), g->x() + 12 + width), g->y(), height});
    }
    const auto inked = [&](const Label& l, int from, int to) {
      for (int row = std::max(from, 0); row < std::min(to, dw->h()); ++row)
        for (int col = l.left; col < l.right; ++col)
          if (ink(at(col, row))) return true;
      return false;
    };
    // Drawn once its corner shows the background (an expose may come after the window is found;
    // before it the window is black, and the double buffer brings the whole picture at once).
    ASSERT_TRUE(xprobe::until(
        [&] {
          px = x.pixels(win, dw->w(), dw->h());
          return px.size() == static_cast<size_t>(dw->w()) * dw->h() && !ink(at(dw->w() - 1, dw->h() - 1));
        },
        look));
    for (const Label& l : labels) {
      EXPECT_FALSE(inked(l, l.top - 4, l.top)) << "group " << l.number;
      EXPECT_TRUE(inked(l, l.top, l.top + l.line)) << "group " << l.number;
    }
    kit::dialog_unload();
    look();
  }
}

// Every kind of field shows what the program puts, at the next look (not before: puts gather).
TEST_F(DialogWidgetsTest, PutsShowInTheWidgetsAtTheNextLook) {
  register_window_test_dialog();
  kit::dialog_load(kTestDialog);
  kit::dialog_show_modeless(10, 10, 0);
  look();
  kit::dialog_put_int(1015, 77);
  kit::dialog_put_real(1007, 2.5f, "(F5.2)");
  kit::dialog_put_string(1020, "argon");
  kit::dialog_put_radio(1069);
  kit::dialog_put_radio(1006);
  kit::dialog_put_check(1036, 1);
  kit::dialog_put_track(1045, 20);
  kit::dialog_progress_range(1159, 0, 50);
  kit::dialog_put_progress(1159, 25);
  kit::dialog_put_list(1027, 3);
  kit::dialog_put_int(1046, 3);
  kit::dialog_field_state(1008, kit::kFieldEnabled);
  kit::dialog_field_state(1015, kit::kFieldDisabled);
  kit::window::DialogWindow* w = dialog_window(kTestDialog);
  ASSERT_TRUE(w);
  const kit::LoadedDialog& d = loaded(kTestDialog);
  size_t stale = 0;
  for (size_t i = 0; i < d.fields.size(); ++i) stale += mismatch(d.fields[i], w->widget(i)).empty() ? 0 : 1;
  EXPECT_GT(stale, 5u);
  look();
  for (size_t i = 0; i < d.fields.size(); ++i)
    EXPECT_EQ(mismatch(d.fields[i], w->widget(i)), "") << "control " << d.fields[i].resource->number;
  EXPECT_EQ(static_cast<Fl_Spinner*>(widget_of(kTestDialog, 1046))->value(), 3.0);
  EXPECT_EQ(static_cast<Fl_Progress*>(widget_of(kTestDialog, 1159))->maximum(), 50.0f);
}

// A user's edit of each kind of field, injected as pointer and key input, reaches the get.
TEST_F(DialogWidgetsTest, EditsReachTheKitAtOnce) {
  register_window_test_dialog();
  kit::dialog_load(kTestDialog);
  kit::dialog_show_modeless(20, 20, 0);
  Window win = 0;
  ASSERT_TRUE(xprobe::until([&] { return (win = on_screen(dialog_window(kTestDialog))) != 0; }, look));
  auto at = [](int control) { return widget_of(kTestDialog, control); };
  auto retype = [&](int control, const std::string& text) {
    x.click_control(win, kTestDialog, control);
    x.key(XK_End);
    for (int k = 0; k < 8; ++k) x.key(XK_BackSpace);
    x.type(text);
  };
  struct Edit {
    const char* what;
    std::function<void()> act;
    std::function<bool()> reached;
  } const edits[] = {
      {"int", [&] { retype(1015, "42"); }, [] { return kit::dialog_get_int(1015) == 42; }},
      {"real", [&] { retype(1007, "-2.5e3"); }, [] { return kit::dialog_get_real(1007) == -2500.0f; }},
      {"string", [&] { retype(1020, "n2"); }, [] { return kit::dialog_get_string(1020) == "n2"; }},
      {"track", [&] { x.click_in(win, at(1045)->x() + 3, at(1045)->y() + at(1045)->h() / 2); },
       [] { return kit::dialog_get_track(1045) < 10; }},
      {"list", [&] { x.click_in(win, at(1027)->x() + 20, at(1027)->y() + 6); },
       [] { return kit::dialog_get_list(1027) == 1; }},
      {"spin", [&] { x.click_in(win, at(1046)->x() + at(1046)->w() - 4, at(1046)->y() + 2); },
       [] { return kit::dialog_get_int(1046) == 2; }},
      {"radio", [&] { x.click_control(win, kTestDialog, 1069); }, [] { return kit::dialog_get_radio(1069) == 1; }},
      {"radio of another group", [&] { x.click_control(win, kTestDialog, 1006); },
       [] { return kit::dialog_get_radio(1005) == 2 && kit::dialog_get_radio(1069) == 1; }},
      {"check", [&] { x.click_control(win, kTestDialog, 1036); }, [] { return kit::dialog_get_check(1036) == 1; }},
      {"a non-number in a number field", [&] { retype(1015, "4x"); },
       [] { return !kit::dialog_field_holds_int(1015); }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    e.act();
    EXPECT_TRUE(xprobe::until(e.reached, look));
  }
  // As headless: the get of a field that holds no number stops the program.
  EXPECT_THROW(kit::dialog_get_int(1015), ProgramStop);
}

}  // namespace

namespace {

// A push button of a modeless dialog sends the program a message naming the dialog and button.
TEST_F(DialogWidgetsTest, APushButtonOfAModelessDialogSendsItsMessage) {
  register_window_test_dialog();
  kit::dialog_load(kTestDialog);
  kit::dialog_show_modeless(20, 20, 0);
  Window win = 0;
  kit::EventRecord r;
  int type = kit::kNoEvent;
  ASSERT_TRUE(xprobe::until([&] { return (win = on_screen(dialog_window(kTestDialog))) != 0; }, look));
  x.click_control(win, kTestDialog, 2);
  EXPECT_TRUE(xprobe::until([&] { return (type = kit::look_message(r)) != kit::kNoEvent; }, [] {}));
  EXPECT_EQ(type, kit::kDialogButton);
  EXPECT_EQ(r[0], kTestDialog);
  EXPECT_EQ(r[1], 2);
}

}  // namespace
