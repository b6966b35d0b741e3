#include "core/display_check.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a display on another host may take to accept a connection.
constexpr int kAnswerMilliseconds = 3000;

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Whether a local socket accepts a connection; `abstract` for a name in
// Linux's abstract namespace (where X servers listen as well).
bool UnixSocketAnswers(const std::string& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset + 1 > sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name is counted exactly; a path ends with its zero byte.
    const std::size_t used = offset + path.size() + (abstract ? 0 : 1);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + used);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return answers;
}

// Whether `host` accepts a connection on `port` within kAnswerMilliseconds.
bool TcpAnswers(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool answers = false;
    for (const addrinfo* a = found; a && !answers; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            answers = true;
        } else if (errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            answers = ::poll(&waiting, 1, kAnswerMilliseconds) == 1 &&
                      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return answers;
}

// An X display, "[protocol/][host]:number[.screen]": a local one listens on
// /tmp/.X11-unix/X<number>, one on another host on TCP port 6000 + number.
bool XDisplayAnswers(const std::string& display)
{
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    if (display[0] == '/')
        return UnixSocketAnswers(display.substr(0, colon), false) || UnixSocketAnswers(display, false);
    std::string host = display.substr(0, colon);
    std::string protocol;
    if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const std::string rest = display.substr(colon + 1);
    const std::string number = rest.substr(0, rest.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 5)
        return false;
    if (host.empty() || host == "unix" || protocol == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        return UnixSocketAnswers(socket, true) || UnixSocketAnswers(socket, false);
    }
    return TcpAnswers(host, 6000 + std::stoi(number));
}

// A Wayland display: a socket named by its path, or by its name in the
// user's runtime folder.
bool WaylandDisplayAnswers(const std::string& display)
{
    if (display[0] == '/')
        return UnixSocketAnswers(display, false);
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    return !runtime.empty() && UnixSocketAnswers(runtime + "/" + display, false);
}

}  // namespace

std::string DisplayProblem()
{
    // A platform named for Qt that draws without a display server (the
    // offscreen one of tests, a VNC server of its own) needs nothing here.
    const std::string platform = Variable("QT_QPA_PLATFORM");
    const bool wantsX = platform.empty() || platform.find("xcb") != std::string::npos;
    const bool wantsWayland = platform.empty() || platform.find("wayland") != std::string::npos;
    if (!wantsX && !wantsWayland)
        return {};
    const std::string x = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    if (wantsWayland && !wayland.empty() && WaylandDisplayAnswers(wayland))
        return {};
    if (wantsX && !x.empty() && XDisplayAnswers(x))
        return {};
    if (wantsX && !x.empty())
        return "the display " + x + " does not answer";
    if (wantsWayland && !wayland.empty())
        return "the Wayland display " + wayland + " does not answer";
    return "DISPLAY is not set";
}
