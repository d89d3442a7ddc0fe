#pragma once
// A real main window, offscreen, over the program's data files and a private user folder.
#include "documents/DocumentFileDialogs.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "platform/AppPaths.h"
#include "platform/StartupGlobals.h"
#include "shell/MainWindow.h"
#include "shell/bars/CommandBars.h"
#include "support/PromptRecorder.h"
#include "support/ScopedGlobals.h"
#include "support/TempTree.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The pop-up menu a right-click opens, once it shows; null when none shows within the time.
inline QMenu *ShownPopupMenu(int milliseconds = 10000)
{
    QMenu *menu = nullptr;
    QTest::qWaitFor(
        [&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        },
        milliseconds);
    return menu && menu->isVisible() ? menu : nullptr;
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Globals().ProgramFolder = QStringLiteral(VELVOR_BIN_DIR "/");
        Globals().UserFolder = home.path() + QLatin1Char('/');
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    }

    // Start-up and the window; brisk.ini may be written before.
    void openWindow(const QStringList &arguments = {})
    {
        // A settings object of an earlier test would keep its own INI file.
        delete Settings;
        Settings = nullptr;
        RunEditorStartup();
        // The Tip of the Day waits modally at the first start; tests of other things go without it.
        if (!tipAtStart && Settings)
            Settings->ShowTipOfTheDay = false;
        window = std::make_unique<TfrmVHEditor>(arguments);
        window->show();
        // The first show runs the first activation from the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The window, switching between the code and visual views without the questions the switch can
    // ask (the alert, saving first, the lower-case conversion).
    void openWindowForViewSwitches()
    {
        openWindow();
        Settings->SwitchAlertDontShow = true;
        Settings->SwitchSave = false;
        Settings->ConvertToLConSwitch = false;
    }

    void TearDown() override
    {
        window.reset();
        SetFileDialogHandler({});
    }

    QAction *item(const char *name) const { return window->Bars()->Action(QLatin1String(name)); }

    // Clicks the way a user does: the menu of the menu bar, each submenu of Path in turn, then the
    // item last named, each where it is shown. A dialog the item opens runs inside the last click.
    void clickMenuPath(std::initializer_list<const char *> path)
    {
        QApplication::setActiveWindow(window.get());
        QWidget *shownIn = window->menuBar();
        const auto clickAt = [this, &shownIn](QAction *entry, const char *name) {
            const QRect place = shownIn == window->menuBar()
                                    ? window->menuBar()->actionGeometry(entry)
                                    : static_cast<QMenu *>(shownIn)->actionGeometry(entry);
            ASSERT_FALSE(place.isEmpty()) << name << " is not shown";
            QTest::mouseClick(shownIn, Qt::LeftButton, {}, place.center());
        };
        for (const char *name : path) {
            QMenu *submenu = window->Bars()->Menu(QLatin1String(name));
            QAction *entry = submenu ? submenu->menuAction() : item(name);
            ASSERT_TRUE(entry) << name;
            clickAt(entry, name);
            if (!submenu)
                return;
            ASSERT_TRUE(QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 5000)) << name << " did not open";
            shownIn = submenu;
        }
    }
    bool enabled(const char *name) const { return item(name)->isEnabled(); }

    // Whether openWindow leaves the start-up tip to the settings.
    bool tipAtStart = false;
    // The program-wide values come back as they were when the test ends.
    ScopedGlobals globals;
    TempTree home;
    PromptRecorder prompts{PromptButton::No};
    std::unique_ptr<TfrmVHEditor> window;
};
