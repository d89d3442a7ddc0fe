// The Server Configuration dialog, driven offscreen through its controls, with the real store.
#include "publishing/profiles/ServerConfigForm.h"

#include "LoginLineBreaks.h"
#include "ProfileStoreFixture.h"
#include "platform/RegistryStore.h"
#include "publishing/profiles/ServerProfiles.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture for the dialog tests. ProfileStoreTest gives each test its own user folder and ini path,
// and this SetUp then writes two profiles into the store, so every dialog opens on the same list.
class ServerConfigFormTest : public ProfileStoreTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first so that the user folder and IniPath exist before anything
        // is saved. "Home Site" carries every field and two folders for the edit tests, while
        // "Backup" has only a name. Sorted, they list as "Backup", "Home Site".
        ProfileStoreTest::SetUp();
        ServerProfile site;
        site.name = QStringLiteral("Home Site");
        site.username = QStringLiteral("me");
        site.password = QStringLiteral("pw");
        site.host = QStringLiteral("ftp.example.com");
        site.port = QStringLiteral("2121");
        site.passive = true;
        site.folders = {QStringLiteral("pub/web"), QStringLiteral("pub/images")};
        QString error;
        // On failure SaveServerProfile fills error, and the message is streamed with it. A fatal
        // failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(ServerProfiles::SaveServerProfile(site, {}, &error)) << error.toStdString();
        ServerProfile backup;
        backup.name = QStringLiteral("Backup");
        ASSERT_TRUE(ServerProfiles::SaveServerProfile(backup, {}, &error)) << error.toStdString();
    }

    // Row texts of the list from top to bottom, so that a whole list can be compared in one
    // expectation, order included.
    static QStringList captions(const QListWidget *list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result << list->item(row)->text();
        return result;
    }

    // Exactly one exact match is required. Making it the current item selects it, and selection is
    // what enables Edit and Delete. The ASSERT only leaves this helper, so the calling test goes
    // on after a failed lookup.
    static void select(TfrmSeverConfig &dialog, const QString &name)
    {
        const QList<QListWidgetItem *> found = dialog.lvProfiles->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        dialog.lvProfiles->setCurrentItem(found.first());
    }

    // The state that every finished or abandoned Add or Edit must return to: edit panel hidden,
    // Close shown, and the Cool and No Way buttons hidden.
    static void expectBrowsing(const TfrmSeverConfig &dialog)
    {
        EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Browsing);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Configuration "));
        EXPECT_FALSE(dialog.pnlProfiles->isVisible());
        EXPECT_TRUE(dialog.btnClose->isVisible());
        EXPECT_FALSE(dialog.btnApply->isVisible());
        EXPECT_FALSE(dialog.btnCancelAdd->isVisible());
    }

    // Records each prompt the dialog raises instead of showing it. It answers Yes unless another
    // answer is queued, so Delete's confirmation goes through by default.
    PromptRecorder prompts{PromptButton::Yes};
};

} // namespace

// Nothing is selected on opening, so Edit and Delete start disabled and then follow the selection.
TEST_F(ServerConfigFormTest, StartsBrowsingTheStoredProfiles)
{
    TfrmSeverConfig dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Configuration"));
    EXPECT_EQ(dialog.helpTopic(), QStringLiteral("uploading.html"));
    EXPECT_EQ(captions(dialog.lvProfiles), QStringList({"Backup", "Home Site"}));
    EXPECT_TRUE(dialog.pnlProfileSelect->isVisible());
    EXPECT_FALSE(dialog.pnlProfiles->isVisible());
    EXPECT_FALSE(dialog.btnApply->isVisible());
    EXPECT_FALSE(dialog.btnApply->isEnabled());
    EXPECT_FALSE(dialog.btnCancelAdd->isVisible());
    EXPECT_FALSE(dialog.btnDelete->isEnabled());
    EXPECT_FALSE(dialog.btnEdit->isEnabled());
    EXPECT_EQ(dialog.btnApply->text(), QStringLiteral("Cool"));
    EXPECT_EQ(dialog.btnCancelAdd->text(), QStringLiteral("No Way!"));

    select(dialog, "Backup");
    EXPECT_TRUE(dialog.btnDelete->isEnabled());
    EXPECT_TRUE(dialog.btnEdit->isEnabled());
    // Clearing the selection disables Edit again, so the buttons track the selection in both
    // directions.
    dialog.lvProfiles->clearSelection();
    EXPECT_FALSE(dialog.btnEdit->isEnabled());
}

