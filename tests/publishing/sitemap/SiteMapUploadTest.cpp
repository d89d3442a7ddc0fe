// Uploading a written site map: the files list after writing, the upload target, and the transfer to a
// real FTP server on 127.0.0.1 with the My Sites profile's own values.
#include "publishing/FtpTestServer.h"
#include "publishing/mysites/BriskFTP.h"
#include "publishing/mysites/MySitesForm.h"
#include "publishing/mysites/MySitesStore.h"
#include "publishing/sitemap/ReqFilesForm.h"
#include "publishing/sitemap/SiteMapFTP.h"
#include "publishing/sitemap/SiteMapMainForm.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapServerChoice.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each test gets a temporary program folder holding the three site-map pictures under smimages/.
// Each picture holds "GIF89a " followed by its own name, so an uploaded copy can be checked byte
// for byte. Two local pages are also created.
class SiteMapUploadTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
        // The program folder is redirected to the temporary tree, so the pictures are read from
        // there.
        Globals().ProgramFolder = programFolder.path() + QLatin1Char('/');
        for (const char *picture : {"smfolder.gif", "smfile.gif", "smimg.gif"})
            programFolder.write(QStringLiteral("smimages/") + QLatin1String(picture), QByteArray("GIF89a ") + picture);
        index = site.write(QStringLiteral("www/index.html"), "<title>Welcome</title>");
        site.write(QStringLiteral("www/about.html"), "<title>About Us</title>");
    }

    // Saves a single My Sites entry named "Site" on 127.0.0.1. It uses the test server's account
    // with the password saved, passive mode, the given port and the given initial host folder. An
    // ASSERT inside this void helper ends only the helper, not the calling test.
    void storeSite(int port, const QString &hostFolder = {})
    {
        PWServerData data;
        data.HostDirName = hostFolder;
        data.ItemName = QStringLiteral("Site");
        data.HostName = QStringLiteral("127.0.0.1");
        data.Username = FtpTestServer::User;
        data.Password = FtpTestServer::Password;
        data.SavePassword = true;
        data.Port = port;
        data.PassiveMode = true;
        std::vector<PWServerData> servers{data};
        QString error;
        ASSERT_TRUE(MySites::SaveServers(servers, &error)) << error.toStdString();
    }

    TempTree programFolder;
    TempTree site;
    QString index;
    // Prompts that are not answered in advance are answered No.
    PromptRecorder prompts{PromptButton::No};
};

TEST_F(SiteMapUploadTest, TheTargetNeedsAServerAndCancelChangesNothing)
{
    // Port 21 is never contacted, because this test cancels before any transfer.
    storeSite(21);
    TMapProfile profile;
    profile.SetServerDir(QStringLiteral("old/"));
    profile.SetModified(false);
    TBriskFTP ftp;
    // The handler is set up before SelectUploadServer, because that call opens the dialog and
    // returns only after the dialog closes.
    WhenModal<TfrmSiteMapFTP>([](TfrmSiteMapFTP &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("FTP Upload"));
        EXPECT_EQ(d.btnUpload->text(), QStringLiteral("Upload"));
        EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(d.serverChoice->cboServer->count(), 1);
        // The profile names no server, so at first nothing is chosen and Upload stays disabled
        // until an entry is picked.
        EXPECT_FALSE(d.btnUpload->isEnabled());
        EXPECT_EQ(d.serverChoice->editRemoteUploadDir->text(), QStringLiteral("old/"));
        d.serverChoice->cboServer->setCurrentIndex(0);
        EXPECT_TRUE(d.btnUpload->isEnabled());
        // This new folder must be discarded on Cancel: the profile still reads "old/" afterwards
        // and is not marked modified.
        d.serverChoice->editRemoteUploadDir->setText(QStringLiteral("new/"));
        d.cancelButton()->click();
    });
    EXPECT_FALSE(SelectUploadServer(profile, ftp));
    EXPECT_EQ(profile.ServerName(), QString());
    EXPECT_EQ(profile.ServerDir(), QStringLiteral("old/"));
    EXPECT_FALSE(profile.Modified());
}

