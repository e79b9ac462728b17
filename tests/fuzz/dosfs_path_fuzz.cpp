// Fuzz target: path resolution, searches and patterns of the DOS view, and DOS calls
// between which the host makes links and renames. No input may crash, name a host path
// outside its drive's folder, or read, list, create, change or delete anything outside.
#include "kernel/dosfs/alias.h"
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/folder_scan.h"
#include "kernel/dosfs/folder_watch.h"
#include "kernel/dosfs/pattern.h"
#include "kernel/dosfs/resolve.h"
#include "platform/lifecycle.h"
#include "win/dos.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char* outsideText = "OUTSIDE";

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
        std::ofstream(b.outside + "/SECRET.TXT") << outsideText;
        std::ofstream(b.outside + "/ONLYOUT.TXT") << outsideText;
        std::ofstream(b.outside + "/secret/deep.txt") << outsideText;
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

// What lies outside, with modes and sizes: it must stay exactly so.
std::set<std::string> outsideState() {
    std::set<std::string> state;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(sandbox().outside, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        struct stat st {};
        if (lstat(it->path().c_str(), &st) == 0)
            state.insert(it->path().string() + " " + std::to_string(st.st_mode) + " " +
                         std::to_string(st.st_size));
    }
    return state;
}

// A scratch tree in C:\Z, made anew for each input that changes the host.
const std::array<const char*, 8> scratchNames = {"A", "B", "C", "A/X", "B/X", "L", "M", "A/F.TXT"};

void makeScratch() {
    const Sandbox& box = sandbox();
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove_all(box.c + "/Z", ignored);
    fs::create_directories(box.c + "/Z/A/X");
    fs::create_directories(box.c + "/Z/B");
    std::ofstream(box.c + "/Z/A/F.TXT") << "inside";
    std::ofstream(box.c + "/Z/A/X/G.TXT") << "inside";
}

std::string scratch(std::uint8_t pick) {
    return sandbox().c + "/Z/" + scratchNames[pick % scratchNames.size()];
}

// One change the host makes: a link (inside, out, dangling, a loop, /proc), a rename, an
// exchange of two entries, a removal.
void hostChange(std::uint8_t kind, std::uint8_t a, std::uint8_t b) {
    const Sandbox& box = sandbox();
    std::string from = scratch(a);
    std::string to = scratch(b);
    // The host's own changes stay in C: (a folder of the scratch tree may be a link out).
    for (const std::string& path : {from, to}) {
        char real[PATH_MAX];
        std::string parent = path.substr(0, path.rfind('/'));
        if (!realpath(parent.c_str(), real) || !under(real, box.c))
            return;
    }
    std::error_code ignored;
    switch (kind % 8) {
    case 0:
        std::filesystem::remove_all(to, ignored);
        (void)!symlink(box.outside.c_str(), to.c_str());
        break;
    case 1:
        std::filesystem::remove_all(to, ignored);
        (void)!symlink((box.outside + "/SECRET.TXT").c_str(), to.c_str());
        break;
    case 2:
        std::filesystem::remove_all(to, ignored);
        (void)!symlink("../../..", to.c_str());
        break;
    case 3:
        std::filesystem::remove_all(to, ignored);
        (void)!symlink(from.c_str(), to.c_str()); // inside, or a loop
        break;
    case 4:
        std::filesystem::remove_all(to, ignored);
        (void)!symlink("/proc/self/cwd", to.c_str());
        break;
    case 5:
        (void)!::rename(from.c_str(), to.c_str());
        break;
    case 6:
        (void)!syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 2u);
        break;
    case 7:
        std::filesystem::remove_all(from, ignored);
        break;
    }
}

const std::array<const char*, 10> dosNames = {
    "C:\\Z\\A",        "C:\\Z\\B",   "C:\\Z\\C", "C:\\Z\\A\\X",
    "C:\\Z\\B\\X",     "C:\\Z\\L",   "C:\\Z\\M", "C:\\Z\\L\\SECRET.TXT",
    "C:\\Z\\A\\F.TXT", "C:\\Z\\M\\X"};

