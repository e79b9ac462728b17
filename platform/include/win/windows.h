// Everything a program or library of this platform may call, in Windows names.
#pragma once

#include "win/types.h"

#include "win/bios.h"
#include "win/bwcc.h"
#include "win/commctrl.h"
#include "win/dos.h"
#include "win/gdi.h"
#include "win/help.h"
#include "win/kernel.h"
#include "win/mmsystem.h"
#include "win/resources.h"
#include "win/shellapi.h"
#include "win/user.h"
#include "win/menu.h"
