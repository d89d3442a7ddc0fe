// Picture Desk's window on real picture files: its menu commands, the save prompt on every way out,
// saving in each format, the bits per sample, and the mended failures (a file that is no picture,
// a save that cannot be written, an animation losing its frames).
#include "markup/picturedesk/PictureDeskForm.h"
#include "markup/picturedesk/PicturePreviews.h"
#include "markup/picturedesk/RotateForm.h"
#include "platform/RulerBar.h"
#include "support/AnimatedGif.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/ScopedGlobals.h"
#include "support/TableRows.h"
#include "support/TempTree.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "NumberedPicture.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

using namespace PictureDeskItem;

namespace {

// Converts whatever format the desk keeps its picture in to RGB32, so that every equality and
// pixel check below compares images of one format.
QImage shown(const TfrmPictureDesk &desk)
{
    return desk.Picture().Image().convertToFormat(QImage::Format_RGB32);
}

// Each test gets its own temporary folder for picture files, and a recorder that collects each
// message the desk shows; texts() and prompts() are read back after the calls under test.
class PictureDeskTest : public ::testing::Test
{
protected:
    TempTree tree;
    PromptRecorder prompts{PromptButton::Ok};

    // Writes the image into the test's folder under the given name and returns its full path;
    // QImage::save picks the file format from the suffix, and a failed write shows as a test
    // failure without stopping the test.
    QString picture(const QString &name, const QImage &image = numberedPicture())
    {
        const QString path = tree.path(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

} // namespace

// Every case is a pair of turns that must cancel out; Rotate90 followed by Rotate270 cancels
// because both turn clockwise and add up to 360 degrees.
TEST_F(PictureDeskTest, TurnsAndTheirOppositesGiveBackThePicturePixelForPixel)
{
    struct Case {
        int first, second;
    };
    const Case cases[] = {{Rotate90, Rotate90Ccw}, {Rotate180, Rotate180},    {Rotate270, Rotate270Ccw},
                          {Rotate90Ccw, Rotate90}, {Rotate180Ccw, Rotate180}, {Rotate90, Rotate270}};
    // One desk serves every case, so each pair starts from the picture the previous pair gave
    // back; that works only if every pair restores it exactly.
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("n.png")));
    const QImage start = shown(desk);
    for (const Case &c : cases) {
        desk.BarItemClick(c.first);
        // The numbered picture has a different colour in every pixel, so any turn, including 180
        // degrees, must change what is shown.
        EXPECT_NE(shown(desk), start) << c.first;
        EXPECT_TRUE(desk.FModified);
        desk.BarItemClick(c.second);
        EXPECT_EQ(shown(desk), start) << c.first << " then " << c.second;
    }
    // 90 degrees clockwise: the bottom-left pixel comes to the top-left.
    desk.BarItemClick(Rotate90);
    // The 5 by 3 picture turned 90 degrees becomes 3 by 5, and its bottom-left pixel at (0, 2)
    // ends up at (0, 0).
    EXPECT_EQ(shown(desk).size(), QSize(3, 5));
    EXPECT_EQ(shown(desk).pixel(0, 0), start.pixel(0, 2));
    // Undo goes back level by level.
    desk.BarItemClick(Undo);
    EXPECT_EQ(shown(desk), start);
    // The turns made in the loop are still on the undo stack, so Undo stays enabled after one step
    // back.
    EXPECT_TRUE(desk.Item(Undo)->isEnabled());
}

TEST_F(PictureDeskTest, GreyNegativeAndColourCountsOnASmallPicture)
{
    QImage four(2, 2, QImage::Format_RGB32);
    four.setPixel(0, 0, qRgb(255, 0, 0));
    four.setPixel(1, 0, qRgb(0, 255, 0));
    four.setPixel(0, 1, qRgb(10, 20, 30));
    four.setPixel(1, 1, qRgb(255, 255, 255));
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("four.bmp"), four));
    // Negative takes each channel from 255: (255, 0, 0) becomes (0, 255, 255), and (10, 20, 30)
    // becomes (245, 235, 225).
    desk.BarItemClick(Negative);
    EXPECT_EQ(shown(desk).pixel(0, 0), qRgb(0, 255, 255));
    EXPECT_EQ(shown(desk).pixel(0, 1), qRgb(245, 235, 225));
    EXPECT_EQ(shown(desk).pixel(1, 1), qRgb(0, 0, 0));
    // Undo before each effect, so every effect starts from the four original pixels and not from
    // the previous result.
    desk.BarItemClick(Undo);
    desk.BarItemClick(Grayscale);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const QRgb p = shown(desk).pixel(x, y);
            EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
    EXPECT_EQ(shown(desk).pixel(1, 1), qRgb(255, 255, 255));
    // 256 colours keep a picture of four; the progress bar is gone again afterwards.
    desk.BarItemClick(Undo);
    // Reducing to 256 colours cannot change a picture that has only four, so the result must equal
    // the input exactly.
    desk.BarItemClick(Colors256);
    EXPECT_EQ(shown(desk), four);
    EXPECT_TRUE(desk.ProgressBar1->isHidden());
    EXPECT_EQ(desk.ProgressBar1->value(), 0);
    desk.BarItemClick(ImageProperties);
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_TRUE(prompts.texts().last().endsWith(QStringLiteral("Colors\t\t\t4"))) << qPrintable(prompts.texts().last());
}

