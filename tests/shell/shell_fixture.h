// The program started on the headless host up to its main loop, with helpers to send it
// commands and characters and to read what they did.
#pragma once

#include "platform/scenario.h"
#include "shell/dispatch.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vellory::testing {

constexpr const char* kAboutCaption = "About Vellory v3.0 [a WWW collection]";

platform::ScenarioSetup withDing(platform::ScenarioSetup setup = {});

// n web items "Site 1" ... "Site n" in the web index, not marked modified.
void putWebItems(int n);

class ShellTest : public ::testing::Test {
  protected:
    explicit ShellTest(platform::ScenarioSetup setup = withDing());

    // Start-up steps, then `act` on the program thread, then the main loop; the About box of
    // the start-up is closed and the trace cleared.
    void start(std::function<void()> act = {});

    // A menu or toolbar command as the main window receives it.
    void command(CommandId id);
    // A typed character as the loop takes it.
    void character(int code);

    // Opens the drive box of a library dialog and clicks its drive at `index` (0 the first), as
    // a user picks one; the open list lies below the box's face.
    void pickDrive(HWND driveBox, int index);
    // The screen point `dx` pixels into the line at `index` of a list box, half-way down it.
    static POINT listLinePoint(HWND list, int index, int dx);

    HWND popup() const;
    HWND window(const char* caption) const;
    // Trace lines since the last clearTrace() that contain the text.
    std::vector<std::string> lines(const std::string& text) const;
    int beeps() const { return static_cast<int>(lines("beep 0").size()); }
    // The message boxes answered since the last clearTrace(), as their trace lines.
    std::vector<std::string> answeredBoxes() const { return lines("msgbox: "); }

    platform::Scenario scenario;
};

} // namespace vellory::testing
