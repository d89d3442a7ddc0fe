// The image dialog run through its entry routine on real picture files, filled and closed the way a
// user would.
#include "documents/EditorSettings.h"
#include "documents/dialogs/WorkingPromptForm.h"
#include "markup/FileBrowserPane.h"
#include "markup/image/ImageForm.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture that gives each test its own settings object, a 64 by 48 red cat.png in site/pics, and
// globals that point the dialog at that folder.
class ImageDialogTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // These are the extensions the pane and the picture checks work from. .png must be among
        // them for cat.png to be listed.
        Globals().ImageFileExts = QStringLiteral(".gif;.jpg;.jpeg;.png;.bmp");
        m_settings = std::make_unique<TEditorSettings>();
        m_settings->SetIniFile(Globals().UserFolder + QStringLiteral("brisk.ini"));
        // Settings is a global pointer into m_settings. TearDown clears it before the object is
        // released.
        Settings = m_settings.get();
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        picture = tree.path(QStringLiteral("site/pics/cat.png"));
        QDir().mkpath(tree.path(QStringLiteral("site/pics")));
        // If the picture cannot be saved, the ASSERT ends SetUp, because the tests pick this file.
        ASSERT_TRUE(image.save(picture));
        Globals().LastImageFolder = tree.path(QStringLiteral("site/pics"));
        Globals().IniPath = tree.path(QStringLiteral("brisk.ini"));
        // The picture lies in the working folder unless a test moves the folder.
        Globals().WorkingFolder = tree.path(QStringLiteral("site/pics")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        // Cleared first so that the global never points at a destroyed settings object.
        Settings = nullptr;
        m_settings.reset();
        UserFolderTest::TearDown();
    }

    QString picture;
    std::unique_ptr<TEditorSettings> m_settings;
};

// markup starts as "unset" so that a test can tell whether a closed dialog wrote anything into it.
struct ImageRun {
    QByteArray markup = "unset";
    bool ok = false;
};

ImageRun runImage(bool absolute, std::function<void(TfrmImage &)> user)
{
    ImageRun run;
    // The callback is queued before ExecuteImageForm opens the dialog, and it runs on that dialog
    // while it is modal.
    WhenModal<TfrmImage>(user);
    // absolute asks for the visual view's absolute placement. ok is what the entry routine
    // returns.
    run.ok = ExecuteImageForm(run.markup, absolute);
    return run;
}

} // namespace

TEST_F(ImageDialogTest, PickingAPictureFromTheListReadsItsSizeAndOkInsertsTheElement)
{
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Image"));
        // OK stays disabled until a picture is chosen.
        EXPECT_FALSE(d.okButton()->isEnabled());
        // No alignment entry is chosen at first. Left like this, it is written as an empty align
        // attribute.
        EXPECT_EQ(d.cboAlign->currentIndex(), -1);
        EXPECT_EQ(d.currentFolder(), QDir::cleanPath(Globals().LastImageFolder));
        // The file system model fills the list in the background.
        QModelIndex entry;
        // Polls for up to 10 seconds for cat.png to appear under the list's root. listed stays
        // false if it never does.
        const bool listed = QTest::qWaitFor(
            [&] {
                const QModelIndex root = d.FilesList->rootIndex();
                for (int row = 0; row < d.FilesList->model()->rowCount(root); ++row)
                    if (d.FilesList->model()->index(row, 0, root).data().toString() == QStringLiteral("cat.png"))
                        entry = d.FilesList->model()->index(row, 0, root);
                return entry.isValid();
            },
            10000);
        EXPECT_TRUE(listed);
        // Choosing the entry selects the picture and reads its 64 by 48 size into the width and
        // height fields.
        d.FilesList->setCurrentIndex(entry);
        EXPECT_EQ(d.picturePath(), picture);
        EXPECT_EQ(d.txtWidth->text(), QStringLiteral("64"));
        EXPECT_EQ(d.txtHeight->text(), QStringLiteral("48"));
        EXPECT_TRUE(d.okButton()->isEnabled());
        d.txtWidth->setText(QStringLiteral("32"));
        // Reset puts back the size read from the picture after the width was edited to 32.
        d.btnReset->click();
        EXPECT_EQ(d.txtWidth->text(), QStringLiteral("64"));
        d.cboAlign->setCurrentText(QStringLiteral("middle"));
        d.txtAltText->setText(QStringLiteral("Red"));
        d.txtBorder->setValue(1);
        d.cboLinkTo->setEditText(QStringLiteral("big.html"));
        // The page sits in site, so the picture in site/pics is written as pics/cat.png.
        d.baseFileName = tree.path(QStringLiteral("site/page.html"));
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(
        run.markup,
        QByteArray(
            R"(<a href="big.html"><img src="pics/cat.png" width="64" height="48" alt="Red" border="1" align="middle"></a>)"));
    // The link target typed is added to the links kept in the settings.
    EXPECT_TRUE(m_settings->Links->Links().contains(QStringLiteral("big.html")));
}

