// The My Sites profiles: the store's values as written and read, the proxy settings, the My Sites
// dialog and its wizard, and uploads through TBriskFTP to a real FTP server on 127.0.0.1.
#include "FtpTestServer.h"
#include "LoginLineBreaks.h"
#include "ProfileStoreFixture.h"
#include "UploadDialogCloser.h"
#include "platform/RegistryStore.h"
#include "publishing/mysites/BriskFTP.h"
#include "publishing/mysites/MySitesForm.h"
#include "publishing/mysites/MySitesStore.h"
#include "publishing/mysites/ProxyForm.h"
#include "publishing/mysites/ServerWizardForm.h"
#include "publishing/upload/UploadFileForm.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Fixture over the profile store. Its helpers read and write single values under MySites::Key
// directly, without going through MySites, so tests can compare what the store API writes with
// what is stored. They can also feed the API values it never wrote.
class MySitesTest : public ProfileStoreTest
{
protected:
    // Writes raw values of one profile key, as another program or an older version might have.
    static void writeRaw(const QString &keyName, const QList<std::pair<QString, QString>> &values)
    {
        TRegistry registry;
        // ASSERT_TRUE inside a void helper only returns from the helper, so a failure here is
        // recorded while the calling test goes on.
        ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + MySites::Key + QLatin1Char('\\') + keyName, true));
        for (const auto &[name, value] : values)
            ASSERT_TRUE(registry.WriteString(name, value));
    }
    static QString rawValue(const QString &keyName, const QString &name)
    {
        TRegistry registry;
        // The marker "<no key>" lets a test tell a missing profile from a present key with an
        // empty value.
        if (!registry.OpenKeyReadOnly(QLatin1Char('\\') + MySites::Key + QLatin1Char('\\') + keyName))
            return QStringLiteral("<no key>");
        return registry.ReadString(name);
    }
    // The whole user store file as bytes, so a test can check that a password appears nowhere in
    // it in plain text.
    QByteArray storeFile() const { return tree.read(QStringLiteral("registry-user.ini")); }

    // Port 2121 and timeout 90 differ from the 21 and 60 the store falls back to, so a round trip
    // that resets them shows up. The password holds a non-ASCII letter, a space and an equals sign
    // to exercise the scrambling and the value syntax.
    static PWServerData sample()
    {
        PWServerData data;
        data.ItemName = QStringLiteral("Home Site");
        data.HostName = QStringLiteral("ftp.example.com");
        data.Username = QStringLiteral("me");
        data.Password = QStringLiteral("p\u00e4ss word=1");
        data.HostDirName = QStringLiteral("/www");
        data.LocalDirName = QStringLiteral("/home/me/site/");
        data.Comment = QStringLiteral("the main one");
        data.Port = 2121;
        data.Protocol = 0;
        data.Timeout = 90;
        data.PassiveMode = true;
        data.SavePassword = true;
        data.UseNoop = true;
        data.Bookmarks = {QStringLiteral("/www/a"), QStringLiteral("/www/b")};
        return data;
    }
};

