// WinHelp: the help viewer of the platform.
#pragma once

#include "win/types.h"
