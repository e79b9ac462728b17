/*
 * Puts a listening socket in front of a local X display and passes bytes between its clients and
 * the real server. The constructor binds the socket and starts a thread that runs relay, which
 * closes the first client it accepts and connects each later one to the real display. One poll
 * loop serves all connections, so they need no locking. The destructor stops that loop through a
 * pipe and joins the thread.
 */
#include "dropping_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace desktop {

namespace {

// The abstract socket of display number n, as Xlib tries it first.
std::pair<sockaddr_un, socklen_t> abstractAddress(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero byte left at the start of sun_path marks an abstract name. Such a name has no
    // terminator, so the length must be exact: number "600" gives 19 characters, plus one for the
    // zero byte.
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    return {address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())};
}

int connectTo(const std::string& number) {
    const auto [address, length] = abstractAddress(number);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Copies what one side has to the other; false once either is closed.
bool pass(int from, int to) {
    char buffer[65536];
    const ssize_t n = read(from, buffer, sizeof buffer);
    // A write may take only part of the buffer, so the rest is sent in further rounds.
    for (ssize_t at = 0; n > 0 && at < n;) {
        const ssize_t sent = write(to, buffer + at, static_cast<std::size_t>(n - at));
        if (sent <= 0)
            return false;
        at += sent;
    }
    return n > 0;
}

} // namespace

DroppingDisplay::DroppingDisplay(const std::string& real) : real_(real.substr(1)) {
    if (pipe2(stop_, O_CLOEXEC) != 0)
        return;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The first free number from 600 on: a display bound already is somebody else's.
    for (int n = 600; listener >= 0 && n < 700 && !name_; ++n) {
        const auto [address, length] = abstractAddress(std::to_string(n));
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
            listen(listener, 16) == 0)
            name_ = ":" + std::to_string(n);
    }
    if (!name_) {
        if (listener >= 0)
            close(listener);
        return;
    }
    // Clients can connect as soon as the constructor returns, because the socket listens already.
    // From here on relay owns the listener and closes it.
    thread_ = std::thread([this, listener] { relay(listener); });
}

DroppingDisplay::~DroppingDisplay() {
    // The closed end of the pipe wakes the relay, which then ends.
    if (stop_[1] >= 0)
        close(stop_[1]);
    // The relay polls stop_[0], so that end is closed only after the thread has ended.
    if (thread_.joinable())
        thread_.join();
    if (stop_[0] >= 0)
        close(stop_[0]);
}

void DroppingDisplay::relay(int listener) {
    std::vector<std::pair<int, int>> pairs; // client, real display
    bool dropped = false;
    for (;;) {
        // Rebuilt each round in a fixed layout: the pair at index i sits at 2 + 2i and 3 + 2i, so
        // pair 1 uses entries 4 and 5.
        std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto& [client, server] : pairs) {
            fds.push_back({client, POLLIN, 0});
            fds.push_back({server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR)
            continue;
        // Any event counts, since closing the write end reports a hangup rather than data.
        if (fds[0].revents != 0)
            break;
        std::vector<std::pair<int, int>> open;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto [client, server] = pairs[i];
            const short fromClient = fds[2 + 2 * i].revents, fromServer = fds[3 + 2 * i].revents;
            const bool alive =
                (!fromClient || pass(client, server)) && (!fromServer || pass(server, client));
            if (alive) {
                open.emplace_back(client, server);
            } else {
                close(client);
                close(server);
            }
        }
        pairs = std::move(open);
        if (fds[1].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            // The first accepted client finds dropped false, gets no server and is closed below.
            // Later ones are closed only when the real display cannot be reached.
            const int server = dropped && client >= 0 ? connectTo(real_) : -1;
            if (server < 0) {
                if (client >= 0)
                    close(client);
            } else {
                pairs.emplace_back(client, server);
            }
            dropped = dropped || client >= 0;
        }
    }
    for (const auto& [client, server] : pairs) {
        close(client);
        close(server);
    }
    close(listener);
}

} // namespace desktop