TEST_F(MySitesTest, ProfilesRoundTripWithTheirPasswordScrambled)
{
    std::vector<PWServerData> servers{sample()};
    QString error;
    ASSERT_TRUE(MySites::SaveServers(servers, &error)) << error.toStdString();

    const std::vector<PWServerData> loaded = MySites::LoadServers();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), servers.front());
    // LoadServerData reads one profile without its bookmarks, so they are copied over before the
    // rest of the record is compared.
    PWServerData single = MySites::LoadServerData(QStringLiteral("Home Site"));
    EXPECT_TRUE(single.Bookmarks.isEmpty());
    single.Bookmarks = servers.front().Bookmarks;
    EXPECT_EQ(single, servers.front());

    // Integers are stored as decimal text and booleans as "1" or "0".
    EXPECT_EQ(rawValue("Home Site", "Port"), QStringLiteral("2121"));
    EXPECT_EQ(rawValue("Home Site", "PassiveMode"), QStringLiteral("1"));
    EXPECT_EQ(rawValue("Home Site", "Secure"), QStringLiteral("0"));
    // Bookmarks are numbered from 0, so the second one, "/www/b", is under "Bookmark 1".
    EXPECT_EQ(rawValue("Home Site", "Bookmark 1"), QStringLiteral("/www/b"));
    EXPECT_EQ(MySites::DecryptPassword(rawValue("Home Site", "Password")), sample().Password);
    // Only the ASCII tail of the password is searched, because the bytes of the accented letter
    // depend on how the file is encoded.
    EXPECT_FALSE(storeFile().contains("ss word=1"));

    // Fewer bookmarks later: the old ones go.
    servers.front().Bookmarks = {QStringLiteral("/only")};
    // Saving again with one bookmark has to remove the "Bookmark 1" written before, or it would
    // load back as a second bookmark.
    ASSERT_TRUE(MySites::SaveServers(servers, &error));
    EXPECT_EQ(MySites::LoadServers().front().Bookmarks, QStringList({"/only"}));
    // Lookup by name is case-sensitive: "home site" does not find "Home Site". An unknown name
    // yields a record with an empty HostName rather than failing.
    EXPECT_TRUE(MySites::LoadServerData(QStringLiteral("home site")).HostName.isEmpty());
    EXPECT_TRUE(MySites::LoadServerData(QStringLiteral("Gone")).HostName.isEmpty());
}

TEST_F(MySitesTest, ValuesReadAsTheStoreHoldsThem)
{
    // The key name "Old" differs from its host, there is no ItemName, the values are ones the
    // store itself would not write, and an empty bookmark sits between two filled ones.
    writeRaw("Old", {{"HostName", "old.example.com"},
                     {"PassiveMode", "yes"},
                     {"Anonymous", "1"},
                     {"Port", "x"},
                     {"Bookmark 0", "/a"},
                     {"Bookmark 1", ""},
                     {"Bookmark 2", "/c"}});
    std::vector<PWServerData> servers = MySites::LoadServers();
    ASSERT_EQ(servers.size(), 1u);
    const PWServerData &old = servers.front();
    // With no ItemName value the name is taken from HostName, not from the key name "Old".
    EXPECT_EQ(old.ItemName, QStringLiteral("old.example.com"));
    // A boolean other than the "1" the store writes, here "yes", reads as false.
    EXPECT_FALSE(old.PassiveMode);
    EXPECT_TRUE(old.Anonymous);
    // A port that is no number falls back to 21, and the missing timeout to 60.
    EXPECT_EQ(old.Port, 21);
    EXPECT_EQ(old.Timeout, 60);
    // Bookmarks are read in order up to the first empty one, so "/c", after the empty "Bookmark
    // 1", is lost.
    EXPECT_EQ(old.Bookmarks, QStringList({"/a"}));

    // Saved again it goes under its name, and does not appear twice.
    servers.front().SavePassword = false;
    servers.front().Password = QStringLiteral("never kept");
    QString error;
    ASSERT_TRUE(MySites::SaveServers(servers, &error));
    // The key "Old" is no longer listed; the record now lives under the key named by its ItemName.
    EXPECT_EQ(MySites::ServerNames(), QStringList({"old.example.com"}));
    EXPECT_EQ(rawValue("old.example.com", "Password"), QString());
    EXPECT_TRUE(MySites::LoadServerData(QStringLiteral("old.example.com")).Password.isEmpty());

    // Unnamed records are saved as "Untitled <position>".
    servers.push_back(PWServerData{});
    ASSERT_TRUE(MySites::SaveServers(servers, &error));
    // The unnamed record is second in the vector and becomes "Untitled 1", so the number is its
    // zero-based position.
    EXPECT_EQ(MySites::ServerNames(), QStringList({"old.example.com", "Untitled 1"}));
}

