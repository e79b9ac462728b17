// The exports of filedeck3, as the program imports them by name. Texts are NUL-terminated
// Windows ANSI; output texts go into the caller's buffers, which the caller sizes.
#pragma once

#include "win/types.h"

#include <cstdint>

extern "C" {

LONG DRVSEL(LPCSTR caption, LONG screenWidth, LONG top, LONG defaultDrive);
LONG FREE(LONG screenWidth, LONG top, LONG defaultDrive);
LONG INPUT_STRING(LPCSTR caption, LPCSTR heading, LPCSTR prompt, LPSTR text, std::int16_t maxLength,
                  LONG width, LONG top);
LONG CHK_VALU(LONG minimum, LONG maximum, LPCSTR text);
LONG FILESELECT(LPSTR folder, LPSTR name, LPCSTR caption, LPCSTR extensionFilter, LONG screenWidth,
                LONG top, std::int16_t colourScheme);
LONG METER(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t barHeight,
           LONG percentColour, LONG panelColour, LONG captionColour, std::int16_t percentage,
           LPCSTR caption);
LONG LIST(LONG left, LONG top, LONG width, LONG height, LONG textColour, LONG backgroundColour,
          LPCSTR fileName, LONG maxLines);
LONG KILL(LPCSTR startFolder, LONG screenWidth, LONG top);
LONG RENAME(LPCSTR startFolder, LONG screenWidth, LONG top);
LONG DIR(LPSTR folder, LONG screenWidth, LONG top);
LONG MAKE(LPCSTR startFolder, LONG screenWidth, LONG top);
LONG COPY(LPCSTR startFolder, LONG screenWidth, LONG top);
std::int16_t WEP(std::int16_t exitCode);
}
