#include "controls.h"

namespace platform {

void registerControlClasses() {}

} // namespace platform
