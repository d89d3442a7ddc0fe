// Converting a picture through Picture Desk's save dialog, on real files: the format follows the
// name chosen, a name without extension takes the chosen type's, and failures say so.
#include "markup/picturedesk/PictureSaveAs.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Answers the save dialog with Name typed in, after choosing Filter when one is given.
void answerSaveDialog(const QString &name, const QString &filter = {}, QString *startFolder = nullptr)
{
    WhenModal<QFileDialog>([=](QFileDialog &files) {
        if (startFolder)
            *startFolder = QDir(files.directory()).absolutePath();
        if (!filter.isEmpty())
            files.selectNameFilter(filter);
        files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        static_cast<QDialog &>(files).accept(); // QFileDialog hides accept()
        if (files.isVisible())
            files.reject();
    });
}

} // namespace

TEST(PictureSaveAs, ThePictureIsWrittenInTheFormatOfTheNameChosen)
{
    TempTree tree;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString picture = tree.path(QStringLiteral("cat.png"));
    ASSERT_TRUE(image.save(picture));
    QString startFolder;
    answerSaveDialog(tree.path(QStringLiteral("cat.gif")), {}, &startFolder);
    EXPECT_EQ(SavePictureAs(picture, nullptr), tree.path(QStringLiteral("cat.gif")));
    EXPECT_EQ(startFolder, tree.path());
    QImageReader gif(tree.path(QStringLiteral("cat.gif")));
    EXPECT_EQ(gif.format(), QByteArray("gif"));
    EXPECT_EQ(gif.size(), QSize(30, 20));

    // No extension typed: the chosen type's first one.
    answerSaveDialog(tree.path(QStringLiteral("small")), QStringLiteral("JPEG (JPG) (*.jpg *.jpeg)"));
    EXPECT_EQ(SavePictureAs(picture, nullptr), tree.path(QStringLiteral("small.jpg")));
    EXPECT_EQ(QImageReader(tree.path(QStringLiteral("small.jpg"))).format(), QByteArray("jpeg"));
}

TEST(PictureSaveAs, CancelAndFailuresWriteNothing)
{
    TempTree tree;
    PromptRecorder prompts;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = tree.path(QStringLiteral("dot.bmp"));
    ASSERT_TRUE(image.save(picture));
    WhenModal<QFileDialog>([](QFileDialog &files) { files.reject(); });
    EXPECT_TRUE(SavePictureAs(picture, nullptr).isEmpty());
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files), QStringList{QStringLiteral("dot.bmp")});
    EXPECT_TRUE(prompts.texts().isEmpty());

    // A file that is no picture gives a message before any dialog; a missing one does nothing.
    tree.write(QStringLiteral("bad.png"), "no picture here");
    EXPECT_TRUE(SavePictureAs(tree.path(QStringLiteral("bad.png")), nullptr).isEmpty());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("The picture could not be read:")));
    EXPECT_TRUE(SavePictureAs(tree.path(QStringLiteral("missing.png")), nullptr).isEmpty());
    EXPECT_EQ(prompts.texts().size(), 1);
}
