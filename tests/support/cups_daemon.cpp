/*
 * Runs a private cupsd in a temporary folder, so that tests can print to queues of their own and
 * read back the bytes that arrived. The constructor builds the folder, its configuration and a
 * backend script, then starts the daemon and polls it; an attempt that fails leaves its cause in
 * reason_, and socket_ is set only after lpstat has succeeded. Queues made by addPrinter deliver
 * into a folder under jobs, which jobs() and waitForJobs() read straight from disk. Separately,
 * readPdf turns PDF bytes into text, word positions and document facts by running the poppler
 * tools.
 */
#include "cups_daemon.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace desktop {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* CUPSD = "/usr/sbin/cupsd";
constexpr const char* CUPS_BIN = "/usr/lib/cups";

// Copies each job, byte for byte, into the folder its device URI names: JOB.job beside
// JOB.title, the job's name.
constexpr const char* BACKEND = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct jobfolder "Unknown" "Job folder"'; exit 0; fi
dir="${DEVICE_URI#jobfolder:}"
printf '%s' "$3" > "$dir/$1.title"
if [ -n "$6" ]; then cat "$6" > "$dir/$1.part"; else cat > "$dir/$1.part"; fi
mv "$dir/$1.part" "$dir/$1.job"
)";

// A file that is missing or cannot be opened reads as an empty string, so a log that was never
// written adds nothing to a message.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is flushed before
// a command started next reads the file.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The names go into cups-files.conf, the ids into chown; both must describe the same account.
struct RunAs {
    std::string user, group;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Only root can switch users, so an ordinary test run keeps its own account. The names are copied
// into RunAs because getpwnam and its relatives return pointers to storage that later calls may
// overwrite.
std::optional<RunAs> daemonUser(std::string& reason) {
    if (geteuid() != 0) {
        const passwd* pw = getpwuid(geteuid());
        const group* gr = getgrgid(getegid());
        if (!pw || !gr) {
            reason = "the test's own user has no name";
            return std::nullopt;
        }
        return RunAs{pw->pw_name, gr->gr_name, geteuid(), getegid()};
    }
    // cupsd refuses to run its children as root.
    const passwd* pw = getpwnam("lp");
    const group* gr = getgrnam("lp");
    if (!pw || !gr) {
        reason = "there is no user and group lp for cupsd's children";
        return std::nullopt;
    }
    return RunAs{"lp", "lp", pw->pw_uid, gr->gr_gid};
}

// The exit code of a command whose output nobody reads (-1 when it did not end in 10 s).
int quietly(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child c{spawn(argv, env, &actions)};
    posix_spawn_file_actions_destroy(&actions);
    // A command that could not be spawned also gives -1, so callers need only compare with 0.
    return c.pid < 0 ? -1 : c.waitEnd(10s).value_or(-1);
}

} // namespace

