// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/size_keeper.h"

#include "gui_printers.h"

#include <QApplication>
#include <QMetaObject>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QSize Fixed(400, 300);
const QSize Stretched(1280, 1000);
const QSize Foreign(500, 350);

// The order a Wayland compositor takes: Qt changes the state at once when asked, the compositor
// configures the new state and its size later. Each step is played here by hand, the window's
// state told to Qt without asking the platform, as a configure does.
class SizeKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(Fixed);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        new SizeKeeper(window_, Fixed);
    }

    void Settle() { QCoreApplication::processEvents(); }

    QWidget window_;
};

TEST_F(SizeKeeperTest, AForeignSizeInTheNormalStateIsUndone)
{
    window_.resize(Foreign);
    Settle();
    EXPECT_EQ(window_.size(), Fixed);
}

// A tiling window manager, played by a filter, gives its own size back to every resize to the
// fixed one: the keeper answers three times, then leaves the window as the manager has it.
class TilingManager : public QObject {
public:
    explicit TilingManager(QWidget& window)
        : window_(window)
    {
        window.installEventFilter(this);
    }

    int fixedSizes = 0; // how often the window had its fixed size back

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && window_.size() == Fixed) {
            ++fixedSizes;
            QMetaObject::invokeMethod(
                &window_, [this] { window_.resize(Foreign); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
};

TEST_F(SizeKeeperTest, AnsweringATilingManagerEnds)
{
    TilingManager manager(window_);
    window_.resize(Foreign);
    QTest::qWait(300);
    EXPECT_EQ(manager.fixedSizes, 3);
    EXPECT_EQ(window_.size(), Foreign);
    window_.removeEventFilter(&manager);
}

TEST_F(SizeKeeperTest, LeavingAStretchedStateKeepsEachConfiguredSizeUntilTheNormalOneComes)
{
    // The compositor maximises the window: its state, then the size that goes with it.
    window_.overrideWindowState(Qt::WindowMaximized);
    window_.resize(Stretched);
    Settle(); // the keeper asks to go back: Qt's state is normal at once
    ASSERT_EQ(window_.windowState() & Qt::WindowMaximized, Qt::WindowStates());
    // A configure sent before the compositor had the request, at the maximised size: the surface
    // must have that size, or the compositor ends the connection.
    window_.resize(Stretched - QSize(0, 20));
    Settle();
    EXPECT_EQ(window_.size(), Stretched - QSize(0, 20));
    // The normal configure at last; from then on a foreign size is undone again.
    window_.resize(Fixed);
    Settle();
    window_.resize(Foreign);
    Settle();
    EXPECT_EQ(window_.size(), Fixed);
}

} // namespace