TEST_F(ServerConfigFormTest, AddingWritesANewProfile)
{
    TfrmSeverConfig dialog;
    dialog.show();
    // Add shows the edit panel with blank fields. Cool stays disabled until the name box holds
    // text, and the port box starts at "21".
    dialog.btnAdd->click();
    EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Adding);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Configuration - Add"));
    EXPECT_TRUE(dialog.pnlProfiles->isVisible());
    EXPECT_FALSE(dialog.btnClose->isVisible());
    EXPECT_TRUE(dialog.btnCancelAdd->isVisible());
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("21"));
    EXPECT_FALSE(dialog.btnApply->isEnabled());
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);

    // Characters a key name cannot hold are dropped as they are typed or pasted.
    QTest::keyClicks(dialog.txtProfileName, QStringLiteral("New: Site?<1>"));
    // insert() puts text in as a paste would, without key events, so the filter has to act on
    // every change of the text. Traced: "New: Site?<1>" loses ':' and '?' and becomes "New
    // Site<1>". From the insert, '\\', '|' and '"' are dropped, leaving "x". '<' and '>' are kept.
    dialog.txtProfileName->insert(QStringLiteral("\\|\"x"));
    EXPECT_EQ(dialog.txtProfileName->text(), QStringLiteral("New Site<1>x"));
    EXPECT_TRUE(dialog.btnApply->isEnabled());
    QTest::keyClicks(dialog.txtUserName, QStringLiteral("webmaster"));
    QTest::keyClicks(dialog.txtPassword, QStringLiteral("s3cret"));
    QTest::keyClicks(dialog.txtHostName, QStringLiteral("127.0.0.1"));
    dialog.txtPort->setText(QStringLiteral("2100"));
    dialog.chkPassive->setChecked(false);

    // Add folder is enabled only once the box holds more than blanks. Typing "  " leaves it off,
    // and "  site " turns it on.
    EXPECT_FALSE(dialog.btnAddDir->isEnabled());
    QTest::keyClicks(dialog.txtAddDir, QStringLiteral("  "));
    EXPECT_FALSE(dialog.btnAddDir->isEnabled());
    QTest::keyClicks(dialog.txtAddDir, QStringLiteral("site "));
    ASSERT_TRUE(dialog.btnAddDir->isEnabled());
    dialog.btnAddDir->click();
    // Added as typed, and the box keeps its text.
    EXPECT_EQ(dialog.txtAddDir->text(), QStringLiteral("  site "));

    // Cool saves and returns to browsing without raising a prompt. The list is reloaded, the new
    // name sorts last, and it becomes the selected row.
    dialog.btnApply->click();

    expectBrowsing(dialog);
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_EQ(captions(dialog.lvProfiles), QStringList({"Backup", "Home Site", "New Site<1>x"}));
    ASSERT_EQ(dialog.lvProfiles->selectedItems().size(), 1);
    EXPECT_EQ(dialog.lvProfiles->selectedItems().first()->text(), QStringLiteral("New Site<1>x"));
    // Reading back through ServerProfiles checks what reached the store, not just what the dialog
    // shows.
    const ServerProfile saved = ServerProfiles::LoadServerProfile("New Site<1>x");
    EXPECT_EQ(saved.username, QStringLiteral("webmaster"));
    EXPECT_EQ(saved.password, QStringLiteral("s3cret"));
    EXPECT_EQ(saved.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(saved.port, QStringLiteral("2100"));
    EXPECT_FALSE(saved.passive);
    // The folder list was still the one shown last (empty here) plus the new entry.
    EXPECT_EQ(saved.folders, QStringList({"  site "}));
}

