// "Convert Image Format..." from the Files page's pop-up, on real files: the picture goes out in the
// format of the name chosen in the save dialog and the list shows it; failures are told, nothing
// half-written is left, and an animation is only flattened to its first frame after a warning.
#include "../MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "markup/picturedesk/PictureDeskForm.h"
#include "shell/sidepanel/FilesPage.h"
#include "shell/sidepanel/SidePanel.h"
#include "support/AnimatedGif.h"
#include "support/DialogRunner.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>

namespace {

// Answers the save dialog with Name typed in.
void answerSaveDialog(const QString &name)
{
    WhenModal<QFileDialog>([name](QFileDialog &files) {
        files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        static_cast<QDialog &>(files).accept(); // QFileDialog hides accept()
        if (files.isVisible())
            files.reject();
    });
}

} // namespace

class ConvertPictureTest : public MainWindowTest
{
protected:
    // The window with the Files page on Folder.
    void openOn(const QString &folder)
    {
        openWindow();
        window->RunCommand(Cmd::FilesTab);
        files().ShowFolder(folder);
    }
    TFilesPage &files() { return *window->pnlSidePanel->Files; }
    int listed()
    {
        QAbstractItemView *view = files().CurrentView();
        return view->model()->rowCount(view->rootIndex());
    }
    // The pop-up's command on File, as a right-click on it would leave the panel.
    void convert(const QString &file)
    {
        TSidePanel &panel = *window->pnlSidePanel;
        panel.FContextFileName = file;
        panel.UpdateFileBrowserMenu(file);
        ASSERT_TRUE(enabled("miConvertImage"));
        window->RunCommand(Cmd::ConvertImage);
    }
};

TEST_F(ConvertPictureTest, PngGoesOutInTheFormatOfTheChosenNameAtTheSameSizeAndTheListShowsIt)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString png = home.path(QStringLiteral("site/leaf.png"));
    QDir().mkpath(home.path(QStringLiteral("site")));
    ASSERT_TRUE(image.save(png));
    openOn(home.path(QStringLiteral("site")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 10000));

    const std::pair<const char *, QByteArray> cases[] = {
        {"leaf.gif", "gif"}, {"leaf.jpg", "jpeg"}, {"leaf.bmp", "bmp"}};
    for (const auto &[name, format] : cases) {
        SCOPED_TRACE(name);
        const QString target = home.path(QStringLiteral("site/") + QLatin1String(name));
        answerSaveDialog(target);
        convert(png);
        QImageReader written(target);
        EXPECT_EQ(written.format(), format);
        EXPECT_EQ(written.read().size(), QSize(30, 20));
    }
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == 4; }, 10000));

    // The pop-up offers the command for pictures only.
    window->pnlSidePanel->UpdateFileBrowserMenu(home.write(QStringLiteral("site/notes.txt"), "x"));
    EXPECT_FALSE(enabled("miConvertImage"));
}

TEST_F(ConvertPictureTest, UndecodablePictureAndFailedSaveAreToldAndWriteNothing)
{
    const QString bad = home.write(QStringLiteral("site/broken.png"), "no picture here");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString good = home.path(QStringLiteral("site/blue.png"));
    ASSERT_TRUE(image.save(good));
    openOn(home.path(QStringLiteral("site")));

    // No save dialog for a picture that cannot be read: only the message.
    convert(bad);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("The picture could not be read:")));

    // A folder that takes no new file, not even from an administrator.
    const QString unwritable = QStringLiteral("/proc/velvor-blue.gif");
    answerSaveDialog(unwritable);
    convert(good);
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("The picture could not be written:")));
    EXPECT_TRUE(prompts.texts().last().contains(unwritable));
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_EQ(QDir(home.path(QStringLiteral("site"))).entryList(QDir::Files).size(), 2);
}

TEST_F(ConvertPictureTest, AnimatedGifIsFlattenedToItsFirstFrameOnlyAfterTheWarning)
{
    const QString animated = home.write(QStringLiteral("site/blink.gif"), TwoFrameGif());
    ASSERT_EQ(QImageReader(animated).imageCount(), 2);
    openOn(home.path(QStringLiteral("site")));
    const QString target = home.path(QStringLiteral("site/blink.png"));

    // Cancel in the warning: nothing written.
    prompts.queueAnswer(PromptButton::Cancel);
    answerSaveDialog(target);
    convert(animated);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("only its first frame is kept")));
    EXPECT_EQ(prompts.prompts().first().buttons, PromptButton::Ok | PromptButton::Cancel);
    EXPECT_FALSE(QFileInfo::exists(target));

    // OK: the first frame, black.
    prompts.queueAnswer(PromptButton::Ok);
    answerSaveDialog(target);
    convert(animated);
    EXPECT_EQ(prompts.texts().size(), 2);
    const QImage first(target);
    ASSERT_EQ(first.size(), QSize(1, 1));
    EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(ConvertPictureTest, EditAndInsertHandsTheEditedPictureToTheDocument)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    home.makeDir(QStringLiteral("site"));
    const QString png = home.path(QStringLiteral("site/wide.png"));
    ASSERT_TRUE(image.save(png));
    openOn(home.path(QStringLiteral("site")));
    Globals().WorkingFolder = home.path(QStringLiteral("site/")); // no offer to copy the picture there
    const QString page = home.write(QStringLiteral("site/page.html"), "<html><body>\r\n</body></html>\r\n");
    ASSERT_TRUE(DocumentOpen(page));
    TSidePanel &panel = *window->pnlSidePanel;
    panel.FContextFileName = png;
    panel.UpdateFileBrowserMenu(png);

    // Leaving the desk without inserting changes nothing.
    const QByteArray before = DocumentGetText();
    WhenModal<TfrmPictureDesk>([](TfrmPictureDesk &desk) { desk.BarItemClick(PictureDeskItem::Exit); });
    window->DispatchCommand(Cmd::EditPictureAndInsert, {}, {}); // no item carries it
    EXPECT_EQ(DocumentGetText(), before);

    // Turned and saved on the way out: the tag has the new size.
    WhenModal<TfrmPictureDesk>([this](TfrmPictureDesk &desk) {
        desk.BarItemClick(PictureDeskItem::Rotate90);
        prompts.queueAnswer(PromptButton::Yes);
        desk.BarItemClick(PictureDeskItem::InsertTag);
    });
    window->DispatchCommand(Cmd::EditPictureAndInsert, {}, {}); // no item carries it
    const QByteArray text = DocumentGetText();
    EXPECT_TRUE(text.contains("wide.png\" width=\"20\" height=\"30\"")) << text.constData();
    EXPECT_EQ(QImage(png).size(), QSize(20, 30));
}