// The settings must survive a save and load with their password not in plain text. The proxy
// dialog loads them when built, and on accept writes back what its boxes hold.
TEST_F(MySitesTest, ProxySettingsRoundTrip)
{
    // The port is held as text, "1080", while the dialog shows it in a spin box.
    MySites::ProxySettings settings{"proxy.local", "user", "pr0xy pass", "Socks5", "1080"};
    QString error;
    ASSERT_TRUE(MySites::SaveProxySettings(settings, &error));
    MySites::ProxySettings loaded;
    ASSERT_TRUE(MySites::LoadProxySettings(loaded, &error));
    EXPECT_EQ(loaded, settings);
    EXPECT_FALSE(storeFile().contains("pr0xy pass"));

    TwindowProxy dialog;
    EXPECT_EQ(dialog.cboType->currentText(), QStringLiteral("Socks5"));
    EXPECT_EQ(dialog.spinPort->value(), 1080);
    dialog.txtHost->setText(QStringLiteral("other.local"));
    // Index -1 clears the combo box, so accept writes an empty type. The user, password and port,
    // left untouched, keep their saved values.
    dialog.cboType->setCurrentIndex(-1);
    dialog.accept();
    ASSERT_TRUE(MySites::LoadProxySettings(loaded, &error));
    EXPECT_EQ(loaded, (MySites::ProxySettings{"other.local", "user", "pr0xy pass", "", "1080"}));
}

// Walks the wizard through its five steps.
void finishWizard(TwinServerWizard &wizard, const QString &name, const QString &host)
{
    ASSERT_EQ(wizard.step(), 1);
    wizard.eNickname->setText(name);
    wizard.btnNext1->click();
    ASSERT_EQ(wizard.step(), 2);
    wizard.eUser->setText(QStringLiteral("webmaster"));
    wizard.ePass->setText(QStringLiteral("wizard secret"));
    wizard.btnNext2->click();
    ASSERT_EQ(wizard.step(), 3);
    // Step 3's Next stays disabled while the host box is empty, so the host must be typed before
    // the click.
    EXPECT_FALSE(wizard.btnNext3->isEnabled());
    wizard.eHost->setText(host);
    wizard.eRemotePath->setText(QStringLiteral("/public"));
    wizard.btnNext3->click();
    ASSERT_EQ(wizard.step(), 4);
    // Nothing is changed in step 4. The calling test then finds port 21, timeout 120 and passive
    // mode on in the stored record.
    wizard.btnNext4->click();
    ASSERT_EQ(wizard.step(), 5);
    wizard.btnFinish->click();
}

// ShowMySites runs its own modal loops, so a 10 ms timer acts on whichever modal window is active.
// With an empty store the wizard comes first. After Finish, My Sites shows the new profile; the
// handler reads two boxes and clicks OK, and the chosen name comes back.
TEST_F(MySitesTest, TheWizardWritesARecordThatTheStoreReadsBack)
{
    PromptRecorder prompts;
    QString chosen;
    bool wizardSeen = false, sitesShownUnderWizard = false;
    QString shownHost, shownTimeout;
    // Acts on whichever window is up: first the wizard (with an empty store it starts at once),
    // then My Sites once it shows the new profile.
    QTimer poll;
    // The handler runs on every tick, and wizardSeen keeps it from driving the same wizard twice
    // while it stays modal across ticks.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *wizard = qobject_cast<TwinServerWizard *>(modal); wizard && !wizardSeen) {
            wizardSeen = true;
            // Looks for a visible My Sites window among the top-level widgets while the wizard is
            // modal; the test expects none.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<TwinServers *>(top) && top->isVisible())
                    sitesShownUnderWizard = true;
            finishWizard(*wizard, QStringLiteral("My Home Site"), QStringLiteral("ftp.home.example"));
        } else if (auto *sites = qobject_cast<TwinServers *>(modal); sites && sites->shownIndex() == 0) {
            // The timer is stopped before OK is clicked, so no later tick acts on the closing
            // dialog or on another modal window.
            poll.stop();
            shownHost = sites->txtHostName->text();
            shownTimeout = sites->txtTimeout->text();
            sites->btnOk->click();
        }
    });
    poll.start(10);
    EXPECT_TRUE(ShowMySites(QStringLiteral("Choose"), chosen));
    EXPECT_TRUE(wizardSeen);
    // My Sites hides while the wizard runs and comes back with the new profile.
    EXPECT_FALSE(sitesShownUnderWizard);
    EXPECT_EQ(chosen, QStringLiteral("My Home Site"));
    EXPECT_EQ(shownHost, QStringLiteral("ftp.home.example"));
    EXPECT_EQ(shownTimeout, QStringLiteral("120"));

    const PWServerData data = MySites::LoadServerData(QStringLiteral("My Home Site"));
    EXPECT_EQ(data.HostName, QStringLiteral("ftp.home.example"));
    EXPECT_EQ(data.Username, QStringLiteral("webmaster"));
    EXPECT_EQ(data.Password, QStringLiteral("wizard secret"));
    EXPECT_EQ(data.HostDirName, QStringLiteral("/public"));
    EXPECT_EQ(data.Port, 21);
    EXPECT_EQ(data.Timeout, 120);
    EXPECT_TRUE(data.PassiveMode);
    EXPECT_TRUE(data.SavePassword);
    // A password entered in the wizard is stored scrambled, like one saved through SaveServers.
    EXPECT_FALSE(storeFile().contains("wizard secret"));
}