CupsDaemon::CupsDaemon() {
    if (access(CUPSD, X_OK) != 0 || !onPath("lpadmin") || !onPath("lpstat")) {
        reason_ = "cupsd, lpadmin or lpstat is not installed (cups-daemon, cups-client)";
        return;
    }
    auto as = daemonUser(reason_);
    if (!as)
        return;
    // mkdtemp replaces the XXXXXX inside the string itself, so pattern holds the real folder name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "cupsd-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        reason_ = "no temporary folder";
        return;
    }
    dir_ = pattern;
    // mkdtemp creates the folder with mode 0700. When root runs the test, the children run as lp
    // and could not get to anything below it.
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "jobs", "bin", "bin/backend"})
        fs::create_directories(dir_ / sub);
    // ServerBin points at this bin folder, so the installed helpers are linked in, while backend
    // is a real folder holding jobfolder alone. Linking backend too would clash with the folder
    // created above.
    for (const auto& entry : fs::directory_iterator(CUPS_BIN))
        if (entry.path().filename() != "backend")
            fs::create_symlink(entry.path(), dir_ / "bin" / entry.path().filename());
    fs::path backend = dir_ / "bin/backend/jobfolder";
    writeFile(backend, BACKEND);
    chmod(backend.c_str(), 0755);
    // Only the folders written at run time change owner; for an ordinary user this sets the ids
    // they already have.
    for (const char* sub : {"spool", "cache", "state", "log", "jobs"})
        if (chown((dir_ / sub).c_str(), as->uid, as->gid) != 0) {
            reason_ = "cannot hand the spool folders to " + as->user;
            return;
        }

    std::string sock = (dir_ / "cups.sock").string();
    writeFile(dir_ / "cupsd.conf", "Listen " + sock + R"(
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)");
    std::string d = dir_.string();
    // Spool, cache, state and logs all lie under dir_, apart from those of an installed cupsd;
    // only DataDir is shared with the system.
    writeFile(dir_ / "cups-files.conf",
              "User " + as->user + "\nGroup " + as->group + "\nServerRoot " + d + "\nRequestRoot " +
                  d + "/spool\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nTempDir " + d +
                  "/spool\nServerBin " + d + "/bin\nDataDir /usr/share/cups\nAccessLog " + d +
                  "/log/access_log\nErrorLog " + d + "/log/error_log\nPageLog " + d +
                  "/log/page_log\n");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string log = d + "/log/cupsd.out";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
    // The order matters: descriptor 1 must already be the log when 2 is copied from it, otherwise
    // errors would go to the test's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The -f flag keeps cupsd in the foreground, so this pid remains the daemon's and can be
    // waited for and signalled.
    daemon_.pid =
        spawn({CUPSD, "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf", "-f"}, {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (daemon_.pid < 0) {
        reason_ = "cupsd did not start";
        return;
    }
    for (auto waited = 0ms; waited < 10s; waited += 50ms) {
        if (daemon_.waitEnd(1ms)) { // waits 50 ms for it
            reason_ = "cupsd ended at once: " + readFile(log) + readFile(d + "/log/error_log");
            return;
        }
        // The socket file is checked first, so lpstat is not started before there is anything to
        // connect to.
        if (fs::exists(sock) && quietly({"lpstat", "-r"}, {"CUPS_SERVER=" + sock}) == 0) {
            socket_ = sock;
            return;
        }
    }
    reason_ = "cupsd did not answer within 10 s";
}

// The pid test matters because kill with -1 or 0 would signal many processes. The daemon is ended
// before its folder is deleted, as it may still be writing there. remove_all deletes the links in
// bin without following them, so the installed CUPS files stay, and the error code keeps it from
// throwing on a failed deletion.
CupsDaemon::~CupsDaemon() {
    if (daemon_.pid > 0) {
        kill(daemon_.pid, SIGTERM);
        daemon_.waitEnd(5s);
    }
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

bool CupsDaemon::admin(const std::vector<std::string>& argv) {
    return running() && quietly(argv, environment()) == 0;
}

bool CupsDaemon::addPrinter(const std::string& name, const std::string& media) {
    fs::path jobs = dir_ / "jobs" / name;
    fs::create_directories(jobs);
    // The backend writes here as the daemon's user, so ownership must be right before the queue
    // can take a job.
    if (auto as = daemonUser(reason_); !as || chown(jobs.c_str(), as->uid, as->gid) != 0)
        return false;
    // The backend strips the jobfolder: prefix from the URI and uses the rest as its target
    // folder. After -p, -E enables the queue and makes it accept jobs; before it, the same flag
    // would ask for encryption. The raw model passes data on unfiltered, so tests see the bytes
    // they sent.
    std::vector<std::string> argv{"lpadmin", "-p", name, "-E", "-v", "jobfolder:" + jobs.string(),
                                  "-m",      "raw"};
    if (!media.empty()) {
        argv.push_back("-o");
        argv.push_back("media-default=" + media);
    }
    return admin(argv);
}

bool CupsDaemon::setDefault(const std::string& name) {
    return admin({"lpadmin", "-d", name});
}

bool CupsDaemon::reject(const std::string& name) {
    return admin({"cupsreject", name});
}

// Only the queue goes; its folder under jobs stays, so jobs() still returns what was delivered
// earlier.
bool CupsDaemon::remove(const std::string& name) {
    return admin({"lpadmin", "-x", name});
}

// Returns the jobs in order of their number, compared as integers so that 10.job follows 9.job.
// The backend writes the title first and renames .part to .job last, so a .job file found here is
// complete. A printer without a folder gives an empty list.
std::vector<CupsDaemon::Job> CupsDaemon::jobs(const std::string& printer) const {
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_ / "jobs" / printer, ec))
        if (entry.path().extension() == ".job")
            found.emplace_back(std::atoi(entry.path().stem().c_str()), entry.path());
    std::sort(found.begin(), found.end());
    std::vector<Job> out;
    for (const auto& [id, path] : found) {
        fs::path title = path;
        title.replace_extension(".title");
        out.push_back(Job{readFile(title), readFile(path)});
    }
    return out;
}