TEST_F(ImageDialogTest, UntitledDocumentGetsAFileUrlAndTheVisualViewAbsolutePlacement)
{
    // absolute is true and no baseFileName is set, so the picture has no page to be relative to.
    const ImageRun run = runImage(true, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.chkIncludeSize->setChecked(false);
        // This choice leaves the align attribute out altogether, unlike the empty choice in the
        // first test.
        d.cboAlign->setCurrentText(QStringLiteral("Default (None)"));
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    // With no page, src is the file URL of the picture's full path. The size is left out because
    // its box was unchecked.
    EXPECT_EQ(run.markup, "<img src=\"file://" + picture.toUtf8()
                              + "\" alt=\"\" border=\"0\" style=\"Z-INDEX: 100; POSITION: absolute;\">");
}

TEST_F(ImageDialogTest, CancelReturnsNothingButRemembersTheFolderShown)
{
    const QString other = tree.makeDir(QStringLiteral("elsewhere"));
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        // The folder shown at the time of cancel becomes LastImageFolder, even though nothing is
        // inserted.
        d.setCurrentFolder(other);
        d.cancelButton()->click();
    });
    EXPECT_FALSE(run.ok);
    // markup still holds its initial text, so ExecuteImageForm did not touch it.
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
        // pictureSize reports 0 by 0 when the file cannot be read as an image.
        EXPECT_EQ(d.pictureSize(), QSize(0, 0));
        d.cancelButton()->click();
    });
    EXPECT_FALSE(run.ok);
}

TEST_F(ImageDialogTest, APictureFromOutsideTheWorkingFolderIsCopiedInWhenTheUserAgrees)
{
    // With the working folder moved up to site, the picture in site/pics lies outside it, so OK
    // asks whether to copy it.
    Globals().WorkingFolder = tree.path(QStringLiteral("site")) + QLatin1Char('/');
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.chkIncludeSize->setChecked(false);
        d.cboAlign->setCurrentIndex(0);
        d.baseFileName = tree.path(QStringLiteral("site/page.html"));
        // Queued before OK so that Yes answers the prompt that OK opens.
        WhenModal<TfrmWorkingPrompt>([](TfrmWorkingPrompt &prompt) { prompt.btnYes->click(); });
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(tree.exists(QStringLiteral("site/cat.png")));
    // The copy lands in site beside the page, so src is the bare file name. Choosing index 0
    // leaves out the align attribute.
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
        // This is read after the OK click returns: the prompt was cancelled and the dialog is
        // still shown.
        stayedOpen = d.isVisible();
        d.cancelButton()->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(run.ok);
    // Cancelling the prompt made no copy.
    EXPECT_FALSE(tree.exists(QStringLiteral("site/cat.png")));
}

TEST_F(ImageDialogTest, ThumbnailSettingsCountOnlyWhenAThumbnailIsAskedFor)
{
    TfrmImage d;
    const auto enabled = [&] {
        return std::vector<bool>{d.txtTNSuffix->isEnabled(),        d.spinTNWidth->isEnabled(),
                                 d.spinTNHeight->isEnabled(),       d.optFormatGIF->isEnabled(),
                                 d.chkTNLinkToOrginal->isEnabled(), d.cboJPGQuality->isEnabled(),
                                 d.lblJPGQuality->isEnabled()};
    };
    // All seven thumbnail controls stay disabled until chkCreateThumbnail is checked.
    EXPECT_EQ(enabled(), std::vector<bool>(7, false));
    EXPECT_EQ(d.txtTNSuffix->text(), QStringLiteral("tn_"));
    EXPECT_EQ(d.spinTNWidth->value(), 50);
    EXPECT_EQ(d.spinTNHeight->minimum(), 10);
    EXPECT_EQ(d.spinTNHeight->maximum(), 1000);
    EXPECT_TRUE(d.optFormatJPEG->isChecked());
    EXPECT_EQ(d.cboJPGQuality->currentText(), QStringLiteral("65"));
    EXPECT_TRUE(d.chkTNLinkToOrginal->isChecked());
    d.chkCreateThumbnail->setChecked(true);
    EXPECT_EQ(enabled(), std::vector<bool>(7, true));
    d.optFormatGIF->setChecked(true);
    // GIF has no quality setting, so only the JPEG quality box and its label are disabled again.
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, true, true, true, false, false}));
}