TEST_F(SiteMapUploadTest, EditAddServerSelectsTheSiteChosenInMySites)
{
    storeSite(21);
    std::vector<PWServerData> servers = MySites::LoadServers();
    // A copy of the stored entry under another name gives the combo two entries.
    PWServerData other = servers.front();
    other.ItemName = QStringLiteral("Other");
    servers.push_back(other);
    ASSERT_TRUE(MySites::SaveServers(servers, nullptr));
    TMapProfile profile;
    TBriskFTP ftp;
    WhenModal<TfrmSiteMapFTP>([](TfrmSiteMapFTP &d) {
        EXPECT_EQ(d.serverChoice->cboServer->count(), 2);
        EXPECT_FALSE(d.btnUpload->isEnabled());
        // A second handler is set up for the My Sites window that the edit button opens from
        // inside this dialog.
        WhenModal<TwinServers>([](TwinServers &servers) {
            const QList<QTreeWidgetItem *> found = servers.tvServers->findItems(QStringLiteral("Other"),
                                                                                Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            servers.tvServers->setCurrentItem(found.first());
            servers.btnOk->click();
        });
        d.serverChoice->btnEditServer->click();
        // The site chosen in My Sites becomes the combo's choice, which also enables Upload.
        EXPECT_EQ(d.serverChoice->serverName(), QStringLiteral("Other"));
        EXPECT_TRUE(d.btnUpload->isEnabled());
        d.btnUpload->click();
    });
    EXPECT_TRUE(SelectUploadServer(profile, ftp));
    EXPECT_EQ(profile.ServerName(), QStringLiteral("Other"));
    EXPECT_TRUE(profile.Modified());
}

TEST_F(SiteMapUploadTest, AWrittenMapGoesUpWithItsPictures)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeSite(server.port());
    // The remote www folder is created first, because the upload below targets it.
    server.makeDir(QStringLiteral("www"));

    TfrmSiteMapMain form({});
    form.show();
    form.optLocal->click();
    form.editIndex->setText(index);
    form.editWebsite->setText(QStringLiteral("http://www.site.test/"));
    const QString output = site.path(QStringLiteral("www/sitemap.html"));
    form.editOutputFile->setText(output);
    // Next starts the local walk. The results page is awaited for up to 30 seconds.
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));

    // After writing: the list of files to put online, then the target, then the transfer.
    WhenModal<TwinReqFiles>([](TwinReqFiles &d) { d.btnUploadNow->click(); });
    WhenModal<TfrmSiteMapFTP>([](TfrmSiteMapFTP &d) {
        d.serverChoice->cboServer->setCurrentIndex(0);
        d.serverChoice->editRemoteUploadDir->setText(QStringLiteral("www"));
        d.btnUpload->click();
    });
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    ASSERT_TRUE(form.MapGenerated());
    EXPECT_EQ(server.read(QStringLiteral("www/sitemap.html")), form.GeneratedHtml()) << server.output().toStdString();
    // The pictures are read from the program folder's smimages and end up in the same remote
    // folder as the map.
    for (const char *picture : {"smfolder.gif", "smfile.gif", "smimg.gif"})
        EXPECT_EQ(server.read(QStringLiteral("www/") + QLatin1String(picture)), QByteArray("GIF89a ") + picture);
    EXPECT_EQ(form.Profile().ServerName(), QStringLiteral("Site"));
    EXPECT_EQ(form.Profile().ServerDir(), QStringLiteral("www"));
    EXPECT_TRUE(form.Profile().Modified());
    // After an upload, the FTP Upload menu item is enabled.
    EXPECT_TRUE(form.miFtpUpload->isEnabled());
}

// The remote folder lies below the site's initial host folder; left empty, the files go into that
// folder itself, never into the login folder.
TEST_F(SiteMapUploadTest, TheMapGoesIntoTheSitesInitialHostFolder)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    server.makeDir(QStringLiteral("pub/maps"));
    const struct {
        QString remoteFolder;
        QString landsIn;
    } cases[] = {{QString(), QStringLiteral("pub/")}, {QStringLiteral("maps"), QStringLiteral("pub/maps/")}};
    for (const auto &c : cases) {
        // The site is stored again in each pass, with pub as its initial host folder.
        storeSite(server.port(), QStringLiteral("pub"));
        TfrmSiteMapMain form({});
        form.show();
        form.optLocal->click();
        form.editIndex->setText(index);
        form.editWebsite->setText(QStringLiteral("http://www.site.test/"));
        form.editOutputFile->setText(site.path(QStringLiteral("www/sitemap.html")));
        QTest::mouseClick(form.btnNext, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));

        WhenModal<TwinReqFiles>([](TwinReqFiles &d) { QTest::mouseClick(d.btnUploadNow, Qt::LeftButton); });
        WhenModal<TfrmSiteMapFTP>([&](TfrmSiteMapFTP &d) {
            d.serverChoice->cboServer->setCurrentIndex(0);
            d.serverChoice->editRemoteUploadDir->setText(c.remoteFolder);
            QTest::mouseClick(d.btnUpload, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnNext, Qt::LeftButton);
        ASSERT_TRUE(form.MapGenerated());
        // Exactly one message is expected per pass, because the recorder is cleared at the end of
        // each pass.
        EXPECT_EQ(prompts.texts(), QStringList({QStringLiteral("Transfer Completed.")}));
        EXPECT_EQ(server.read(c.landsIn + QStringLiteral("sitemap.html")), form.GeneratedHtml())
            << c.landsIn.toStdString() << server.output().toStdString();
        EXPECT_EQ(server.read(c.landsIn + QStringLiteral("smfile.gif")), QByteArray("GIF89a smfile.gif"));
        // Nothing may be written into the login folder itself.
        EXPECT_FALSE(server.exists(QStringLiteral("sitemap.html")));
        prompts.clear();
    }
}

} // namespace
