/*
 * Gives each test a fresh host folder mapped as drive C: and takes it away afterwards. SetUp()
 * makes the root before startDrives() maps it, and the file helpers then work on the host
 * directly, not through the dos calls, so a test can change a folder behind the drive's back. A
 * failed ASSERT in a helper ends that helper but not the test that called it.
 */
#include "temp_drive.h"

#include "platform/lifecycle.h"
#include "win/dos.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>

namespace {

std::string makeTemp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dosfs-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own buffer.
    if (!mkdtemp(pattern.data()))
        return {};
    // Resolved, so that host paths the drive reports compare equal.
    return std::filesystem::canonical(pattern).string();
}

void removeTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

} // namespace

// Modification times are left out, so a mere touch does not show. lstat records a link as itself,
// not as its target.
std::set<std::string> treeState(const std::string& folder) {
    std::set<std::string> state;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        struct stat st {};
        if (lstat(it->path().c_str(), &st) != 0)
            continue;
        std::string line = it->path().string() + " " + std::to_string(st.st_mode) + " " +
                           std::to_string(st.st_size);
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            line += ' ';
            line += text.str();
        }
        state.insert(line);
    }
    return state;
}

void writeHostFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

void TempDrive::SetUp() {
    root = makeTemp();
    // Stops here, as an empty root would map C: to no folder.
    ASSERT_FALSE(root.empty());
    startDrives();
}

void TempDrive::TearDown() {
    // Open handles are closed before the files under them are removed.
    dos::closeAll();
    removeTree(root);
    for (const std::string& folder : extraFolders)
        removeTree(folder);
}

void TempDrive::startDrives(const std::vector<std::string>& more) {
    std::vector<std::string> options{"C=" + root};
    options.insert(options.end(), more.begin(), more.end());
    std::string error;
    ASSERT_TRUE(platform::dosStartup(options, error)) << error;
}

void TempDrive::makeFile(const std::string& relative, const std::string& content) {
    std::ofstream out(host(relative), std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << relative;
}

void TempDrive::makeFolder(const std::string& relative) {
    ASSERT_EQ(mkdir(host(relative).c_str(), 0755), 0) << relative;
}

// An empty name means the root itself. Creating or deleting an entry in the folder later gives it
// a current time again, so call this last.
void TempDrive::settle(const std::string& relative) {
    std::string path = relative.empty() ? root : host(relative);
    utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// A missing file also reads as an empty string; hostExists() tells the two apart.
std::string TempDrive::readHost(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDrive::hostExists(const std::string& relative) const {
    struct stat st {};
    return lstat(host(relative).c_str(), &st) == 0;
}

std::string TempDrive::makeOutside() {
    std::string folder = makeTemp();
    extraFolders.push_back(folder);
    return folder;
}
