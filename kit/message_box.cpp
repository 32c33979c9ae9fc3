#include "kit/message_box.hpp"

#include <string>

#include "common/diag_log.hpp"

namespace kit {

// Placeholder until the scripted backend lands: the box is logged and answered with its default.
int message_box(int /*buttons*/, int /*icon*/, int default_button, std::string_view text, std::string_view title) {
  diag(std::string(title) + ": " + std::string(text));
  return default_button > 0 ? default_button : 1;
}

}  // namespace kit
