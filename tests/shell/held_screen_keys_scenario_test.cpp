// Keys typed while the program holds the screen: a status message's hold takes no messages, so
// what is typed meanwhile waits in the queue and runs afterwards; the ding takes and dispatches
// every pending message without acting on it, so what is typed before or while it plays is
// gone. The loader shows both: the meter's pause at 100 %, then the ding, then its message.
#include "shell_fixture.h"

#include "store/index_store.h"

#include "win/windows.h"

#include <fstream>
#include <string>

namespace vellory::testing {
namespace {

enum class Hold { Loader, Size };

struct TypedCase {
    const char* name;
    Hold hold;
    // When "e" (E-mail addresses) is typed, after the load question's Yes or the Size command.
    // The loader: meter pause 0-990 ms, ding 990-1390, message 1390-2380. Size: ding 0-400,
    // message 400-3370.
    std::uint32_t afterMs;
    bool handled;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysWhileHeld : public ShellTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(KeysWhileHeld, QueuedThroughAHoldLostToTheDing) {
    const TypedCase& c = GetParam();
    if (c.hold == Hold::Loader) {
        std::string line = "Site 1";
        line.resize(240, ' ');
        std::ofstream(scenario.folder() / "web.idx", std::ios::binary) << line << "\r\n";
        start(); // the load question is open
        scenario.typeAt(scenario.now() + c.afterMs, "e");
        scenario.key('Y');
        ASSERT_EQ(lines("WEB.IDX contains 1 items!").size(), 1u);
    } else {
        start([] { putWebItems(3); });
        scenario.typeAt(scenario.now() + c.afterMs, "e");
        command(5);
        ASSERT_EQ(lines("Web Files in memory: 3  Room left: 4997").size(), 1u);
    }
    const bool switched = indexStore().activeKind == IndexKind::EmailAddresses;
    EXPECT_EQ(switched, c.handled);
    EXPECT_EQ(lines("Set for E-MAIL ADDRESS!").size(), c.handled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, KeysWhileHeld,
    ::testing::Values(TypedCase{"LoaderMeterPauseThenDing", Hold::Loader, 500, false},
                      TypedCase{"LoaderDing", Hold::Loader, 1200, false},
                      TypedCase{"LoaderMessageHold", Hold::Loader, 1900, true},
                      TypedCase{"SizeDing", Hold::Size, 200, false},
                      TypedCase{"SizeMessageHold", Hold::Size, 1500, true},
                      TypedCase{"SizeLateInTheHold", Hold::Size, 3300, true}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vellory::testing
