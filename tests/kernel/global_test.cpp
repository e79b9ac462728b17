/*
 * Takes movable global memory blocks through allocation, locking, resizing and freeing. A block's
 * content is reached only between a lock and its unlock, and the tests also fix what a freed
 * handle or a locked block gives back.
 */
#include "win/kernel.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, AllocateLockWriteAndFree) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[15], '\0'); // zeroed
    std::strcpy(p, "http://x.y/");
    EXPECT_FALSE(GlobalUnlock(h)); // no locks left
    EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "http://x.y/");
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, UnknownHandlesAreRefused) {
    HGLOBAL h = GlobalAlloc(GHND, 4);
    GlobalFree(h);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    // Freeing reports failure by returning the handle itself; success gives null, as in the test
    // above.
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

TEST(GlobalMemory, ReallocateKeepsTheContent) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    // The four bytes include the terminator, which the string comparison after the resize relies
    // on.
    std::memcpy(GlobalLock(h), "abc", 4);
    EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), nullptr); // locked
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 8u);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "abc");
    GlobalUnlock(h);
    GlobalFree(h);
}

} // namespace
