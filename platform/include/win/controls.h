// Styles, messages and notifications of the standard controls, message boxes, clipboard.
#pragma once

#include "win/types.h"