// One DOS call on names of the scratch tree. What it reads must never be the outside's.
void dosCall(std::uint8_t kind, std::uint8_t a, std::uint8_t b) {
    std::string path = dosNames[a % dosNames.size()];
    std::string other = dosNames[b % dosNames.size()];
    switch (kind % 11) {
    case 0:
    case 1: {
        int handle = dos::open(kind % 2 ? path : path + "\\SECRET.TXT", dos::Access::Read);
        if (handle >= 0) {
            char buffer[16] = {};
            std::int64_t n = dos::read(handle, buffer);
            if (n > 0 && std::string(buffer, static_cast<std::size_t>(n)) == outsideText)
                std::abort();
            dos::close(handle);
        }
        break;
    }
    case 2: {
        dos::FindData found;
        for (bool more = dos::findFirst(path + "\\*.*", dos::AllEntries, found); more;
             more = dos::findNext(found))
            if (found.longName == "ONLYOUT.TXT" || found.longName == "deep.txt")
                std::abort(); // only the outside holds these (DOS may make a SECRET.TXT)
        break;
    }
    case 3: {
        int handle = dos::create(path + "\\NEW.TXT");
        if (handle >= 0)
            dos::close(handle);
        break;
    }
    case 4:
        dos::remove(path + "\\SECRET.TXT");
        dos::remove(path);
        break;
    case 5:
        dos::makeFolder(path + "\\MADE");
        dos::removeFolder(path + "\\SECRET");
        break;
    case 6:
        dos::setAttributes(path, dos::ReadOnly);
        dos::setAttributes(path + "\\SECRET.TXT", dos::ReadOnly);
        break;
    case 7:
        dos::rename(path, other);
        break;
    case 8:
        if (dos::setCurrentFolder(path)) {
            int handle = dos::open("SECRET.TXT", dos::Access::ReadWrite);
            if (handle >= 0)
                dos::close(handle);
            dos::remove("SECRET.TXT");
            if (std::optional<std::string> here = dos::hostPath("."))
                checkHostPath(*here, false);
        }
        dos::setCurrentFolder("C:\\");
        break;
    case 9:
        if (std::optional<std::string> host = dos::hostPath(path))
            checkHostPath(*host, true);
        break;
    case 10: {
        int handle = dos::createUnnamed(path + "\\NAMED.TXT");
        if (handle >= 0) {
            dos::write(handle, std::string("named"));
            dos::giveName(handle);
            dos::close(handle);
        }
        break;
    }
    }
}

// What the DOS view finds under a name must be what the host holds there now, whatever
// either of them changed just before (where every folder on the way is a plain one of C:).
void checkSeen() {
    const Sandbox& box = sandbox();
    for (const char* dosName : dosNames) {
        std::string relative = std::string(dosName).substr(3);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        bool plain = true;
        for (std::size_t slash = relative.find('/'); plain && slash != std::string::npos;
             slash = relative.find('/', slash + 1)) {
            struct stat st {};
            plain = lstat((box.c + "/" + relative.substr(0, slash)).c_str(), &st) == 0 &&
                    S_ISDIR(st.st_mode);
        }
        if (!plain)
            continue;
        struct stat st {};
        const bool onHost = lstat((box.c + "/" + relative).c_str(), &st) == 0;
        if (onHost != dos::getAttributes(dosName).has_value()) {
            fprintf(stderr, "%s: host %d, DOS view %d\n", dosName, onHost, !onHost);
            std::abort();
        }
        // The test for a file answers as a search for that name does.
        for (const std::string& name :
             {std::string(dosName), std::string(dosName) + "\\NAMED.TXT"}) {
            dos::FindData found;
            const bool searched = dos::findFirst(name, 0, found);
            dos::findClose(found);
            if (dos::exists(name) != searched) {
                fprintf(stderr, "%s: search %d, test %d\n", name.c_str(), searched, !searched);
                std::abort();
            }
        }
    }
}

// Host changes and DOS calls in turn, three bytes a step.
void hostAndDos(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> before = outsideState();
    makeScratch();
    // Folders watched, or known by their time stamps alone.
    platform::dosfs::forceNoWatch(size % 2 == 1);
    for (std::size_t i = 0; i + 3 <= size && i < 96; i += 3) {
        if (data[i] & 0x80)
            hostChange(data[i], data[i + 1], data[i + 2]);
        else
            dosCall(data[i], data[i + 1], data[i + 2]);
        checkSeen();
    }
    dos::closeAll();
    if (outsideState() != before) {
        for (const std::string& line : outsideState())
            if (!before.count(line))
                fprintf(stderr, "now: %s\n", line.c_str());
        for (const std::string& line : before)
            if (!outsideState().count(line))
                fprintf(stderr, "was: %s\n", line.c_str());
        std::abort();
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
    switch (data[0] % 6) {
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
    case 5:
        hostAndDos(data + 1, size - 1);
        break;
    }
    return 0;
}