TEST_F(PictureDeskTest, CustomColourResolutionTakesOnlyANumberAboveNought)
{
    struct Case {
        const char *answer;
        int colors; // 0: the picture stays as it was
    };
    // Only a whole number above nought is taken; text, nought, a negative number and an empty
    // answer all leave the picture unchanged.
    const Case cases[] = {{"abc", 0}, {"0", 0}, {"-3", 0}, {"", 0}, {"2", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // A new desk for each case, so FModified starts false and cannot be carried over from the
        // previous answer.
        TfrmPictureDesk desk;
        desk.Load(picture(QStringLiteral("c.png")));
        const QImage start = shown(desk);
        // The dialog handler is set up before the click, because the click does not return until
        // the modal dialog has closed.
        WhenModal<QInputDialog>([&](QInputDialog &ask) {
            EXPECT_EQ(ask.windowTitle(), QStringLiteral("Reduce Colors"));
            EXPECT_EQ(ask.labelText(), QStringLiteral("Insert colors of image:"));
            EXPECT_TRUE(ask.textValue().isEmpty());
            ask.setTextValue(QString::fromLatin1(c.answer));
            ask.accept();
        });
        desk.BarItemClick(CustomColors);
        if (c.colors == 0) {
            EXPECT_EQ(shown(desk), start) << c.answer;
            EXPECT_FALSE(desk.FModified) << c.answer;
        } else {
            EXPECT_EQ(PictureEdits::CountColors(desk.Picture().Image()), c.colors);
            EXPECT_TRUE(desk.FModified);
        }
    }
}

TEST_F(PictureDeskTest, SavingInEachFormatReadsBackAtTheSameSize)
{
    TfrmPictureDesk desk;
    // Each turn of 180 degrees keeps the 33 by 21 size and marks the picture as changed, so every
    // Save in the loop has a change to write.
    desk.Load(picture(QStringLiteral("start.png"), numberedPicture(33, 21)));
    for (const char *name : {"out.png", "out.jpg", "out.jpeg", "out.gif", "out.bmp"}) {
        const QString target = tree.path(QString::fromLatin1(name));
        desk.BarItemClick(Rotate180);
        ASSERT_TRUE(desk.Save(target)) << name;
        EXPECT_FALSE(desk.FModified);
        EXPECT_EQ(desk.FImageFile, target);
        EXPECT_TRUE(desk.StatusText().endsWith(QString::fromLatin1(name)));
        QImageReader back(target);
        EXPECT_EQ(back.size(), QSize(33, 21)) << name;
        // QImageReader names both .jpg and .jpeg files "jpeg"; every other suffix is expected to
        // match the format name as it stands.
        EXPECT_EQ(back.format(), QFileInfo(target).suffix() == "jpeg" ? QByteArray("jpeg")
                                 : QFileInfo(target).suffix().toLatin1() == "jpg"
                                     ? QByteArray("jpeg")
                                     : QFileInfo(target).suffix().toLatin1());
    }
    // Saving in any of these formats must show no message at all.
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(PictureDeskTest, HighAndTrueColourAreShownByThePropertiesAndUsedOnSave)
{
    QImage odd(2, 1, QImage::Format_RGB32);
    odd.setPixel(0, 0, qRgb(13, 101, 203));
    odd.setPixel(1, 0, qRgb(250, 3, 77));
    struct Case {
        int item;
        int bits;
        bool exact; // the saved levels are the picture's own
    };
    // HighColor should write 16 bits per sample and lose precision; TrueColor should write 24 bits
    // and keep every level.
    for (const Case &c : {Case{HighColor, 16, false}, Case{TrueColor, 24, true}}) {
        TfrmPictureDesk desk;
        desk.Load(picture(QStringLiteral("odd.png"), odd));
        desk.BarItemClick(c.item);
        // Choosing a colour depth changes only how the picture will be saved, so the shown pixels
        // and FModified stay as they were.
        EXPECT_FALSE(desk.FModified); // the pixels shown are not changed
        EXPECT_EQ(shown(desk), odd);
        prompts.clear();
        desk.BarItemClick(ImageProperties);
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("Bits Per Sample\t\t%1\n").arg(c.bits)))
            << qPrintable(prompts.texts().first());
        const QString target = tree.path(QStringLiteral("saved%1.png").arg(c.bits));
        ASSERT_TRUE(desk.Save(target));
        const QImage back = QImage(target).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back == odd, c.exact) << c.bits;
        // A red of 13 has no exact 5-bit level, so at 16 bits the first pixel comes back changed,
        // and it must match what Qt's own RGB16 round trip gives.
        if (!c.exact) {
            // 5 bits of red and blue, 6 of green.
            EXPECT_EQ(back.pixel(0, 0),
                      odd.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32).pixel(0, 0));
            EXPECT_NE(back.pixel(0, 0), odd.pixel(0, 0));
        }
    }
}