TEST_F(MySitesTest, WizardRefusesATakenNameAndFillsAnonymous)
{
    PromptRecorder prompts;
    // The constructor takes the check for a taken name as a callable. Here only the exact string
    // "Taken" counts, which is why "taken" gets through to step 2.
    TwinServerWizard wizard([](const QString &name) { return name == QLatin1String("Taken"); });
    wizard.show();
    // Step 1's Next stays disabled while the nickname box is empty.
    EXPECT_FALSE(wizard.btnNext1->isEnabled());
    wizard.eNickname->setText(QStringLiteral("Taken"));
    wizard.btnNext1->click();
    EXPECT_EQ(wizard.step(), 1);
    EXPECT_EQ(prompts.texts(), QStringList({"A site with that name already exists, please choose another one."}));
    wizard.eNickname->setText(QStringLiteral("taken"));
    wizard.btnNext1->click();
    ASSERT_EQ(wizard.step(), 2);
    EXPECT_TRUE(wizard.cSavePass->isChecked());
    wizard.cAnon->setChecked(true);
    EXPECT_EQ(wizard.eUser->text(), QStringLiteral("anonymous"));
    EXPECT_EQ(wizard.ePass->text().size(), 13);
    wizard.cAnon->setChecked(false);
    // Unchecking Anonymous empties both boxes rather than restoring what was there before.
    EXPECT_TRUE(wizard.eUser->text().isEmpty());
    EXPECT_TRUE(wizard.ePass->text().isEmpty());
    // A new showing starts at step 1 again, keeping what was typed.
    wizard.hide();
    wizard.show();
    EXPECT_EQ(wizard.step(), 1);
    EXPECT_EQ(wizard.eNickname->text(), QStringLiteral("taken"));
}

