// The hourglass pointer for as long as a long step runs, the arrow again however it ends.
#pragma once

#include "win/resources.h"
#include "win/user.h"

namespace filedeck {

class Hourglass {
  public:
    Hourglass() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
    ~Hourglass() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace filedeck
