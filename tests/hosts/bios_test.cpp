/*
 * Checks the BIOS mouse and speaker calls on a scenario, reading mouse answers from return values
 * and tones from the sound trace.
 */
#include "platform/scenario.h"
#include "win/bios.h"

#include <gtest/gtest.h>

namespace {

TEST(BiosMouse, ResetTellsWhetherAMouseIsThere) {
    for (bool mouse : {true, false}) {
        platform::ScenarioSetup setup;
        setup.mouse = mouse;
        platform::Scenario scenario(setup);
        EXPECT_EQ(biosMouseReset(), mouse ? 0xFFFF : 0);
        EXPECT_EQ(biosMousePresent(), mouse ? TRUE : FALSE);
    }
}

TEST(BiosSpeaker, TheIntervalTimerSetsThePitchAndPort61SwitchesIt) {
    platform::Scenario scenario;
    scenario.clearTrace();
    // Integer division makes 397 of 1193180 / 3000, and 1193180 / 397 is 3005 Hz, so the trace
    // shows 3005 and not 3000.
    WORD divisor = static_cast<WORD>(BIOS_TIMER_HZ / 3000); // 397
    biosOutPort(0x43, 0xB6);
    // The timer takes the low byte first: 397 is 0x18D, so 0x8D and then 0x01.
    biosOutPort(0x42, static_cast<BYTE>(divisor & 0xFF));
    biosOutPort(0x42, static_cast<BYTE>(divisor >> 8));
    biosOutPort(0x61, biosInPort(0x61) | 3);
    EXPECT_EQ(biosInPort(0x61) & 3, 3);
    scenario.advance(55);
    biosOutPort(0x61, biosInPort(0x61) & 0xFC);
    EXPECT_EQ(scenario.traceMatching("sound: tone"),
              std::vector<std::string>{"sound: tone 3005 Hz 55 ms"});
}

TEST(BiosSpeaker, OneCallTone) {
    platform::Scenario scenario;
    scenario.clearTrace();
    biosSpeakerTone(3000, 55);
    biosSpeakerTone(0, 55); // nothing
    EXPECT_EQ(scenario.traceMatching("sound: tone"),
              std::vector<std::string>{"sound: tone 3000 Hz 55 ms"});
}

} // namespace
