// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace Wayland {

// Connects to the compositor's Unix socket and closes it at once, so a socket file that nobody
// listens on any more gives false.
bool DisplayOpens(const QByteArray& name)
{
    QByteArray path = name;
    // A relative name lies in the runtime directory: "wayland-0" under /run/user/1000 becomes
    // /run/user/1000/wayland-0.
    if (!name.startsWith('/')) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0')
            return false;
        path = QByteArray(runtime) + '/' + name;
    }
    sockaddr_un address{};
    // An equal length is refused too: the copy below brings no terminating zero, so the zeroed
    // array must keep one byte for it.
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool opens =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return opens;
}

} // namespace Wayland
