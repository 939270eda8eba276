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

// Sends the window back to its size whenever the compositor has given it another.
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
        if (watched == &window_ &&
            (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize))
            // After the compositor's configure has been answered, not inside it.
            QMetaObject::invokeMethod(this, &SizeKeeper::restore, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void restore()
    {
        constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;
        const Qt::WindowStates states = window_.windowState();
        if (states & Stretched)
            window_.setWindowState(states & ~Stretched);
        else if (!(states & Qt::WindowMinimized) && window_.size() != size_)
            window_.resize(size_);
    }

    QWidget& window_;
    const QSize size_;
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
