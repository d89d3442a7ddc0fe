/*
 * Sets up each editor-window test on fresh default settings with the start-up wizard off, and puts
 * the process-wide settings back afterwards. NewWindow replaces the window's open, save and
 * browser prompts with lambdas that take names from openAnswers and saveAnswers in order and count
 * every request, so a test queues its answers before the command that asks. WritePicture puts real
 * PNGs on disk for the window to open, and ClickMenuItem drives a menu with real mouse clicks on a
 * shown window.
 */
#include "AreawrightWindowFixture.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

void AreawrightWindowTest::SetUp()
{
    UserFolderTest::SetUp();
    savedSettings = AreaSettings();
    AreaSettings() = TAreawrightSettings();
    // Off so that showing a window does not open the wizard as a modal dialog; the wizard test
    // turns it back on.
    AreaSettings().ShowWizardOnStart = false;
}

void AreawrightWindowTest::TearDown()
{
    AreaSettings() = savedSettings;
}

QString AreawrightWindowTest::WritePicture(const QString &relative, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Writing an empty file first gives the full path and the folders for it, since QImage::save
    // creates no folders.
    const QString path = tree.write(relative, {});
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

std::unique_ptr<TfrmAreawrightMain> AreawrightWindowTest::NewWindow()
{
    auto window = std::make_unique<TfrmAreawrightMain>();
    AreawrightFileDialogs &dialogs = window->FileDialogs();
    dialogs.askOpenFileName = [this](QString &FileName, const char *) {
        // Counted before the answer is taken, so a cancelled dialog still counts as asked.
        ++openAsked;
        const QString answer = openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        // An exhausted queue or an empty entry both act as Cancel.
        if (answer.isEmpty())
            return false;
        FileName = answer;
        return true;
    };
    dialogs.askMapSaveFileName = [this](QString &FileName, const QString &) {
        ++saveAsked;
        const QString answer = saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        if (answer.isEmpty())
            return false;
        FileName = answer;
        return true;
    };
    // Always returns no browser, as if the user chose none.
    dialogs.askBrowser = [] { return QString(); };
    return window;
}

void AreawrightWindowTest::ClickMenuItem(TfrmAreawrightMain &window, const QString &menuTitle, int tag)
{
    auto *bar = window.findChild<QMenuBar *>();
    // An ASSERT here ends only this helper; the calling test carries on.
    ASSERT_NE(bar, nullptr);
    QAction *menuItem = nullptr;
    for (QAction *candidate : bar->actions())
        if (candidate->text() == menuTitle)
            menuItem = candidate;
    ASSERT_NE(menuItem, nullptr) << menuTitle.toStdString();
    QMenu *menu = menuItem->menu();
    QAction *item = window.Action(tag);
    // Membership is checked first so a tag from another menu fails here instead of clicking
    // whatever lies at that spot.
    ASSERT_TRUE(menu->actions().contains(item)) << tag << " is not in " << menuTitle.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menuItem).center());
    // The menu opens through the event loop, so the item is clicked only once it is visible.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000)) << menuTitle.toStdString();
    ASSERT_TRUE(item->isEnabled()) << tag << " is disabled";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
}