TEST_F(PictureDeskTest, TheSavePromptGuardsInsertTagAndClosing)
{
    struct Case {
        PromptButton answer;
        bool accepted;    // the window closed with OK
        bool fileChanged; // the file on disk was saved
    };
    // Yes saves and closes, No closes without saving, and Cancel keeps the window open and writes
    // nothing.
    const Case cases[] = {
        {PromptButton::Yes, true, true}, {PromptButton::No, true, false}, {PromptButton::Cancel, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // Writing p.bmp again on each pass gives every case the original file, so `before` is that
        // case's own starting content.
        const QString file = picture(QStringLiteral("p.bmp"));
        // The file is made writable so that the Yes case can save over it.
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
        const QByteArray before = tree.read(QStringLiteral("p.bmp"));
        prompts.clear();
        prompts.queueAnswer(c.answer);
        bool stillOpen = false;
        // ExecutePictureDesk runs the desk as a modal window; this handler makes the change and
        // clicks Insert Tag from inside that window.
        WhenModal<TfrmPictureDesk>([&](TfrmPictureDesk &desk) {
            EXPECT_EQ(desk.FImageFile, file);
            EXPECT_FALSE(desk.imgIEN->isHidden());
            desk.BarItemClick(Negative);
            desk.BarItemClick(InsertTag);
            stillOpen = desk.isVisible();
            if (stillOpen) {
                // Cancel kept the window; leaving without saving ends the test case.
                prompts.queueAnswer(PromptButton::No);
                desk.BarItemClick(Exit);
            }
        });
        QString result = file;
        EXPECT_EQ(ExecutePictureDesk(result, false), c.accepted);
        ASSERT_GE(prompts.texts().size(), 1);
        EXPECT_EQ(prompts.texts().first(), QStringLiteral("Save Changes to \"") + file + QStringLiteral("\"?"));
        EXPECT_EQ(prompts.prompts().first().buttons, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
        // Only Cancel leaves the window open after Insert Tag.
        EXPECT_EQ(stillOpen, c.answer == PromptButton::Cancel);
        EXPECT_EQ(result, file);
        EXPECT_EQ(tree.read(QStringLiteral("p.bmp")) != before, c.fileChanged);
    }
    // Closing by the close box asks too; Cancel keeps the window open.
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("q.png")));
    desk.show();
    desk.BarItemClick(Negative);
    prompts.clear();
    prompts.queueAnswer(PromptButton::Cancel);
    desk.close();
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(prompts.texts().size(), 1);
    prompts.queueAnswer(PromptButton::No);
    desk.close();
    EXPECT_FALSE(desk.isVisible());
}

