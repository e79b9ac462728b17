// The marked-entry work list built from a real folder listing: each entry once, folders
// before their content, level by level; ".." and the disk's name dropped.
#include "fileops/marked_work_list.h"
#include "fileops_fixture.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;
using namespace filedeck::testing;

// When fault is set, paths and currentAfter stay empty, so a test that expects entries looks at
// fault first.
struct Built {
    std::vector<std::string> paths;
    std::string currentAfter;
    Fault fault;
};

// Lists the folder, marks the entries whose 8.3 names are given and builds the list.
Built buildFor(const std::string& folder, std::vector<std::string> marked) {
    // Called inside Scenario::start, because it works on the library's state and the simulated
    // drives. listFolder takes no arguments: it reads the folder and filter set here and fills
    // state.listing.
    Built built;
    LibraryState& state = libraryState();
    state.currentFolder = folder;
    state.extensionFilter = "*";
    if (const Fault fault = listFolder()) {
        built.fault = fault;
        return built;
    }
    std::vector<bool> marks;
    for (const ListingEntry& e : state.listing.entries) {
        // One flag per entry at the same index, so marks and listing must keep the same order and
        // length. A name that matches no entry marks nothing.
        marks.push_back(std::find(marked.begin(), marked.end(), e.shortName()) != marked.end());
    }
    // A copy keeps the entries lined up with marks even if state.listing changes while the list is
    // built.
    const FolderListing listing = state.listing;
    auto work = buildMarkedWorkList(folder, listing, marks);
    if (!work.ok()) {
        built.fault = work.fault();
        return built;
    }
    for (const MarkedWorkItem& item : work.value()) {
        built.paths.push_back(item.path);
    }
    // Read after the build, to show which folder the walk left current.
    built.currentAfter = dos::currentFolder().value_or("");
    return built;
}

TEST(MarkedWorkList, AFolderThreeLevelsDeepListsEveryEntryOnceFoldersFirst) {
    Scenario s;
    makeFile(s.folder() / "A" / "B" / "C" / "deep.txt", "deep");
    makeFile(s.folder() / "A" / "top.txt", "top");
    makeFile(s.folder() / "A" / "B" / "mid.txt", "mid");
    makeFile(s.folder() / "other.txt", "not marked");
    Built built;
    ASSERT_TRUE(s.start([&] {
        built = buildFor("C:\\", {"A"});
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    ASSERT_FALSE(built.fault) << built.fault.error;
    // Each level gives its folders before its files: B before top.txt, then C before mid.txt. The
    // unmarked other.txt is absent.
    const std::vector<std::string> expected = {
        "C:\\A",       "C:\\A\\B",          "C:\\A\\top.txt",
        "C:\\A\\B\\C", "C:\\A\\B\\mid.txt", "C:\\A\\B\\C\\deep.txt"};
    EXPECT_EQ(built.paths, expected);
    EXPECT_EQ(built.currentAfter, "C:\\");
}

TEST(MarkedWorkList, TheParentEntryAndTheDiskNameAreDropped) {
    const auto d = std::filesystem::temp_directory_path() / "filedeck-worklist-label";
    // The folder has a fixed name, so leftovers of an earlier run are cleared before they could
    // show up in the listing.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d / "SUB");
    makeFile(d / "SUB" / "in.txt", "x");
    makeFile(d / "root.txt", "x");
    ScenarioSetup setup;
    // The drive letter, the host folder behind it and, after the comma, the disk's name.
    setup.drives = {"D=" + d.string() + ",DISKNAME"};
    Scenario s(setup);
    Built atRoot;
    Built inSub;
    ASSERT_TRUE(s.start([&] {
        atRoot = buildFor("D:\\", {"DISKNAME", "root.txt"});
        inSub = buildFor("D:\\SUB\\", {".."});
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(atRoot.paths, std::vector<std::string>{"D:\\root.txt"});
    EXPECT_TRUE(inSub.paths.empty());
}

} // namespace
} // namespace filedeck