// Names are compared without regard to letter case, so "home site" clashes with "Home Site". Each
// refusal raises an Information prompt and keeps the panel open so the name can be corrected.
TEST_F(ServerConfigFormTest, ANameThatDiffersOnlyInLetterCaseIsRefused)
{
    TfrmSeverConfig dialog;
    dialog.show();
    // The raw bytes of the store file before any attempt, or empty if it cannot be opened. The end
    // of the test uses them to show that no refused Apply wrote anything.
    const QByteArray before = [] {
        QFile file(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    dialog.btnAdd->click();
    dialog.txtProfileName->setText(QStringLiteral("home site"));
    dialog.btnApply->click();
    ASSERT_EQ(prompts.texts(), QStringList({"There is already a server profile with this name."}));
    EXPECT_EQ(prompts.prompts().first().icon, PromptIcon::Information);
    EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Adding);

    // Editing: changing only the case of the own name finds the profile itself.
    dialog.btnCancelAddClick();
    select(dialog, "Home Site");
    dialog.btnEdit->click();
    dialog.txtProfileName->setText(QStringLiteral("HOME SITE"));
    dialog.btnApply->click();
    // A second prompt means this rename was refused too. The state stays Editing with the typed
    // name still in the box.
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Editing);

    // Renaming onto another profile is refused too.
    dialog.txtProfileName->setText(QStringLiteral("BACKUP"));
    dialog.btnApply->click();
    EXPECT_EQ(prompts.texts().size(), 3);

    QFile file(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are equal to the snapshot: none of the three refused applies touched the store,
    // and the list still shows only the two seeded profiles.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(captions(dialog.lvProfiles), QStringList({"Backup", "Home Site"}));
}

// Edit fills each box from the stored profile, and the password stays masked.
TEST_F(ServerConfigFormTest, EditingLoadsTheProfileAndARenameReplacesIt)
{
    TfrmSeverConfig dialog;
    dialog.show();
    select(dialog, "Home Site");
    dialog.btnEdit->click();
    EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Editing);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Configuration - Edit"));
    EXPECT_EQ(dialog.txtProfileName->text(), QStringLiteral("Home Site"));
    EXPECT_EQ(dialog.txtUserName->text(), QStringLiteral("me"));
    EXPECT_EQ(dialog.txtPassword->text(), QStringLiteral("pw"));
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.txtHostName->text(), QStringLiteral("ftp.example.com"));
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("2121"));
    EXPECT_TRUE(dialog.chkPassive->isChecked());
    ASSERT_EQ(dialog.lstDirs->count(), 2);

    // Deleting a folder entry.
    EXPECT_FALSE(dialog.btnDeleteDir->isEnabled());
    // Delete folder is enabled only while a folder row is current. Removing row 0 drops "pub/web";
    // with no row current afterwards, the button turns off again.
    dialog.lstDirs->setCurrentRow(0);
    ASSERT_TRUE(dialog.btnDeleteDir->isEnabled());
    dialog.btnDeleteDir->click();
    EXPECT_EQ(dialog.lstDirs->count(), 1);
    EXPECT_FALSE(dialog.btnDeleteDir->isEnabled());

    dialog.txtProfileName->setText(QStringLiteral("Work Site"));
    // A rename on Cool writes the profile under the new name and removes the old key. Both the
    // list and the store then show "Work Site" in place of "Home Site", keeping the password and
    // the one folder left.
    dialog.btnApply->click();

    expectBrowsing(dialog);
    EXPECT_EQ(captions(dialog.lvProfiles), QStringList({"Backup", "Work Site"}));
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"Backup", "Work Site"}));
    const ServerProfile moved = ServerProfiles::LoadServerProfile("Work Site");
    EXPECT_EQ(moved.password, QStringLiteral("pw"));
    EXPECT_EQ(moved.folders, QStringList({"pub/images"}));

    // After editing, Add clears the boxes but keeps the folders and the passive setting shown.
    select(dialog, "Work Site");
    dialog.btnEdit->click();
    dialog.btnCancelAdd->click();
    dialog.btnAdd->click();
    EXPECT_EQ(dialog.txtProfileName->text(), QString());
    EXPECT_EQ(dialog.txtPassword->text(), QString());
    EXPECT_EQ(dialog.txtHostName->text(), QString());
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("21"));
    // Work Site was saved with one folder and with passive on, which is where this count of 1 and
    // the checked box come from.
    EXPECT_EQ(dialog.lstDirs->count(), 1);
    EXPECT_TRUE(dialog.chkPassive->isChecked());
}

