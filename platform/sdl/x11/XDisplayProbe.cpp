#include "platform/sdl/XDisplayProbe.h"

#include <X11/Xlib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Connects as Xlib does and closes again; the system's reason, empty on success.
std::string connectProblem(const sockaddr* address, socklen_t length) {
    const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    const bool connected = ::connect(fd, address, length) == 0;
    const int error = errno;
    ::close(fd);
    return connected ? std::string() : std::strerror(error);
}

std::string localProblem(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    // Linux servers listen under the same name in the abstract namespace
    // too, which Xlib tries first; elsewhere that name is only a failed try.
    sockaddr_un abstract = address;
    abstract.sun_path[0] = '\0';
    std::memcpy(abstract.sun_path + 1, path.c_str(), path.size());
    if (connectProblem(reinterpret_cast<const sockaddr*>(&abstract), length - 1).empty()) return {};
    const std::string why = connectProblem(reinterpret_cast<const sockaddr*>(&address), length);
    return why.empty() ? why : path + ": " + why;
}

std::string tcpProblem(const std::string& host, const std::string& number) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(6000 + std::stoi(number));
    if (const int error = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); error != 0)
        return host + ": " + ::gai_strerror(error);
    std::string why;
    for (addrinfo* at = found; at; at = at->ai_next) {
        why = connectProblem(at->ai_addr, at->ai_addrlen);
        if (why.empty()) break;
    }
    ::freeaddrinfo(found);
    return why.empty() ? why : host + " port " + port + ": " + why;
}

}  // namespace

std::string xDisplayProblem(const std::string& displayName) {
    // [host]:number[.screen], the host "unix" or none for this machine.
    const std::size_t colon = displayName.rfind(':');
    const std::string number =
        colon == std::string::npos ? "" : displayName.substr(colon + 1, displayName.find('.', colon) - colon - 1);
    if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
        return "not a display name X knows (it takes [HOST]:NUMBER[.SCREEN])";
    const std::string host = displayName.substr(0, colon);
    const std::string socketProblem =
        host.empty() || host == "unix" ? localProblem(number) : tcpProblem(host, number);
    if (!socketProblem.empty()) return socketProblem;
    // Something listens: X itself has the last word (Xlib prints a server's
    // own refusal, such as missing authorisation, as it gets it).
    if (Display* display = XOpenDisplay(displayName.c_str())) {
        XCloseDisplay(display);
        return "it opens on a second try; the first connection failed";
    }
    return "the X server there refused the connection";
}

}  // namespace platform
