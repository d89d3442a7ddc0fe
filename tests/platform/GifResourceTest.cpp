#include "platform/GifResource.h"
#include "support/TempTree.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QMovie>
#include <QProcess>
#include <QResource>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// One red pixel.
const QByteArray stillGif = QByteArray::fromHex("474946383961010001008000"
                                                "00ff0000000000"
                                                "21f90400000000002c00000000010001000002024401003b");
// Two frames of one pixel each, red then black.
const QByteArray animatedGif = QByteArray::fromHex("474946383961010001008000"
                                                   "00ff0000000000"
                                                   "21f904000a0000002c000000000100010000020244010021f90400"
                                                   "0a0000002c00000000010001000002024c01003b");

// Builds the pictures into a resource file with Qt's own resource compiler and registers it, so the
// test reads ":/pictures/..." exactly as the program does.
class PictureResources
{
public:
    PictureResources()
    {
        m_tree.write("STILL.gif", stillGif);
        m_tree.write("ANIMATED.gif", animatedGif);
        m_tree.write("pictures.qrc", "<RCC><qresource prefix=\"/pictures\"><file>STILL.gif</file>"
                                     "<file>ANIMATED.gif</file></qresource></RCC>");
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
        QProcess compiler;
        compiler.setWorkingDirectory(m_tree.path());
        compiler.start(rcc, {"-binary", "pictures.qrc", "-o", "pictures.rcc"});
        EXPECT_TRUE(compiler.waitForFinished(30000)) << rcc.toStdString();
        EXPECT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();
        m_registered = QResource::registerResource(m_tree.path("pictures.rcc"));
        EXPECT_TRUE(m_registered);
    }
    ~PictureResources()
    {
        if (m_registered)
            QResource::unregisterResource(m_tree.path("pictures.rcc"));
    }

private:
    TempTree m_tree;
    bool m_registered = false;
};

} // namespace

TEST(GifResource, StillPictureBecomesThePixmap)
{
    PictureResources resources;
    QLabel image;
    ASSERT_TRUE(GeneralUtils::LoadGIFResource("STILL", &image));
    EXPECT_EQ(image.pixmap().size(), QSize(1, 1));
    EXPECT_EQ(image.pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.movie(), nullptr);
}

TEST(GifResource, AnimationPlaysAsAMovieAndIsReplacedCleanly)
{
    PictureResources resources;
    QLabel image;
    ASSERT_TRUE(GeneralUtils::LoadGIFResource("ANIMATED", &image));
    ASSERT_NE(image.movie(), nullptr);
    EXPECT_EQ(image.movie()->frameCount(), 2);
    EXPECT_EQ(image.movie()->state(), QMovie::Running);

    ASSERT_TRUE(GeneralUtils::LoadGIFResource("STILL", &image));
    EXPECT_EQ(image.movie(), nullptr);
    EXPECT_FALSE(image.pixmap().isNull());
}

TEST(GifResource, MissingPictureLeavesTheImageAlone)
{
    PictureResources resources;
    QLabel image;
    image.setText("keep");
    EXPECT_FALSE(GeneralUtils::LoadGIFResource("NO_SUCH_PICTURE", &image));
    EXPECT_EQ(image.text(), "keep");
    EXPECT_FALSE(GeneralUtils::LoadGIFResource("STILL", nullptr));
}

// Decoded on another thread and shown on this one, a picture looks as when loaded in one step; an
// animated or missing picture is left to the one-step load.
TEST(GifResource, PictureReadOnAnotherThreadIsShownAsLoaded)
{
    PictureResources resources;
    QImage still;
    QImage animated;
    QImage missing;
    std::thread reader([&] {
        still = GeneralUtils::ReadStillGIFResource("STILL");
        animated = GeneralUtils::ReadStillGIFResource("ANIMATED");
        missing = GeneralUtils::ReadStillGIFResource("NOSUCHPICTURE");
    });
    reader.join();
    EXPECT_TRUE(animated.isNull());
    EXPECT_TRUE(missing.isNull());

    QLabel image;
    ASSERT_TRUE(GeneralUtils::ShowGIFResource("STILL", still, &image));
    EXPECT_EQ(image.pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
    ASSERT_TRUE(GeneralUtils::ShowGIFResource("ANIMATED", animated, &image));
    ASSERT_NE(image.movie(), nullptr);
    EXPECT_EQ(image.movie()->frameCount(), 2);
    EXPECT_FALSE(GeneralUtils::ShowGIFResource("NOSUCHPICTURE", missing, &image));
    EXPECT_NE(image.movie(), nullptr);
}

// A picture decoded ahead is taken by the next read of its name, once; the read after that decodes
// the resource again.
TEST(GifResource, PreparedPictureIsTakenOnce)
{
    auto resources = std::make_unique<PictureResources>();
    GeneralUtils::PrepareStillGIFResource("STILL");
    GeneralUtils::PrepareStillGIFResource("ANIMATED"); // nothing to prepare: it is no still
    resources.reset();

    const QImage prepared = GeneralUtils::ReadStillGIFResource("STILL");
    ASSERT_FALSE(prepared.isNull());
    EXPECT_EQ(prepared.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(GeneralUtils::ReadStillGIFResource("STILL").isNull());
    EXPECT_TRUE(GeneralUtils::ReadStillGIFResource("ANIMATED").isNull());
}
