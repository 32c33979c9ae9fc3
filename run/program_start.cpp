// Start-up and the choice of the run.
#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "kit/dialogs.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"
#include "run/main_program.hpp"

namespace {

// The settings record of the main window, in the order of its fields.
struct MainWindowSettings {
  int32_t style_flags = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;  // of the drawing area, in pixels
  int32_t menu = 0;               // 0: no menu
  std::array<char, 80> title{};
};

constexpr int32_t kSystemMenu = 1, kMinimiseButton = 2, kFixedSize = 64;
constexpr int32_t kWideScreen = 1100;  // pixels
constexpr std::string_view kWindowTitle =
    "  DSMC program KYBO for 2D plane and axially-symmetric flows: Version 3.8.04    ";
static_assert(kWindowTitle.size() == 80);

constexpr std::string_view kHistoryHeader = "INTERVAL   TIME        MOL NUMBER TOTAL MASS    TOTAL MASS RATIO";
static_assert(kHistoryHeader.size() == 64);

// The program's own modal dialogs stand at this screen position.
// The focus field they are shown with is no control of theirs: the kit places the focus.
constexpr int kOwnDialogX = 2, kOwnDialogY = 40, kFocus = 1005;

constexpr int kOptionsDialog = 116, kFirstOption = dlg::options::continue_run;
constexpr int kFaqBox = dlg::help::show_faq;

// Loads a dialog, shows it modal at the program's own position and leaves it loaded.
void show_own_dialog(int number) {
  kit::dialog_load(number);
  kit::dialog_select(number);
  kit::dialog_show_modal(kOwnDialogX, kOwnDialogY, kFocus);
}

// A help dialog, followed by its dialog of frequently asked questions when its box is ticked.
void show_help(int help_dialog, int faq_dialog) {
  show_own_dialog(help_dialog);
  const int faq = kit::dialog_get_check(kFaqBox);
  kit::dialog_unload();
  if (faq == 1) {
    show_own_dialog(faq_dialog);
    kit::dialog_unload();
  }
}

// FHIST.TXT rewritten with its header line alone; the output intervals append to it.
void start_history_file() {
  TextFile fhist;
  fhist.open_or_stop("FHIST.TXT");
  fhist.line(kHistoryHeader);
  fhist.close_or_stop();
}

}  // namespace

void program_start(MainProgramLocals& locals) {
  DATA_SET.DATA_VERSION_MAJOR = 3;
  DATA_SET.DATA_VERSION_MINOR = 8;
  RUN_STATE.RESTART_MARKER_WORD = 2;
  RUN_STATE.RESTART_MARKER_PAIR = {12345, 67890};

  kit::init();

  MainWindowSettings window;
  window.style_flags = kSystemMenu + kMinimiseButton + kFixedSize;
  if (kit::screen_width() >= kWideScreen) {
    DISPLAY_STATE.DIALOG_X = 100;
    DISPLAY_STATE.DIALOG_Y = 100;
    DISPLAY_STATE.DISPLAY_WIDTH_CLASS = 1280;
    window.height = 715;
  } else {
    DISPLAY_STATE.DIALOG_X = 5;
    DISPLAY_STATE.DIALOG_Y = 25;
    DISPLAY_STATE.DISPLAY_WIDTH_CLASS = 1024;
    window.height = 718;
  }
  window.x = 0;
  window.y = 0;
  window.width = 1020;
  window.menu = 0;
  kWindowTitle.copy(window.title.data(), window.title.size());
  kit::open_main_window(window.style_flags, window.x, window.y, window.width, window.height, window.menu,
                        std::string_view(window.title.data(), window.title.size()));

  errno = 0;
  if (!diag_log().open("DIAG.TXT")) {
    std::fprintf(stderr, "KYBO: the diagnostic log DIAG.TXT could not be opened: %s\n", system_reason(errno).c_str());
    stop_program(StopKind::error, "cannot open DIAG.TXT");
  }

  locals.RUN_CHOICE = 5;
  DISPLAY_STATE.PLOT_AREA_STATE = 0;
  RUN_STATE.VELDIS_CELL = 0;
}

void choose_run(MainProgramLocals& locals) {
  while (locals.RUN_CHOICE > 4) {
    // Loaded afresh at every showing, so the first option is always the one offered.
    kit::dialog_load(kOptionsDialog);
    kit::dialog_select(kOptionsDialog);
    kit::dialog_put_radio(kFirstOption);
    kit::dialog_show_modal(kOwnDialogX, kOwnDialogY, kFocus);
    locals.RUN_CHOICE = kit::dialog_get_radio(kFirstOption);
    kit::dialog_unload();

    if (locals.RUN_CHOICE < 1 || locals.RUN_CHOICE > 6) {
      diag("THE INITIAL OPTIONS DIALOG RETURNED NO OPTION, RUN_CHOICE =", locals.RUN_CHOICE);
      stop_program(StopKind::error, "no run choice");
    }
    if (locals.RUN_CHOICE == 3 || locals.RUN_CHOICE == 4) start_history_file();
    if (locals.RUN_CHOICE == 5) show_help(152, 153);
    if (locals.RUN_CHOICE == 6) show_help(154, 155);
  }
}
