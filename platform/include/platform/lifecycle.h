// The order in which the kernel brings the platform up at process start.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The date and time a headless run starts at; its clock then runs on from there.
struct StartTime {
    int year = 1997, month = 1, day = 5;
    int hour = 9, minute = 5, second = 3;
};

struct Options {
    int screenWidth = 1024;
    int screenHeight = 768;
    int scale = 0; // 0: the largest whole factor whose window fits the display
    bool headless = false;
    std::string screenshot;          // --headless --screenshot FILE
    std::vector<std::string> drives; // --drive L=/path[,label]
    std::string lpt1;                // --lpt1 PATH: the printer port wired to a host file
    StartTime start;                 // --date, --time (headless runs)
};

// Called by the kernel at start, after the host is open and screen() exists, in this order.
void gdiStartup();  // fonts, stock objects
void userStartup(); // desktop window, system colours, queue
// Called after the program ended, in reverse order; may be empty.
void userShutdown();

} // namespace platform

namespace platform {

// The DOS view of the file system: builds the drive table (C: is "/" unless a spec replaces
// it; each spec is "L=/host/folder" or "L=/host/folder,LABEL") and takes the host's current
// folder as the current DOS drive and folder. False with a message for a bad spec.
bool dosStartup(const std::vector<std::string>& driveSpecs, std::string& error);

} // namespace platform
