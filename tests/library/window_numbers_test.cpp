// Window numbers: one window per number, dialogs and plain windows counted apart.
#include "frame/window_numbers.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

// The handles are integers cast to HWND. The tests only compare them, so no real window has to
// exist.
HWND fake(std::intptr_t n) {
    return reinterpret_cast<HWND>(n);
}

TEST(WindowNumbers, HoldsOneWindowPerNumberAndFamily) {
    WindowNumbers numbers;
    EXPECT_TRUE(numbers.assign(WindowFamily::Dialog, 20, {fake(1)}));
    // Number 20 is still held in the dialog family, so a second window is refused and the first
    // one stays the holder.
    EXPECT_FALSE(numbers.assign(WindowFamily::Dialog, 20, {fake(2)}));
    EXPECT_TRUE(numbers.assign(WindowFamily::Plain, 20, {fake(3)})); // the meter's own count
    EXPECT_EQ(numbers.find(WindowFamily::Dialog, 20)->window, fake(1));
    EXPECT_EQ(numbers.numberOf(WindowFamily::Plain, fake(3)), 20);
    EXPECT_TRUE(numbers.isLibraryWindow(fake(3)));
    EXPECT_FALSE(numbers.isLibraryWindow(fake(9)));

    // release hands back the entry it removes. After that the number finds nothing and can go to
    // another window.
    EXPECT_EQ(numbers.release(WindowFamily::Dialog, 20)->window, fake(1));
    EXPECT_FALSE(numbers.find(WindowFamily::Dialog, 20));
    EXPECT_TRUE(numbers.assign(WindowFamily::Dialog, 20, {fake(2)}));
}

TEST(WindowNumbers, RefusesNumbersOutsideOneTo31) {
    WindowNumbers numbers;
    // The values just outside both ends of the range and a negative one, which find has to answer
    // with an empty result too.
    for (int n : {0, 32, -1}) {
        EXPECT_FALSE(numbers.assign(WindowFamily::Dialog, n, {fake(1)})) << n;
        EXPECT_FALSE(numbers.find(WindowFamily::Dialog, n)) << n;
    }
    EXPECT_TRUE(numbers.assign(WindowFamily::Dialog, 31, {fake(1)}));
    EXPECT_TRUE(numbers.assign(WindowFamily::Dialog, 1, {fake(2)}));
}

} // namespace
} // namespace filedeck
