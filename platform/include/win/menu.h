// Menus, menu bars and pop-up menus.
#pragma once

#include "win/types.h"
