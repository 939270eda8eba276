// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program or one of the windows it is measured against, and leaves the moment
// its first frame is painted. It prints the monotonic clock at that moment, in nanoseconds, and the
// peak resident memory in kilobytes, for the start-up measure to compare.
#include "app/run_tavelo.h"
#include "floor_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>

namespace {

class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &FirstFrame::Leave, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    static void Leave()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

void Watch(QWidget& window)
{
    window.installEventFilter(new FirstFrame(&window));
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const kinds[] = {"tavelo", "empty", "label", "stock"};
    const auto chosen = [&](const char* kind) {
        return std::strcmp(argv[1], kind) == 0;
    };
    if (argc != 2 || std::none_of(std::begin(kinds), std::end(kinds), chosen)) {
        std::fputs("usage: tavelo_first_frame tavelo|empty|label|stock\n", stderr);
        return 2;
    }
    if (chosen("tavelo"))
        return RunTavelo(1, argv, {}, Watch);

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    std::unique_ptr<QWidget> window;
    if (chosen("label")) {
        window = MakeOneLabelWindow();
    } else if (chosen("stock")) {
        window = MakeStockWindow();
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(738, 565);
    }
    Watch(*window);
    window->show();
    return QApplication::exec();
}
