// Saved bar layouts read back through their check: the layouts a window writes are taken again,
// and a layout with any one byte changed is either taken or refused with the place of the fault,
// never handed to Qt in a shape that crashes it (a dock area number out of range did, at every start).
#include "platform/WindowLayout.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int layoutVersion = 1;

class WindowLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QLabel(QStringLiteral("page")));
        for (const char *name : {"tbStandard", "tbFormat"}) {
            QToolBar *bar = window->addToolBar(QLatin1String(name));
            bar->setObjectName(QLatin1String(name));
            bar->addAction(QStringLiteral("item"));
            bars.append(bar);
        }
        dock = new QDockWidget(QStringLiteral("Resources"), window.get());
        dock->setObjectName(QStringLiteral("pnlBrowserHost"));
        dock->setWidget(new QLabel(QStringLiteral("panel")));
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        window->resize(640, 480);
        window->show();
        layOut();
    }

    void layOut()
    {
        QCoreApplication::processEvents();
        window->layout()->activate();
    }

    std::unique_ptr<QMainWindow> window;
    QList<QToolBar *> bars;
    QDockWidget *dock = nullptr;
};

} // namespace

TEST_F(WindowLayoutTest, TheLayoutsAWindowWritesAreTakenBack)
{
    QList<std::pair<const char *, QByteArray>> layouts{{"as made", window->saveState(layoutVersion)}};
    window->addToolBar(Qt::LeftToolBarArea, bars[1]);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    layOut();
    layouts.append({"moved", window->saveState(layoutVersion)});
    dock->setFloating(true);
    bars[0]->hide();
    layOut();
    layouts.append({"floating and hidden", window->saveState(layoutVersion)});
    for (const auto &[name, layout] : layouts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WindowLayout::Problem(layout, layoutVersion).toStdString(), "");
        QString reason;
        EXPECT_TRUE(WindowLayout::Restore(*window, layout, layoutVersion, &reason)) << reason.toStdString();
        layOut();
    }
    // The last one applied: the dock widget floats again, the first bar is hidden.
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(bars[0]->isHidden());
}

TEST_F(WindowLayoutTest, ALayoutWithAnyByteChangedIsTakenOrRefusedWithoutHarm)
{
    const QByteArray own = window->saveState(layoutVersion);
    int refused = 0;
    for (qsizetype at = 0; at < own.size(); ++at) {
        for (const char value : {char(0x00), char(0x7f), char(0xff)}) {
            if (own[at] == value)
                continue;
            SCOPED_TRACE(QStringLiteral("byte %1 set to %2").arg(at).arg(quint8(value)).toStdString());
            QByteArray damaged = own;
            damaged[at] = value;
            const QByteArray before = window->saveState(layoutVersion);
            QString reason;
            if (WindowLayout::Restore(*window, damaged, layoutVersion, &reason)) {
                layOut();
                EXPECT_EQ(WindowLayout::Problem(window->saveState(layoutVersion), layoutVersion).toStdString(), "");
                window->restoreState(own, layoutVersion);
                layOut();
            } else {
                ++refused;
                EXPECT_FALSE(reason.isEmpty());
                EXPECT_EQ(window->saveState(layoutVersion), before) << reason.toStdString();
            }
        }
    }
    EXPECT_GT(refused, 0);

    // The change that crashed: the first dock area's number, bytes 13 to 16.
    QByteArray dockArea = own;
    dockArea[14] = char(0xff);
    EXPECT_EQ(WindowLayout::Problem(dockArea, layoutVersion).toStdString(), "A dock area 16711680 out of range at byte 13.");
    // Cut short, and stamped with another version.
    EXPECT_EQ(WindowLayout::Problem(own.left(own.size() - 3), layoutVersion).toStdString(),
              QStringLiteral("The layout ends early at byte %1.").arg(own.size() - 4).toStdString());
    EXPECT_EQ(WindowLayout::Problem(own, layoutVersion + 1).toStdString(), "It is a layout of version 1, not 2.");
    EXPECT_EQ(WindowLayout::Problem(QByteArray("[General]\r\n"), layoutVersion).toStdString(),
              "It does not begin as a window layout does.");
}
