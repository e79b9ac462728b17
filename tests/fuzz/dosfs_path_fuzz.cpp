// Fuzz target: path resolution, searches and patterns of the DOS view. No input may crash
// or name a host path outside its drive's folder.
#include "kernel/dosfs/alias.h"
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/folder_scan.h"
#include "kernel/dosfs/pattern.h"
#include "kernel/dosfs/resolve.h"
#include "platform/lifecycle.h"
#include "win/dos.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The drives' folders, removed when the process ends.
struct Sandbox {
    std::string c;
    std::string d;
    std::string outside;
    ~Sandbox() {
        std::error_code ignored;
        for (const std::string& folder : {c, d, outside})
            std::filesystem::remove_all(folder, ignored);
    }
};

std::string makeTemp(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return std::filesystem::canonical(pattern).string();
}

Sandbox& sandbox() {
    static Sandbox box = [] {
        Sandbox b{makeTemp("dosfs-fuzz-c-XXXXXX"), makeTemp("dosfs-fuzz-d-XXXXXX"),
                  makeTemp("dosfs-fuzz-out-XXXXXX")};
        namespace fs = std::filesystem;
        fs::create_directories(b.c + "/Data/Sub");
        fs::create_directories(b.c + "/Program Files");
        fs::create_directories(b.c + "/Program Files (x86)");
        fs::create_directories(b.outside + "/secret");
        for (const char* file : {"/Data/Readme.txt", "/Data/Sub/deep.doc", "/a\\b.txt",
                                 "/Caf\xC3\xA9.txt", "/\xE6\x97\xA5.txt", "/.hidden"})
            std::ofstream(b.c + file) << "x";
        if (symlink(b.outside.c_str(), (b.c + "/out").c_str()) != 0 ||
            symlink("Data", (b.c + "/inner").c_str()) != 0 ||
            symlink("../../../../../../../..", (b.c + "/Data/up").c_str()) != 0)
            std::abort();
        std::string error;
        if (!platform::dosStartup({"C=" + b.c, "D=" + b.d + ",FUZZ"}, error))
            std::abort();
        return b;
    }();
    return box;
}

bool under(const std::string& path, const std::string& root) {
    return platform::dosfs::isInside(path, root);
}

// A host path the DOS view gave out must lie in a drive's folder, also with links resolved
// (except an entry that is itself a link shown but not followed).
void checkHostPath(const std::string& path, bool mayBeLink) {
    const Sandbox& box = sandbox();
    if (!under(path, box.c) && !under(path, box.d))
        std::abort();
    struct stat st {};
    if (mayBeLink && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return;
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) && !under(real, box.c) && !under(real, box.d))
        std::abort();
}

void resolveAll(const std::string& path) {
    using namespace platform::dosfs;
    for (Need need : {Need::Existing, Need::MayBeNew, Need::Folder}) {
        int error = 0;
        std::optional<Location> location = resolvePath(path, need, error);
        if (location)
            checkHostPath(location->hostPath(), need != Need::Folder);
        else if (error == 0)
            std::abort();
    }
    if (std::optional<std::string> host = dos::hostPath(path))
        checkHostPath(*host, false);
}

void searchAll(const std::string& pattern) {
    dos::FindData found;
    int count = 0;
    for (bool more = dos::findFirst(pattern, dos::AllEntries, found); more && count < 64;
         more = dos::findNext(found))
        ++count;
    dos::findClose(found);
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile(pattern.c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        if (data.cFileName[sizeof data.cFileName - 1] != '\0')
            std::abort();
        while (FindNextFile(search, &data) && ++count < 128) {
        }
        FindClose(search);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sandbox();
    if (size == 0)
        return 0;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t split = input.find('\n');
    std::string first = input.substr(0, split);
    std::string second = split == std::string::npos ? std::string() : input.substr(split + 1);
    switch (data[0] % 5) {
    case 0:
        resolveAll(first);
        break;
    case 1:
        platform::dosfs::matchShortPattern(first, second);
        platform::dosfs::matchLongPattern(first, second);
        platform::dosfs::aliasBasis(first);
        platform::dosfs::isShortName(first);
        platform::dosfs::hostToAnsi(first);
        platform::dosfs::ansiToHost(first);
        break;
    case 2:
        searchAll(first);
        break;
    case 3:
        // Walk somewhere first, then resolve from there.
        dos::setCurrentFolder(first);
        if (std::optional<std::string> current = dos::hostPath("."))
            checkHostPath(*current, false);
        resolveAll(second);
        searchAll(second);
        dos::setCurrentFolder("C:\\");
        break;
    case 4: {
        dos::setCurrentDrive(first.empty() ? 'C' : first[0]);
        resolveAll(second);
        dos::setCurrentDrive('C');
        break;
    }
    }
    return 0;
}
