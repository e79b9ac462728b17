// Apart from the host: Xlib's header defines names (None, Bool, Status) that the platform's
// own headers use.
#include "display_connection.h"

#include <SDL_syswm.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace platform {

int displayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

bool localDisplayListens(const std::string& display) {
    std::string_view name = display;
    if (name.starts_with("unix:"))
        name.remove_prefix(4);
    if (!name.starts_with(':'))
        return false;
    const std::string_view number = name.substr(1, name.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const std::string path = "/tmp/.X11-unix/X" + std::string(number);
    // The abstract name first, as Xlib tries it; then the file.
    for (const std::size_t skip : {std::size_t{1}, std::size_t{0}}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (skip + path.size() >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path + skip, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + skip + path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool listens =
            fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        if (fd >= 0)
            close(fd);
        if (listens)
            return true;
    }
    return false;
}

} // namespace platform