TEST_F(PictureDeskTest, AFileThatIsNoPictureGivesAMessageAndChangesNothing)
{
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("good.png")));
    const QImage start = shown(desk);
    // Content that is not a picture, written under a .jpg name.
    const QString bad = tree.write(QStringLiteral("bad.jpg"), "this is no picture");
    desk.Load(bad);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("The picture could not be read:")));
    // A failed load keeps the earlier file name and its pixels.
    EXPECT_EQ(desk.FImageFile, tree.path(QStringLiteral("good.png")));
    EXPECT_EQ(shown(desk), start);
    // A missing file does nothing at all.
    desk.Load(tree.path(QStringLiteral("missing.png")));
    // A missing file gets no message of its own, so the count stays at one.
    EXPECT_EQ(prompts.texts().size(), 1);
}

TEST_F(PictureDeskTest, ASaveThatCannotBeWrittenIsReportedAndKeepsTheChanges)
{
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("keep.png")));
    desk.BarItemClick(Negative);
    // A folder that does not exist makes Save return false; the picture stays modified and keeps
    // its old file name.
    EXPECT_FALSE(desk.Save(tree.path(QStringLiteral("no/such/folder/keep.png"))));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("The picture could not be written:")));
    EXPECT_TRUE(desk.FModified);
    EXPECT_EQ(desk.FImageFile, tree.path(QStringLiteral("keep.png")));

    // A read-only folder (a read-only mount, since root may write anywhere else).
    const QString locked = tree.makeDir(QStringLiteral("locked"));
    const QByteArray mountPoint = QFile::encodeName(locked);
    // Root may write into any ordinary folder, so a read-only tmpfs mount is needed; without root,
    // or without the mount, the rest is skipped.
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a read-only folder needs a mount";
    const bool readOnly = ::mount("tmpfs", mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    const bool saved = readOnly && desk.Save(locked + QStringLiteral("/keep.png"));
    // The folder is listed while it is still mounted, hidden files included, so that any file a
    // failed save left behind shows up.
    const QStringList left = QDir(locked).entryList(QDir::Files | QDir::Hidden);
    ::umount2(mountPoint.constData(), MNT_DETACH);
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(','));
    // One message from the earlier failed save and one from this one.
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(desk.FModified);
}

TEST_F(PictureDeskTest, SavingAnAnimationWarnsThatOnlyTheFirstFrameIsKept)
{
    const QString gif = tree.write(QStringLiteral("blink.gif"), TwoFrameGif());
    const QByteArray before = tree.read(QStringLiteral("blink.gif"));
    TfrmPictureDesk desk;
    desk.Load(gif);
    desk.BarItemClick(Negative);
    prompts.queueAnswer(PromptButton::Cancel);
    // The warning comes before anything is written, so Cancel leaves the GIF on disk byte for byte
    // as it was.
    EXPECT_FALSE(desk.Save(gif));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("only its first frame is kept")));
    EXPECT_EQ(tree.read(QStringLiteral("blink.gif")), before);
    prompts.queueAnswer(PromptButton::Ok);
    // With OK the save goes ahead and writes a single frame.
    EXPECT_TRUE(desk.Save(gif));
    QImageReader back(gif);
    EXPECT_EQ(back.imageCount(), 1);
    EXPECT_EQ(back.read().convertToFormat(QImage::Format_RGB32).pixel(0, 0), qRgb(255, 255, 255));
    // Saved once, the picture has one frame left: no more warnings.
    EXPECT_TRUE(desk.Save(gif));
    EXPECT_EQ(prompts.texts().size(), 2);
}

TEST_F(PictureDeskTest, HidingTheRulersMovesThePictureToTheTopLeft)
{
    TfrmPictureDesk desk;
    desk.resize(400, 300);
    // A 500-pixel-wide picture in a 400-pixel-wide window, so the view has to scroll sideways.
    desk.Load(picture(QStringLiteral("r.png"), numberedPicture(500, 40)));
    desk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk));
    // With the rulers shown, the picture view starts 23 pixels in from the left and from the top,
    // past the rulers.
    EXPECT_EQ(desk.imgIEN->pos(), QPoint(23, 23));
    EXPECT_TRUE(desk.TopRuler->isVisible());
    EXPECT_TRUE(desk.Item(ShowRulers)->isChecked());
    // Wider than the room: the view takes the room left and scrolls.
    EXPECT_EQ(desk.imgIEN->width(), desk.pnlImage->width() - 23);
    // Hiding the rulers moves the view to (0, 0) and gives it the full width of the panel.
    desk.Item(ShowRulers)->trigger();
    EXPECT_EQ(desk.imgIEN->pos(), QPoint(0, 0));
    EXPECT_FALSE(desk.TopRuler->isVisible());
    EXPECT_FALSE(desk.LeftRuler->isVisible());
    EXPECT_EQ(desk.imgIEN->width(), desk.pnlImage->width());
    desk.Item(ShowRulers)->trigger();
    EXPECT_EQ(desk.imgIEN->pos(), QPoint(23, 23));
}

