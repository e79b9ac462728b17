// The order in which the kernel brings the platform up at process start.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct Options {
    int screenWidth = 1024;
    int screenHeight = 768;
    int scale = 1;
    bool headless = false;
    std::string screenshot;          // --headless --screenshot FILE
    std::vector<std::string> drives; // --drive L=/path[,label]
    std::string lpt1;                // --lpt1 PATH: the printer port wired to a host file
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