TEST_F(ImageDialogTest, OkWritesTheThumbnailAndInsertsItLinkedToThePicture)
{
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        // The page sits beside the picture, so the thumbnail's src needs no folder.
        d.baseFileName = tree.path(QStringLiteral("site/pics/page.html"));
        d.chkCreateThumbnail->setChecked(true);
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    // The defaults are prefix tn_, JPEG and width 50. 64 by 48 scaled to width 50 gives a height
    // of 37.5, written as 38, and the thumbnail links to the picture.
    EXPECT_EQ(run.markup,
              QByteArray(
                  R"(<a href="cat.png"><img src="tn_cat.jpg" width="50" height="38" alt="" border="0" align=""></a>)"));
    QImageReader written(tree.path(QStringLiteral("site/pics/tn_cat.jpg")));
    EXPECT_EQ(written.format(), QByteArray("jpeg"));
    EXPECT_EQ(written.size(), QSize(50, 38));
}

TEST_F(ImageDialogTest, AThumbnailThatCannotBeWrittenKeepsTheDialogOpenOnThePicture)
{
    // Records the message prompts the dialog raises, so they can be checked after the run.
    PromptRecorder prompts;
    // A folder holding the thumbnail's name makes writing tn_cat.gif fail.
    tree.makeDir(QStringLiteral("site/pics/tn_cat.gif"));
    bool stayedOpen = false;
    QString shownAfterFailure;
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.baseFileName = tree.path(QStringLiteral("site/pics/page.html"));
        d.chkCreateThumbnail->setChecked(true);
        d.optFormatGIF->setChecked(true);
        d.okButton()->click();
        stayedOpen = d.isVisible();
        // After the failed write, the fields still show the picture's own 64 by 48, not a
        // thumbnail size.
        shownAfterFailure = d.txtWidth->text() + QLatin1Char('x') + d.txtHeight->text();
        // A prefix leading out of the folder is refused the same way.
        d.txtTNSuffix->setText(QStringLiteral("../"));
        d.okButton()->click();
        // The dialog must have stayed open after both refused OK clicks.
        stayedOpen = stayedOpen && d.isVisible();
        // Once the name is free, OK makes the thumbnail of the picture, not of a thumbnail.
        QDir().rmdir(tree.path(QStringLiteral("site/pics/tn_cat.gif")));
        // An empty prefix falls back to tn_, so the name freed above is used.
        d.txtTNSuffix->clear();
        d.spinTNWidth->setValue(32);
        // Width 32 keeps the aspect ratio: 48 × 32 / 64 = 24.
        d.okButton()->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownAfterFailure, QStringLiteral("64x48"));
    // There is one warning for the blocked write and one for the refused prefix. No copy prompt
    // appears, because the picture lies in the working folder.
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompts.prompts()[0].text.contains(
        QDir::toNativeSeparators(tree.path(QStringLiteral("site/pics/tn_cat.gif")))));
    EXPECT_TRUE(prompts.prompts()[1].text.contains(QStringLiteral("prefix")));
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.markup,
              QByteArray(
                  R"(<a href="cat.png"><img src="tn_cat.gif" width="32" height="24" alt="" border="0" align=""></a>)"));
    EXPECT_EQ(QImageReader(tree.path(QStringLiteral("site/pics/tn_cat.gif"))).size(), QSize(32, 24));
    // The "../" prefix wrote nothing in the parent folder.
    EXPECT_FALSE(tree.exists(QStringLiteral("site/tn_cat.gif")));
}

