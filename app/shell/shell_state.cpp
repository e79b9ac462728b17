#include "shell/shell_state.h"

namespace vellory {

ShellState& shellState() {
    static ShellState state;
    return state;
}

} // namespace vellory