TEST_F(PictureDeskTest, AnEmptyWindowOffersOnlyOpenShowRulersAndExit)
{
    TfrmPictureDesk desk;
    desk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk));
    // Without a picture the view is hidden, and only Open, Show Rulers and Exit are usable.
    EXPECT_TRUE(desk.imgIEN->isHidden());
    for (int tag : {OpenImage, Exit, ShowRulers})
        EXPECT_TRUE(desk.Item(tag)->isEnabled()) << tag;
    for (int tag : {Save, SaveAs, Undo, ImageProperties, InsertTag, Refresh, Rotate90, RotateAnyAngle, Grayscale,
                    CustomColors, Effects, ImageAdjust, Negative})
        EXPECT_FALSE(desk.Item(tag)->isEnabled()) << tag;
    EXPECT_EQ(desk.Item(Rotate90Ccw)->text(), QStringLiteral("Rotate 90\u00b0 Counter Clockwise"));
    EXPECT_EQ(desk.Item(RotateAnyAngle)->statusTip(), QStringLiteral("Rotate Any Angle"));
    desk.Load(picture(QStringLiteral("e.png")));
    EXPECT_FALSE(desk.imgIEN->isHidden());
    EXPECT_TRUE(desk.Item(Negative)->isEnabled());
    // Loading enables the editing commands, but Undo stays disabled until there is an edit to
    // undo.
    EXPECT_FALSE(desk.Item(Undo)->isEnabled());
}

TEST_F(PictureDeskTest, RotateAnyAngleTurnsByTheChosenAngleOnWhite)
{
    QImage black(20, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("b.png"), black));
    WhenModal<TfRotate>([](TfRotate &rotate) {
        EXPECT_EQ(rotate.windowTitle(), QStringLiteral("Rotate preview"));
        EXPECT_TRUE(rotate.chkAntialias->isChecked());
        // The track bar and the edit are linked both ways: each one follows a change in the other.
        rotate.TrackBar1->setValue(45); // the track bar writes the angle into the edit
        EXPECT_EQ(rotate.Edit1->value(), 45);
        rotate.Edit1->setValue(30);
        EXPECT_EQ(rotate.TrackBar1->value(), 30);
        rotate.chkAntialias->setChecked(false);
        rotate.okClicked();
    });
    desk.BarItemClick(RotateAnyAngle);
    // The result must equal RotatePicture at 30 degrees without antialiasing on a white
    // background; the corners of the turned picture lie outside the original, so (0, 0) is white.
    EXPECT_EQ(shown(desk),
              PictureEdits::RotatePicture(black, 30, false, Qt::white).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(shown(desk).pixel(0, 0), qRgb(255, 255, 255));
    // "No Way!" leaves the picture.
    const QImage turned = shown(desk);
    // Rejecting the dialog discards the angle typed in it, so the picture stays as the 30-degree
    // turn left it.
    WhenModal<TfRotate>([](TfRotate &rotate) {
        rotate.Edit1->setValue(90);
        rotate.reject();
    });
    desk.BarItemClick(RotateAnyAngle);
    EXPECT_EQ(shown(desk), turned);
}

TEST_F(PictureDeskTest, ThePreviewsDialogAppliesThePageShownWithItsSettings)
{
    QImage grey(8, 6, QImage::Format_RGB32);
    grey.fill(qRgb(100, 100, 100));
    TfrmPictureDesk desk;
    desk.Load(picture(QStringLiteral("g.png"), grey));
    WhenModal<TfrmPicturePreviews>([](TfrmPicturePreviews &previews) {
        EXPECT_EQ(previews.windowTitle(), QStringLiteral("Image Adjust"));
        EXPECT_EQ(previews.Pages->count(), 6);
        // Page 3 is the RGB page; adding 50 to red turns the grey (100, 100, 100) into (150, 100,
        // 100), both in the preview and, after OK, across the whole picture.
        previews.Pages->setCurrentIndex(3); // RGB
        previews.findChild<QSpinBox *>(QStringLiteral("RGB/Red:"))->setValue(50);
        EXPECT_EQ(previews.After->pixmap().toImage().pixel(1, 1), qRgb(150, 100, 100));
        previews.okClicked();
    });
    desk.BarItemClick(ImageAdjust);
    EXPECT_EQ(shown(desk).pixel(3, 3), qRgb(150, 100, 100));
    EXPECT_TRUE(desk.FModified);
    // The Effects command opens the same previews dialog under another title; rejecting it leaves
    // the adjusted picture unchanged.
    WhenModal<TfrmPicturePreviews>([](TfrmPicturePreviews &previews) {
        EXPECT_EQ(previews.windowTitle(), QStringLiteral("Effects"));
        previews.reject();
    });
    desk.BarItemClick(Effects);
    EXPECT_EQ(shown(desk).pixel(3, 3), qRgb(150, 100, 100));
}

