// Message boxes of the window kit.
//
// Codes as the callers give them: buttons 0 = one OK button, 1 = OK and Cancel, 2 = Yes and No,
// 3 = Yes, No and Cancel, 4 = Retry and Cancel; icons 0 none, 1 stop (error), 2 information,
// 3 exclamation, 4 question; the default button counts from 1 (0 = the first).
// The result is the button pressed: 1 OK / Yes / Retry, 2 No or Cancel, 3 Cancel of three.
// The headless backend answers from its script (session.hpp); in console mode the title and the
// text go to standard output as two lines and the default button is the answer.
#pragma once

#include <string_view>

namespace kit {

enum MessageButtons : int { kOk = 0, kOkCancel = 1, kYesNo = 2, kYesNoCancel = 3, kRetryCancel = 4 };
enum MessageIcon : int { kNoIcon = 0, kStopIcon = 1, kInfoIcon = 2, kExclamationIcon = 3, kQuestionIcon = 4 };

int message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title);

}  // namespace kit