// Two profiles are stored, the second secure with protocol 2. The boxes stay disabled until a row
// is selected. Edits go into the dialog's copy at once. Renames to any taken name are refused.
// Deletion asks first and then removes the profile from the store and the tree.
TEST_F(MySitesTest, TheDialogEditsRenamesAndDeletesProfiles)
{
    PWServerData secure = sample();
    secure.ItemName = QStringLiteral("Secure");
    secure.Secure = true;
    secure.Protocol = 2;
    std::vector<PWServerData> servers{sample(), secure};
    QString error;
    ASSERT_TRUE(MySites::SaveServers(servers, &error));
    // Every prompt is answered Yes, which lets the deletion below go ahead.
    PromptRecorder prompts(PromptButton::Yes);

    TwinServers dialog;
    dialog.show();
    ASSERT_EQ(dialog.tvServers->topLevelItemCount(), 2);
    EXPECT_FALSE(dialog.txtHostName->isEnabled());
    dialog.tvServers->setCurrentItem(dialog.tvServers->topLevelItem(1));
    // Selecting the second row shows its protocol 2 as "SFTP".
    EXPECT_EQ(dialog.protocolDrop->currentText(), QStringLiteral("SFTP"));
    dialog.tvServers->setCurrentItem(dialog.tvServers->topLevelItem(0));
    EXPECT_EQ(dialog.txtPassword->text(), sample().Password);
    // The stored password is shown in its box, masked by the echo mode rather than blanked.
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);

    // The timeout shows once, in one spin box beside its label, and a step goes into the record.
    EXPECT_EQ(dialog.txtTimeout->value(), 90);
    // Reaches the panel holding the spin box to check that its form label reads "Timeout (secs)".
    // No plain line edit directly in that panel may show the same 90.
    QWidget *settings = dialog.txtTimeout->parentWidget();
    auto *form = qobject_cast<QFormLayout *>(settings->layout());
    ASSERT_TRUE(form);
    auto *timeoutLabel = qobject_cast<QLabel *>(form->labelForField(dialog.txtTimeout));
    ASSERT_TRUE(timeoutLabel);
    EXPECT_EQ(timeoutLabel->text(), QStringLiteral("Timeout (secs)"));
    for (const QLineEdit *box : settings->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        EXPECT_NE(box->text(), QStringLiteral("90")) << box->objectName().toStdString();
    dialog.txtTimeout->stepUp();
    // servers() is the dialog's working copy, and the stepped value is there at once, before any
    // OK.
    EXPECT_EQ(dialog.servers().front().Timeout, 91);

    // Edits go straight into the record; text that is no number leaves the port alone.
    dialog.txtPort->setText(QStringLiteral("abc"));
    // "abc" does not parse as a port, so the record keeps 2121.
    EXPECT_EQ(dialog.servers().front().Port, 2121);
    dialog.protocolDrop->setCurrentIndex(1);
    // QComboBox emits activated only for user choices, not for setCurrentIndex, so the test emits
    // it by hand. That runs the handler that puts the protocol's port in the box: index 1 gives
    // 22, index 0 gives 21.
    emit dialog.protocolDrop->activated(1);
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("22"));
    EXPECT_EQ(dialog.servers().front().Port, 22);
    dialog.protocolDrop->setCurrentIndex(0);
    emit dialog.protocolDrop->activated(0);
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("21"));
    // Checking Anonymous writes "anonymous" as user, and a password starting with "anonymous@",
    // straight into the record.
    dialog.chkAnonymous->setChecked(true);
    EXPECT_EQ(dialog.servers().front().Username, QStringLiteral("anonymous"));
    EXPECT_TRUE(dialog.servers().front().Password.startsWith(QStringLiteral("anonymous@")));

    // Renaming to a taken name (its own included) keeps the old name.
    for (const char *taken : {"Home Site", "Secure"}) {
        prompts.clear();
        // The profile's own name counts as taken too. Each refusal raises one prompt and leaves
        // the tree item's text unchanged.
        dialog.renameShown(QString::fromLatin1(taken));
        EXPECT_EQ(prompts.texts(), QStringList({"A site with that name already exists, please choose another one."}));
        EXPECT_EQ(dialog.tvServers->topLevelItem(0)->text(0), QStringLiteral("Home Site"));
        EXPECT_TRUE(dialog.Timer1->isActive());
    }
    // A free name reaches the store at once. The stored record carries the anonymous login set
    // above, so the pending edits are saved with the rename.
    dialog.renameShown(QStringLiteral("Renamed"));
    EXPECT_EQ(MySites::ServerNames(), QStringList({"Renamed", "Secure"}));
    EXPECT_EQ(MySites::LoadServerData(QStringLiteral("Renamed")).Username, QStringLiteral("anonymous"));

    prompts.clear();
    // Deletes the shown profile, "Renamed". Its prompt defaults to No, but the recorder answers
    // Yes.
    dialog.btnDeleteClick();
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts().front().caption, QStringLiteral("Confirm Deletion"));
    EXPECT_EQ(prompts.prompts().front().text,
              QStringLiteral("Are you sure you want to delete the site profile Renamed?"));
    EXPECT_EQ(prompts.prompts().front().defaultButton, PromptButton::No);
    EXPECT_EQ(MySites::ServerNames(), QStringList({"Secure"}));
    EXPECT_EQ(dialog.tvServers->topLevelItemCount(), 1);
    dialog.btnClose->click();
    // Close rejects the dialog, yet the rename and the deletion are already in the store.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

class BriskFtpTest : public MySitesTest
{
protected:
    void storeSite(const FtpTestServer &server, int protocol = 0, bool secure = false,
                   const QString &user = FtpTestServer::User, const QString &password = FtpTestServer::Password)
    {
        PWServerData data;
        data.ItemName = QStringLiteral("Site");
        data.HostName = QStringLiteral("127.0.0.1");
        data.Username = user;
        data.Password = password;
        data.SavePassword = true;
        data.Port = server.port();
        data.Protocol = protocol;
        data.Secure = secure;
        data.PassiveMode = true;
        std::vector<PWServerData> servers{data};
        QString error;
        ASSERT_TRUE(MySites::SaveServers(servers, &error));
    }
    // A temporary folder for the local files to upload, apart from the fixture's own tree.
    TempTree local;
};

