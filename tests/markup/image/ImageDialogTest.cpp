// The image dialog run through its entry routine on real picture files, filled and closed the way a
// user would.
#include "markup/image/ImageForm.h"
#include "workspace/documents/dialogs/WorkingPromptForm.h"
#include "support/DialogRunner.h"
#include "support/UserFolderFixture.h"
#include "workspace/documents/EditorSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class ImageDialogTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().ImageFileExts = QStringLiteral(".gif;.jpg;.jpeg;.png;.bmp");
        m_settings = std::make_unique<TEditorSettings>();
        m_settings->SetIniFile(Globals().UserFolder + QStringLiteral("brisk.ini"));
        Settings = m_settings.get();
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        picture = tree.path(QStringLiteral("site/pics/cat.png"));
        QDir().mkpath(tree.path(QStringLiteral("site/pics")));
        ASSERT_TRUE(image.save(picture));
        Globals().LastImageFolder = tree.path(QStringLiteral("site/pics"));
        Globals().IniPath = tree.path(QStringLiteral("brisk.ini"));
        // The picture lies in the working folder unless a test moves the folder.
        Globals().WorkingFolder = tree.path(QStringLiteral("site/pics")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        Settings = nullptr;
        m_settings.reset();
        UserFolderTest::TearDown();
    }

    QString picture;
    std::unique_ptr<TEditorSettings> m_settings;
};

struct ImageRun {
    QByteArray markup = "unset";
    bool ok = false;
};

ImageRun runImage(bool absolute, std::function<void(TfrmImage &)> user)
{
    ImageRun run;
    WhenModal<TfrmImage>(user);
    run.ok = ExecuteImageForm(run.markup, absolute);
    return run;
}

} // namespace

TEST_F(ImageDialogTest, PickingAPictureFromTheListReadsItsSizeAndOkInsertsTheElement)
{
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Image"));
        EXPECT_FALSE(d.okButton()->isEnabled());
        EXPECT_EQ(d.cboAlign->currentIndex(), -1);
        EXPECT_EQ(d.currentFolder(), QDir::cleanPath(Globals().LastImageFolder));
        // The file system model fills the list in the background.
        QModelIndex entry;
        const bool listed = QTest::qWaitFor([&] {
            const QModelIndex root = d.FilesList->rootIndex();
            for (int row = 0; row < d.FilesList->model()->rowCount(root); ++row)
                if (d.FilesList->model()->index(row, 0, root).data().toString() == QStringLiteral("cat.png"))
                    entry = d.FilesList->model()->index(row, 0, root);
            return entry.isValid();
        }, 10000);
        EXPECT_TRUE(listed);
        d.FilesList->setCurrentIndex(entry);
        EXPECT_EQ(d.picturePath(), picture);
        EXPECT_EQ(d.txtWidth->text(), QStringLiteral("64"));
        EXPECT_EQ(d.txtHeight->text(), QStringLiteral("48"));
        EXPECT_TRUE(d.okButton()->isEnabled());
        d.txtWidth->setText(QStringLiteral("32"));
        d.btnReset->click();
        EXPECT_EQ(d.txtWidth->text(), QStringLiteral("64"));
        d.cboAlign->setCurrentText(QStringLiteral("middle"));
        d.txtAltText->setText(QStringLiteral("Red"));
        d.txtBorder->setValue(1);
        d.cboLinkTo->setEditText(QStringLiteral("big.html"));
        d.baseFileName = tree.path(QStringLiteral("site/page.html"));
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.markup, QByteArray(R"(<a href="big.html"><img src="pics/cat.png" width="64" height="48" alt="Red" border="1" align="middle"></a>)"));
    EXPECT_TRUE(m_settings->Links->Links().contains(QStringLiteral("big.html")));
}

TEST_F(ImageDialogTest, UntitledDocumentGetsAFileUrlAndTheVisualViewAbsolutePlacement)
{
    const ImageRun run = runImage(true, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.chkIncludeSize->setChecked(false);
        d.cboAlign->setCurrentText(QStringLiteral("Default (None)"));
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.markup, "<img src=\"file://" + picture.toUtf8() +
                              "\" alt=\"\" border=\"0\" style=\"Z-INDEX: 100; POSITION: absolute;\">");
}

TEST_F(ImageDialogTest, CancelReturnsNothingButRemembersTheFolderShown)
{
    const QString other = tree.makeDir(QStringLiteral("elsewhere"));
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.setCurrentFolder(other);
        d.cancelButton()->click();
    });
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.markup, QByteArray("unset"));
    EXPECT_EQ(QDir::cleanPath(Globals().LastImageFolder), QDir::cleanPath(other));
}

TEST_F(ImageDialogTest, AnUnreadablePictureLeavesTheSizeEmpty)
{
    const QString broken = tree.write(QStringLiteral("site/pics/broken.png"), "not a picture");
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(broken);
        EXPECT_TRUE(d.txtWidth->text().isEmpty());
        EXPECT_TRUE(d.txtHeight->text().isEmpty());
        EXPECT_EQ(d.pictureSize(), QSize(0, 0));
        d.cancelButton()->click();
    });
    EXPECT_FALSE(run.ok);
}

TEST_F(ImageDialogTest, APictureFromOutsideTheWorkingFolderIsCopiedInWhenTheUserAgrees)
{
    Globals().WorkingFolder = tree.path(QStringLiteral("site")) + QLatin1Char('/');
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.chkIncludeSize->setChecked(false);
        d.cboAlign->setCurrentIndex(0);
        d.baseFileName = tree.path(QStringLiteral("site/page.html"));
        WhenModal<TfrmWorkingPrompt>([](TfrmWorkingPrompt &prompt) { prompt.btnYes->click(); });
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(tree.exists(QStringLiteral("site/cat.png")));
    EXPECT_EQ(run.markup, QByteArray(R"(<img src="cat.png" alt="" border="0">)"));
}

TEST_F(ImageDialogTest, CancellingTheCopyQuestionKeepsTheDialogOpen)
{
    Globals().WorkingFolder = tree.path(QStringLiteral("site")) + QLatin1Char('/');
    bool stayedOpen = false;
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        WhenModal<TfrmWorkingPrompt>([](TfrmWorkingPrompt &prompt) { prompt.btnCancel->click(); });
        d.okButton()->click();
        stayedOpen = d.isVisible();
        d.cancelButton()->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(tree.exists(QStringLiteral("site/cat.png")));
}
