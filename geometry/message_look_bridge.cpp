// Bridge to the window kit's message look until the kit defines its own entry point: a weak
// definition that the kit's strong one replaces at link time. Remove once the kit has it.
#include "kit/events.hpp"
#include "kit/kit_state.hpp"

namespace kit {
__attribute__((weak)) int look_message(EventRecord& record) { return detail::state().backend->look_message(record); }
}  // namespace kit