TEST_F(BriskFtpTest, UploadsWithTheSiteProfilesOwnValuesAndReportsTheOutcome)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeSite(server);
    server.makeDir(QStringLiteral("www"));
    PromptRecorder prompts;
    TBriskFTP ftp;
    ftp.SelectedServerName = QStringLiteral("Site");
    // TBriskFTP finds the profile by SelectedServerName. The second argument is the remote folder,
    // so the file lands at "www/page.html" on the server.
    EXPECT_TRUE(ftp.UploadFiles({local.write("page.html", "<p>up</p>")}, QStringLiteral("www")));
    EXPECT_EQ(server.read("www/page.html"), QByteArray("<p>up</p>"));
    // HasServer follows the selected name: true while "Site" is stored, false for "Gone" below.
    EXPECT_TRUE(ftp.HasServer());

    // A failed upload is false: the dialog reports it and waits for Cancel.
    prompts.clear();
    {
        // The closer clicks Cancel on the upload dialog that reports the failure, so the blocking
        // call can return. It lives for this block only.
        const UploadDialogCloser closer(prompts);
        // A local file that does not exist makes the upload fail.
        EXPECT_FALSE(ftp.UploadFiles({local.path("missing.html")}, QStringLiteral("www")));
    }

    // A name that is no longer in the store uploads nothing.
    ftp.SelectedServerName = QStringLiteral("Gone");
    EXPECT_FALSE(ftp.UploadFiles({local.write("other.html", "x")}, QStringLiteral("www")));
    EXPECT_FALSE(ftp.HasServer());
    EXPECT_FALSE(server.exists("www/other.html"));
}

// The site map's upload takes the login of a stored site profile: one with a line break is refused
// before connecting, and the server sees nothing at all.
TEST_F(BriskFtpTest, AStoredLoginWithALineBreakNeverReachesTheServer)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    // Each case holds a login with a line break in the user or the password, the prompt text
    // expected for it, and which box holds the break.
    for (const LoginWithLineBreak &login : LoginsWithLineBreaks(FtpTestServer::User, FtpTestServer::Password)) {
        // Overwrites the one "Site" profile with this case's login before uploading.
        storeSite(server, 0, false, login.user, login.password);
        PromptRecorder prompts;
        const UploadDialogCloser closer(prompts);
        TBriskFTP ftp;
        ftp.SelectedServerName = QStringLiteral("Site");
        EXPECT_FALSE(ftp.UploadFiles({local.write("map.html", "<p>map</p>")}, QString())) << login.name;
        EXPECT_EQ(prompts.texts(), QStringList({login.expected})) << login.name;
    }
    // Checked after all cases: no "<- " entry in the server log means the server received nothing
    // from any of them.
    EXPECT_FALSE(server.log().contains(QStringLiteral("<- "))) << server.log().toStdString();
    EXPECT_FALSE(server.exists("map.html"));
}

// Any protocol other than 0, and protocol 0 with Secure set, must be refused with exactly one
// prompt saying nothing was sent. The file must not reach the server.
TEST_F(BriskFtpTest, SecureProfilesAreRefusedNeverSentInClear)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    const struct {
        int protocol;
        bool secure;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {0, true}};
    for (const auto &c : cases) {
        storeSite(server, c.protocol, c.secure);
        PromptRecorder prompts;
        TBriskFTP ftp;
        ftp.SelectedServerName = QStringLiteral("Site");
        EXPECT_FALSE(ftp.UploadFiles({local.write("s.html", "secret")}, QString())) << c.protocol;
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_TRUE(prompts.texts().front().contains(QStringLiteral("nothing was sent"))) << c.protocol;
        EXPECT_FALSE(server.exists("s.html"));
    }
}

} // namespace

