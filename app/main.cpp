// vellory30: the process entry hands over to the platform, which calls WinMain.
#include "platform/program.h"
#include "shell/startup.h"

#include "win/windows.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    vellory::startUp(instance);
}

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, WinMain);
}