TEST_F(PictureDeskTest, SaveAsOnlyWritesTheChosenFormatAndAnswersFalse)
{
    const QString png = picture(QStringLiteral("conv.png"), numberedPicture(12, 7));
    WhenModal<QFileDialog>([&](QFileDialog &files) {
        files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(tree.path(QStringLiteral("conv.gif")));
        // If accepting did not close the file dialog, rejecting it keeps the test from waiting
        // forever.
        static_cast<QDialog &>(files).accept();
        if (files.isVisible())
            files.reject();
    });
    QString file = png;
    // With true, ExecutePictureDesk goes straight to Save As; it returns false but sets the file
    // to the path chosen, here a GIF written at the original size.
    EXPECT_FALSE(ExecutePictureDesk(file, true));
    EXPECT_EQ(file, tree.path(QStringLiteral("conv.gif")));
    EXPECT_EQ(QImageReader(file).format(), QByteArray("gif"));
    EXPECT_EQ(QImageReader(file).size(), QSize(12, 7));
}

TEST_F(PictureDeskTest, OpenAsksAboutChangesThenStartsInThePicturesFolder)
{
    ScopedGlobals globals;
    // The pictures folder is set for this test only, while `globals` lives.
    Globals().GraphicsFolder = tree.makeDir(QStringLiteral("graphics"));
    const QString second = picture(QStringLiteral("graphics/second.png"), numberedPicture(7, 4));
    TfrmPictureDesk desk;
    QString startFolder;
    QStringList filters;
    // Sets up the file dialog for the next Open: it records the folder the dialog starts in and
    // its filters, then picks the given file.
    const auto pick = [&](const QString &file) {
        WhenModal<QFileDialog>([&, file](QFileDialog &files) {
            startFolder = QDir(files.directory()).absolutePath();
            filters = files.nameFilters();
            files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog &>(files).accept(); // QFileDialog hides accept()
            if (files.isVisible())
                files.reject();
        });
    };
    // No picture yet: the pictures folder.
    pick(second);
    desk.BarItemClick(OpenImage);
    EXPECT_EQ(startFolder, tree.path(QStringLiteral("graphics")));
    ASSERT_FALSE(filters.isEmpty());
    // Six filters are offered, and the first one combines every extension the desk reads.
    EXPECT_EQ(filters.first(), QStringLiteral("All graphics (*.jpg *.jpeg *.gif *.png *.bmp)"));
    EXPECT_EQ(filters.size(), 6);
    EXPECT_EQ(desk.FImageFile, second);
    EXPECT_EQ(desk.Picture().Image().size(), QSize(7, 4));

    // A changed picture: Cancel in the save prompt stops the Open; No goes on, in the picture's folder.
    const QString first = picture(QStringLiteral("first.png"));
    desk.Load(first);
    desk.BarItemClick(Negative);
    // With an unsaved change, Open asks first; Cancel stops before the file dialog, so the first
    // picture and its change stay.
    prompts.queueAnswer(PromptButton::Cancel);
    desk.BarItemClick(OpenImage);
    EXPECT_EQ(desk.FImageFile, first);
    EXPECT_TRUE(desk.FModified);
    prompts.queueAnswer(PromptButton::No);
    pick(second);
    desk.BarItemClick(OpenImage);
    // Once the desk holds a picture, Open starts in that picture's folder (here the tree's root)
    // instead of the pictures folder.
    EXPECT_EQ(startFolder, tree.path());
    EXPECT_EQ(desk.FImageFile, second);
    EXPECT_FALSE(desk.FModified);
}
