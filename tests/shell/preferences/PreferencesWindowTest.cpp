// The main window around the Preferences dialog: the editor tabs follow the options after it closes.
#include "shell/MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "common/IniUnit.h"
#include "shell/preferences/PreferencesForm.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

TEST_F(MainWindowTest, TheEditorTabsFollowThePreferencesAfterOk)
{
    // An open window with a new blank document, so the editor has its Visual, Code and Preview
    // tabs.
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(window->pcEditor->isTabVisible(WorkspaceHost::VisualPage));
    // The Preview page is current, so hiding it must move the editor to another page.
    window->pcEditor->setCurrentIndex(WorkspaceHost::PreviewPage);
    // The queued handler runs once the dialog is modal: coder mode, visual tab and preview hidden,
    // then OK.
    WhenModal<TfrmPreferences>([](TfrmPreferences &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("optModeCoder"))->setChecked(true);
        dialog.findChild<QCheckBox *>(QStringLiteral("chkHideVisualTab"))->setChecked(true);
        dialog.findChild<QCheckBox *>(QStringLiteral("chkHidePreview"))->setChecked(true);
        dialog.okClicked();
    });
    // The command shows the dialog; the handler above closes it with OK before this returns.
    window->RunCommand(Cmd::Preferences);
    EXPECT_FALSE(window->pcEditor->isTabVisible(WorkspaceHost::VisualPage));
    EXPECT_FALSE(window->pcEditor->isTabVisible(WorkspaceHost::PreviewPage));
    // With Visual and Preview hidden, the editor moves to the Code page.
    EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage) << "the hidden Preview page is left";
    // Coder mode is stored as RememberDocMode 1 in the ini file the window uses.
    EXPECT_EQ(
        Ini_Unit::IniReadInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("RememberDocMode"), 0),
        1);

    // Document Display Properties opens the same dialog on its Highlighting page.
    QString shownPage;
    // The page shown is recorded, and the dialog is rejected so nothing is written.
    WhenModal<TfrmPreferences>([&shownPage](TfrmPreferences &dialog) {
        shownPage = dialog.pcPreferences->currentWidget()->objectName();
        dialog.reject();
    });
    window->RunCommand(Cmd::DocDisplayProps);
    EXPECT_EQ(shownPage, QStringLiteral("tsHighlighting2"));
    // Neither opening of the dialog produced a prompt.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// Tools > Preferences: a working folder typed that does not exist is refused with a warning, and
// the dialog stays on the Directories page; one that exists is taken.
TEST_F(MainWindowTest, PreferencesRefuseAWorkingFolderThatIsNotThere)
{
    openWindow();
    // The folder before the dialog, to check that a refused OK takes nothing.
    const QString before = Globals().WorkingFolder;
    // A path in the home folder that is never created.
    const QString missing = home.path(QStringLiteral("no such folder"));
    const QString existing = home.makeDir(QStringLiteral("sites"));
    QStringList pages;
    bool stayedOpen = false;
    // One handler presses OK twice: first with the missing folder, which must leave the dialog
    // open, then with an existing one, which closes it.
    WhenModal<TfrmPreferences>([&](TfrmPreferences &dialog) {
        auto *working = dialog.findChild<QLineEdit *>(QStringLiteral("txtDirStartup"));
        // The dialog is on its first page here, yet after the refusal it must be on tsDirs, so the
        // dialog moves itself to the page with the bad field.
        dialog.pcPreferences->setCurrentIndex(0);
        working->setText(missing);
        dialog.okButton()->click();
        stayedOpen = dialog.isVisible();
        pages << dialog.pcPreferences->currentWidget()->objectName();
        EXPECT_EQ(Globals().WorkingFolder, before) << "nothing is taken while the dialog stays";
        working->setText(existing);
        dialog.okButton()->click();
    });
    // Opens the dialog through the Tools menu, as a user would.
    clickMenuPath({"mnuTools", "miPreferences"});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(pages, QStringList{QStringLiteral("tsDirs")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The working folder does not exist:\n\n") + missing
                                           + QStringLiteral("\n\nChoose a folder that exists.")});
    // Compared after cleanPath, so a trailing separator on either side makes no difference.
    EXPECT_EQ(QDir::cleanPath(Globals().WorkingFolder), QDir::cleanPath(existing));
}
