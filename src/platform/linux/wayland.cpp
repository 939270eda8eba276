#include "wayland.h"

#include <QEvent>
#include <QMetaObject>
#include <QSize>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace Wayland {

namespace {

// Sends the window back to its state and size whenever the compositor has given it others.
// Qt changes a window's state at once when asked, long before the compositor agrees; until the
// compositor has configured the normal state again, the surface must keep the size it was
// configured with, so nothing is resized meanwhile.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QWidget& window, QSize size)
        : QObject(&window)
        , window_(window)
        , size_(size)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::WindowStateChange && (window_.windowState() & Stretched)) {
            leaving_ = true;
            // After the compositor's configure has been answered, not inside it.
            QMetaObject::invokeMethod(
                &window_, [this] { window_.setWindowState(window_.windowState() & ~Stretched); },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize) {
            if (leaving_)
                leaving_ = window_.size() != size_; // the compositor's normal size is back
            else if (!(window_.windowState() & (Stretched | Qt::WindowMinimized)))
                QMetaObject::invokeMethod(
                    &window_, [this] { window_.resize(size_); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;

    QWidget& window_;
    const QSize size_;
    bool leaving_ = false; // a maximised or full-screen state has not been left yet
};

} // namespace

bool DisplayOpens(const QByteArray& name)
{
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0')
            return false;
        path = QByteArray(runtime) + '/' + name;
    }
    sockaddr_un address{};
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

void HoldFixedSize(QWidget& window, QSize size)
{
    window.setMinimumSize(size);
    window.resize(size);
    window.installEventFilter(new SizeKeeper(window, size));
}

} // namespace Wayland
