// The compressor must never change what a page shows: the program's page engine draws each fixture
// page and its compressed form, offscreen, and the two pictures must be the same pixel for pixel.
#include "publishing/compressor/HtmlCompressor.h"

#include "platform/pages/PageView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString PictureFixtures = QStringLiteral(VELVOR_SOURCE_DIR "/tests/publishing/data/compressor");

// True when every pixel has the colour of the first: nothing drawn yet.
bool isBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

// One page view, shown offscreen, reused for every picture.
class PageCamera
{
public:
    PageCamera()
    {
        m_view.resize(900, 1300);
        m_view.show();
    }

    // The page as drawn once its drawing settled: not blank, and unchanged for a while. With a
    // picture to match, the wait ends as soon as the page shows that picture.
    QImage picture(const QByteArray &html, const QUrl &base, const QImage &match = {})
    {
        // An empty page first, so that the picture of the page before cannot pass for this one.
        if (!load("<html></html>", base)
            || !QTest::qWaitFor([&] { return isBlank(m_view.grab().toImage().convertToFormat(QImage::Format_RGB32)); },
                                30000)
            || !load(html, base))
            return {};
        QImage last;
        QElapsedTimer unchanged;
        unchanged.start();
        QImage shown;
        QTest::qWaitFor(
            [&] {
                const QImage now = m_view.grab().toImage().convertToFormat(QImage::Format_RGB32);
                if (!match.isNull() && now == match) {
                    shown = now;
                    return true;
                }
                if (now != last || isBlank(now)) {
                    last = now;
                    unchanged.restart();
                    return false;
                }
                if (unchanged.elapsed() < 500)
                    return false;
                shown = now;
                return true;
            },
            30000);
        return shown;
    }

private:
    bool load(const QByteArray &html, const QUrl &base)
    {
        QSignalSpy loaded(&m_view, &TPageView::LoadFinished);
        m_view.setHtml(QString::fromUtf8(html), base);
        return loaded.wait(60000) && loaded.first().first().toBool();
    }

    TPageView m_view;
};

QByteArray readPictureFixture(const QString &name)
{
    QFile file(PictureFixtures + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HtmlCompressorPictureTest, EveryFixturePageLooksTheSameCompressed)
{
    const QStringList pages = QDir(PictureFixtures).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 8) << qPrintable(PictureFixtures);
    // The upload's passes and the quote removal; centred paragraphs and block quotes change
    // elements on purpose.
    HtmlCompressor compressor;
    compressor.Center = false;
    compressor.BlockquoteToUl = false;
    const QUrl base = QUrl::fromLocalFile(PictureFixtures + u'/');
    PageCamera camera;
    QTemporaryDir differences;
    for (const QString &name : pages) {
        const QByteArray original = readPictureFixture(name);
        const QByteArray compressed = compressor.CompressText(original, PictureFixtures);
        const QImage before = camera.picture(original, base);
        ASSERT_FALSE(before.isNull()) << qPrintable(name) << ": the page was not drawn";
        const QImage after = camera.picture(compressed, base, before);
        if (after != before) {
            before.save(differences.filePath(name + QStringLiteral("-original.png")));
            after.save(differences.filePath(name + QStringLiteral("-compressed.png")));
            differences.setAutoRemove(false);
        }
        EXPECT_TRUE(after == before) << qPrintable(name) << " looks otherwise compressed; pictures in "
                                     << qPrintable(differences.path()) << "\ncompressed page:\n"
                                     << compressed.toStdString();
    }
}

// The comparison itself must see what the compressor must not do.
TEST(HtmlCompressorPictureTest, ThePicturesShowALostBlank)
{
    const QUrl base = QUrl::fromLocalFile(PictureFixtures + u'/');
    PageCamera camera;
    const QByteArray menu = "<style>li { display: inline }</style><ul><li>Home</li>\n<li>About</li></ul>";
    const QImage whole = camera.picture(menu, base);
    ASSERT_FALSE(whole.isNull());
    QByteArray joined = menu;
    joined.replace("\n", "");
    EXPECT_FALSE(camera.picture(joined, base, whole) == whole);
    EXPECT_TRUE(camera.picture(menu + "\n\n", base, whole) == whole);
}