namespace {

// Every step of the wizard starts in its first box, also on a later showing after the user left
// the focus in another box of that step.
TEST_F(MySitesTest, EachWizardStepStartsInItsFirstBox)
{
    PromptRecorder prompts;
    TwinServerWizard wizard([](const QString &) { return false; });
    for (int showing = 0; showing < 2; ++showing) {
        wizard.show();
        // Qt gives keyboard focus only to widgets in the active window, so without this hasFocus
        // would stay false.
        QApplication::setActiveWindow(&wizard);
        // Focus arrives through events after show, hence the wait of up to 10 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.eNickname->hasFocus(); }, 10000)) << showing;
        // On the second showing nothing is typed, because the nickname "Site" from the first
        // showing is kept.
        QTest::keyClicks(wizard.eNickname, showing == 0 ? QStringLiteral("Site") : QString());
        QTest::mouseClick(wizard.btnNext1, Qt::LeftButton);
        EXPECT_EQ(wizard.step(), 2);
        EXPECT_TRUE(wizard.eUser->hasFocus()) << showing;
        // Leaves focus in the second box of step 2, so the second showing checks that step 2
        // starts in eUser again.
        QTest::mouseClick(wizard.ePass, Qt::LeftButton);
        QTest::mouseClick(wizard.btnNext2, Qt::LeftButton);
        EXPECT_EQ(wizard.step(), 3);
        EXPECT_TRUE(wizard.eHost->hasFocus()) << showing;
        // Focus and typed text are left in eRemotePath before hiding. The next showing must still
        // start at eNickname, and step 3 at eHost.
        QTest::mouseClick(wizard.eRemotePath, Qt::LeftButton);
        QTest::keyClicks(wizard.eRemotePath, QStringLiteral("/www"));
        wizard.hide();
    }
}

} // namespace

// A login with a line break would send the rest as a command of its own: the wizard does not go on
// past it, and My Sites does not confirm a profile holding one (nor save it).
TEST_F(MySitesTest, ALoginWithALineBreakIsRefusedByTheWizardAndTheDialog)
{
    PromptRecorder prompts;
    TwinServerWizard wizard([](const QString &) { return false; });
    wizard.show();
    wizard.eNickname->setText(QStringLiteral("New"));
    wizard.btnNext1->click();
    ASSERT_EQ(wizard.step(), 2);
    // For each login, Next in step 2 must show the expected prompt, stay on step 2, and put focus
    // in the box that holds the line break.
    for (const LoginWithLineBreak &login :
         LoginsWithLineBreaks(QStringLiteral("webmaster"), QStringLiteral("s3cret"))) {
        prompts.clear();
        wizard.eUser->setText(login.user);
        wizard.ePass->setText(login.password);
        wizard.btnNext2->click();
        EXPECT_EQ(prompts.texts(), QStringList({login.expected})) << login.name;
        EXPECT_EQ(wizard.step(), 2) << login.name;
        // focusWidget names the window's focus widget even when the window is not active, unlike
        // hasFocus.
        EXPECT_EQ(wizard.focusWidget(), login.inUserName ? wizard.eUser : wizard.ePass) << login.name;
    }
    wizard.hide();

    std::vector<PWServerData> servers{sample()};
    QString error;
    ASSERT_TRUE(MySites::SaveServers(servers, &error));
    TwinServers dialog;
    dialog.show();
    // Selects the one profile so the boxes edit it.
    dialog.tvServers->setCurrentItem(dialog.tvServers->topLevelItem(0));
    for (const LoginWithLineBreak &login : LoginsWithLineBreaks(sample().Username, sample().Password)) {
        prompts.clear();
        dialog.txtUsername->setText(login.user);
        dialog.txtPassword->setText(login.password);
        // A refused OK keeps the dialog open. The store still holds the sample login, so the login
        // typed in the boxes was not saved.
        dialog.btnOk->click();
        EXPECT_EQ(prompts.texts(), QStringList({login.expected})) << login.name;
        EXPECT_TRUE(dialog.isVisible()) << login.name;
        EXPECT_EQ(dialog.focusWidget(), login.inUserName ? dialog.txtUsername : dialog.txtPassword) << login.name;
        const PWServerData stored = MySites::LoadServerData(sample().ItemName);
        EXPECT_EQ(stored.Username, sample().Username) << login.name;
        EXPECT_EQ(stored.Password, sample().Password) << login.name;
    }
}