TEST_F(ImageDialogTest, AfterACancelledCopyTheNextThumbnailIsStillMadeFromThePicture)
{
    Globals().WorkingFolder = tree.path(QStringLiteral("site")) + QLatin1Char('/');
    const ImageRun run = runImage(false, [&](TfrmImage &d) {
        d.pickFile(picture);
        d.baseFileName = tree.path(QStringLiteral("site/page.html"));
        d.chkCreateThumbnail->setChecked(true);
        d.chkTNLinkToOrginal->setChecked(false);
        // The first OK's copy prompt is cancelled, so the dialog stays open with the thumbnail
        // option still on.
        WhenModal<TfrmWorkingPrompt>([](TfrmWorkingPrompt &prompt) { prompt.btnCancel->click(); });
        d.okButton()->click();
        // The second OK asks again and copies. It must thumbnail cat.png once more, not the
        // thumbnail lying beside it.
        WhenModal<TfrmWorkingPrompt>([](TfrmWorkingPrompt &prompt) { prompt.btnYes->click(); });
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    // The thumbnail beside the picture was copied into the working folder.
    EXPECT_EQ(run.markup, QByteArray(R"(<img src="tn_cat.jpg" width="50" height="38" alt="" border="0" align="">)"));
    EXPECT_EQ(tree.read(QStringLiteral("site/tn_cat.jpg")), tree.read(QStringLiteral("site/pics/tn_cat.jpg")));
    // A thumbnail made from the thumbnail would carry the prefix twice.
    EXPECT_FALSE(tree.exists(QStringLiteral("site/pics/tn_tn_cat.jpg")));
}

TEST_F(ImageDialogTest, TheCopyNeverReplacesADifferentFileWithoutAsking)
{
    PromptRecorder prompts;
    Globals().WorkingFolder = tree.path(QStringLiteral("site")) + QLatin1Char('/');
    // A different cat.png is already in the working folder: No keeps both and uses the picture
    // where it is.
    QImage other(8, 8, QImage::Format_RGB32);
    other.fill(Qt::green);
    ASSERT_TRUE(other.save(tree.path(QStringLiteral("site/cat.png"))));
    const QByteArray otherBytes = tree.read(QStringLiteral("site/cat.png"));
    // The Copy File question about the file already in site is answered No.
    prompts.queueAnswer(PromptButton::No);
    const auto insert = [&] {
        return runImage(false, [&](TfrmImage &d) {
            d.pickFile(picture);
            d.chkIncludeSize->setChecked(false);
            d.baseFileName = tree.path(QStringLiteral("site/page.html"));
            // The working-folder prompt is answered Yes in each run. What follows depends on the
            // file already in site.
            WhenModal<TfrmWorkingPrompt>([](TfrmWorkingPrompt &prompt) { prompt.btnYes->click(); });
            d.okButton()->click();
        });
    };
    ImageRun run = insert();
    ASSERT_TRUE(run.ok);
    // No keeps the picture where it is, so src points into pics, and the green file is untouched.
    EXPECT_EQ(run.markup, QByteArray(R"(<img src="pics/cat.png" alt="" border="0" align="">)"));
    EXPECT_EQ(tree.read(QStringLiteral("site/cat.png")), otherBytes);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Copy File"));
    // The same file there already: no copy and no second question; the working-folder file is used.
    QFile::remove(tree.path(QStringLiteral("site/cat.png")));
    // site/cat.png now holds the picture's own bytes.
    ASSERT_TRUE(QFile::copy(picture, tree.path(QStringLiteral("site/cat.png"))));
    prompts.clear();
    run = insert();
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.markup, QByteArray(R"(<img src="cat.png" alt="" border="0" align="">)"));
    // An identical file raises no Copy File question.
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(ImageDialogTest, GetFreeGraphicsOpensThePageInTheBrowser)
{
    // Collects the URLs opened while it is in scope.
    OpenedUrls opened;
    TfrmImage d;
    d.btnGetFree->click();
    // Exactly one URL is opened, and it is FreeGraphicsPageURL.
    EXPECT_EQ(opened.urls, QStringList{FreeGraphicsPageURL});
}

TEST_F(ImageDialogTest, ThePaneListsOnlyPicturesAndFoldersAndGoesUp)
{
    tree.write(QStringLiteral("site/pics/notes.txt"), "x");
    tree.write(QStringLiteral("site/pics/LOUD.GIF"), "x");
    tree.makeDir(QStringLiteral("site/pics/more"));
    TfrmImage d;
    // Lists the names under the list's root, sorted case-sensitively, so the upper-case LOUD.GIF
    // comes before cat.png.
    const auto listed = [&] {
        QStringList names;
        const QModelIndex root = d.FilesList->rootIndex();
        for (int row = 0; row < d.FilesList->model()->rowCount(root); ++row)
            names << d.FilesList->model()->index(row, 0, root).data().toString();
        names.sort();
        return names;
    };
    // Waits up to 10 seconds for exactly three entries. On failure, the message lists what was
    // shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed().size() == 3; }, 10000)) << listed().join(' ').toStdString();
    // notes.txt is left out. The upper-case .GIF extension still matches, and folders are listed.
    EXPECT_EQ(listed(), QStringList({"LOUD.GIF", "cat.png", "more"}));
    d.browser->btnUpDir->click();
    EXPECT_EQ(d.currentFolder(), tree.path(QStringLiteral("site")));
    // The folder combo shows the path with native separators.
    EXPECT_EQ(d.browser->FilesCombo->currentText(), QDir::toNativeSeparators(tree.path(QStringLiteral("site"))));
}