// Returns whatever has arrived when the time is up, so the list may be shorter than count, or
// longer. The limit is rounded up to 50 ms steps: 120 ms allows three sleeps, 150 ms in all.
std::vector<CupsDaemon::Job> CupsDaemon::waitForJobs(const std::string& printer, std::size_t count,
                                                     std::chrono::milliseconds limit) {
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (jobs(printer).size() >= count)
            break;
        std::this_thread::sleep_for(50ms);
    }
    return jobs(printer);
}

// The "?" marks a failed query, which an empty string would make look like an empty queue.
std::string CupsDaemon::pending() const {
    return output({"lpstat", "-o"}, environment()).value_or("?");
}

// An empty optional means that both tools are there; a value is the reason to give for their
// absence.
std::optional<std::string> pdfToolsMissing() {
    if (!onPath("pdftotext") || !onPath("pdfinfo"))
        return "pdftotext and pdfinfo are not installed (poppler-utils)";
    return std::nullopt;
}

std::optional<PdfFacts> readPdf(const std::string& bytes) {
    std::string pattern = (fs::temp_directory_path() / "pdf-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return std::nullopt;
    // Only the unique name is needed from here on, since writeFile opens the file again by path.
    close(fd);
    writeFile(pattern, bytes);
    auto text = output({"pdftotext", "-layout", pattern, "-"}, {});
    auto info = output({"pdfinfo", pattern}, {});
    auto boxes = output({"pdftotext", "-bbox", pattern, "-"}, {});
    // Removed before the results are checked, so a failed tool leaves no file behind.
    fs::remove(pattern);
    if (!text || !info || !boxes)
        return std::nullopt;
    PdfFacts facts;
    facts.text = *text;
    // <page ...> opens each page; <word xMin="..." yMin="..." ...>text</word> each word.
    static const std::regex word(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    // The first page tag raises this to 1 before any of its words, so pages count from 1.
    int page = 0;
    for (auto it = std::sregex_iterator(boxes->begin(), boxes->end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // The page alternative of the pattern has no groups, so an unmatched first group tells a
        // page tag from a word.
        if (!m[1].matched) {
            ++page;
            continue;
        }
        // The pattern captures x before y, but PdfWord is filled with y first, hence group 2
        // before group 1.
        facts.words.push_back(PdfWord{page, std::stod(m[2]), std::stod(m[1]), m[3]});
    }
    std::istringstream lines(*info);
    for (std::string line; std::getline(lines, line);) {
        // Gives the value when the line starts with the key and a colon: for "Pages:   3" the key
        // "Pages" gives "3". The colon is part of the comparison, so a longer label with the same
        // beginning does not match. A key with nothing after it gives an empty string, not an
        // empty optional.
        auto value = [&](const char* key) -> std::optional<std::string> {
            std::string k = std::string(key) + ":";
            if (line.rfind(k, 0) != 0)
                return std::nullopt;
            std::size_t start = line.find_first_not_of(' ', k.size());
            return start == std::string::npos ? "" : line.substr(start);
        };
        if (auto v = value("Pages"))
            facts.pages = std::atoi(v->c_str());
        else if (auto t = value("Title"))
            facts.title = *t;
        else if (auto z = value("Page size"))
            facts.pageSize = *z;
    }
    return facts;
}

} // namespace desktop