TEST_F(ServerConfigFormTest, NoWayAndEscapeLeaveTheStoreAlone)
{
    TfrmSeverConfig dialog;
    dialog.show();
    select(dialog, "Home Site");
    dialog.btnEdit->click();
    // No Way discards the edit, so the stored username is still "me".
    dialog.txtUserName->setText(QStringLiteral("changed"));
    dialog.btnCancelAdd->click();
    expectBrowsing(dialog);
    EXPECT_EQ(ServerProfiles::LoadServerProfile("Home Site").username, QStringLiteral("me"));

    dialog.btnAdd->click();
    dialog.txtProfileName->setText(QStringLiteral("Draft"));
    // In the edit panel Escape acts like No Way: the dialog is browsing again and stays open, and
    // "Draft" is never saved.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    expectBrowsing(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"Backup", "Home Site"}));

    // While browsing, Esc does nothing; Close ends the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ServerConfigFormTest, DeletingAsksFirst)
{
    TfrmSeverConfig dialog;
    dialog.show();
    select(dialog, "Backup");
    // The queued No answers only the next prompt, so this first Delete is declined and both
    // profiles remain. The second click falls back to the recorder's default Yes and removes
    // "Backup".
    prompts.queueAnswer(PromptButton::No);
    dialog.btnDelete->click();
    ASSERT_EQ(prompts.texts(), QStringList({"Do you want to delete the selected server profile?"}));
    EXPECT_EQ(prompts.prompts().first().buttons, PromptButton::Yes | PromptButton::No);
    EXPECT_EQ(ServerProfiles::ListProfileNames().size(), 2);

    dialog.btnDelete->click();
    EXPECT_EQ(captions(dialog.lvProfiles), QStringList({"Home Site"}));
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"Home Site"}));
}

// The dialog is shown before the store is damaged, so its list holds the two profiles read from
// the intact file.
TEST_F(ServerConfigFormTest, AStoreThatCannotBeWrittenKeepsTheDialogInTheEditPanel)
{
    TfrmSeverConfig dialog;
    dialog.show();
    {
        QFile file(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given so that the embedded NUL and the newline are written too. Without
        // it, QByteArray would stop at the NUL.
        file.write(QByteArray("damaged\0\n", 9));
    }
    dialog.btnAdd->click();
    dialog.txtProfileName->setText(QStringLiteral("Lost"));
    // The failed save keeps the dialog in Adding with the list unchanged. It reports an Error
    // prompt whose text begins with the quoted profile name.
    dialog.btnApply->click();
    EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Adding);
    EXPECT_EQ(captions(dialog.lvProfiles), QStringList({"Backup", "Home Site"}));
    ASSERT_FALSE(prompts.prompts().isEmpty());
    const PromptRequest &last = prompts.prompts().last();
    EXPECT_EQ(last.icon, PromptIcon::Error);
    EXPECT_TRUE(last.text.startsWith(QStringLiteral("The server profile \"Lost\" could not be saved.")))
        << last.text.toStdString();
}

// A login with a line break would send the rest as a command of its own: "Cool" refuses it, names
// the box at fault and writes nothing.
TEST_F(ServerConfigFormTest, ALoginWithALineBreakIsRefused)
{
    TfrmSeverConfig dialog;
    dialog.show();
    // LoginsWithLineBreaks yields cases, each with a user and a password, the expected message, a
    // flag for which box is at fault, and a case name for the failure output.
    for (const LoginWithLineBreak &login :
         LoginsWithLineBreaks(QStringLiteral("webmaster"), QStringLiteral("s3cret"))) {
        // Each round starts with an empty recorder and a fresh Add and ends with No Way, so one
        // case's prompts or panel state cannot leak into the next.
        prompts.clear();
        dialog.btnAdd->click();
        dialog.txtProfileName->setText(QStringLiteral("Broken"));
        dialog.txtUserName->setText(login.user);
        dialog.txtPassword->setText(login.password);
        dialog.btnApply->click();
        EXPECT_EQ(prompts.texts(), QStringList({login.expected})) << login.name;
        EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Adding) << login.name;
        // Focus moves to the box that holds the line break.
        EXPECT_EQ(dialog.focusWidget(), login.inUserName ? dialog.txtUserName : dialog.txtPassword) << login.name;
        EXPECT_FALSE(ServerProfiles::ListProfileNames().contains(QStringLiteral("Broken"))) << login.name;
        dialog.btnCancelAdd->click();
    }
    // Editing is held to the same rule.
    select(dialog, QStringLiteral("Home Site"));
    dialog.btnEdit->click();
    prompts.clear();
    // A CR LF pair followed by a further command. After the refusal, the stored password is still
    // "pw".
    dialog.txtPassword->setText(QStringLiteral("pw\r\nDELE x"));
    dialog.btnApply->click();
    EXPECT_EQ(prompts.texts(), QStringList({"The password contains a line break."}));
    EXPECT_EQ(dialog.state(), TfrmSeverConfig::State::Editing);
    EXPECT_EQ(ServerProfiles::LoadServerProfile(QStringLiteral("Home Site")).password, QStringLiteral("pw"));
}
