/*
 * Builds the shared state on the first call; later calls return the same object.
 */
#include "frame/library_state.h"

namespace filedeck {

LibraryState& libraryState() {
    static LibraryState state;
    return state;
}

} // namespace filedeck
