// Declarations of this platform module, in Windows names.
#pragma once

#include "win/types.h"

#include "win/controls.h"
