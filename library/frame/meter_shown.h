// A meter opened where the last one closed, with nothing drawn there since, finds most of its
// pixels on the screen already. The record of what the last meter left there.
#pragma once

#include "win/types.h"

namespace filedeck {

// Whether the meter's inside shows what the last meter call left there: the same place and
// panel, all of it visible then and now, and nothing drawn into it since.
bool meterShownHere(HWND meter, HDC dc);
// After a call drew the whole of what the meter shows: records it (when all of the inside is
// visible) and watches the screen there. An opening call measures the captions' ink anew.
void rememberShownMeter(HWND meter, HDC dc, bool opening);
void forgetShownMeter();

} // namespace filedeck
