// Where the editor finds a map's picture, where its test pages go, and what a target choice means.
#include "imagemap/window/MapFilePaths.h"
#include "support/TempTree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using MapFilePaths::PictureKind;

// Picture sources are resolved against the page in site/pages, the way a browser would. %20 is
// decoded, the query and fragment are dropped, and backslashes count as separators. A
// root-relative path is found in site, above the page. A source that exists nowhere is reported as
// Missing, with a path under the page's own folder.
TEST(MapFilePathsTest, PicturePathsFromAPageAreFoundAsTheBrowserFindsThem)
{
    TempTree tree;
    const QString root = tree.path();
    tree.write(QStringLiteral("site/img/nav.gif"), "GIF89a");
    tree.write(QStringLiteral("site/img/top nav.gif"), "GIF89a");
    tree.write(QStringLiteral("site/pics/logo.png"), "png");
    const QString page = tree.write(QStringLiteral("site/pages/index.html"), "<p>");
    struct Case {
        QByteArray src;
        PictureKind kind;
        // Empty for Remote and None, where Path must also be empty.
        QString path; // below the root
    };
    // Scheme names match in any case. A protocol-relative source and a data: source count as
    // Remote, and a source of blanks only is None.
    const Case cases[] = {
        {"../img/nav.gif", PictureKind::Local, "site/img/nav.gif"},
        {"../img/top%20nav.gif", PictureKind::Local, "site/img/top nav.gif"},
        {"../img/top nav.gif?v=2#x", PictureKind::Local, "site/img/top nav.gif"},
        {"..\\img\\nav.gif", PictureKind::Local, "site/img/nav.gif"},
        {"/img/nav.gif", PictureKind::Local, "site/img/nav.gif"}, // from the site's root
        {"/pics/logo.png", PictureKind::Local, "site/pics/logo.png"},
        {"img/nav.gif", PictureKind::Missing, "site/pages/img/nav.gif"},
        {"/nowhere/x.gif", PictureKind::Missing, "site/pages/nowhere/x.gif"},
        {"http://example.com/nav.gif", PictureKind::Remote, {}},
        {"HTTPS://example.com/nav.gif", PictureKind::Remote, {}},
        {"//cdn.example.com/nav.gif", PictureKind::Remote, {}},
        {"data:image/gif;base64,R0lGOD", PictureKind::Remote, {}},
        {"  ", PictureKind::None, {}},
    };
    for (const Case &c : cases) {
        const MapFilePaths::MapPicture picture = MapFilePaths::ResolveMapPicture(page, c.src);
        EXPECT_EQ(int(picture.Kind), int(c.kind)) << c.src.constData();
        EXPECT_EQ(picture.Path, c.path.isEmpty() ? QString() : root + QLatin1Char('/') + c.path) << c.src.constData();
    }

    // A file URL with an encoded space resolves to the local file. A file URL that names a host
    // counts as Remote.
    const QByteArray fileUrl = QUrl::fromLocalFile(root + QStringLiteral("/site/img/top nav.gif")).toEncoded();
    const MapFilePaths::MapPicture fromUrl = MapFilePaths::ResolveMapPicture(page, fileUrl);
    EXPECT_EQ(int(fromUrl.Kind), int(PictureKind::Local)) << fileUrl.constData();
    EXPECT_EQ(fromUrl.Path, root + QStringLiteral("/site/img/top nav.gif"));
    EXPECT_EQ(int(MapFilePaths::ResolveMapPicture(page, "file://server/share/a.gif").Kind), int(PictureKind::Remote));
}

// A choice showing target="..." gives the quoted name. "Page Default (none)", in either case,
// gives an empty name. Any other text is used as the frame name unchanged, and an empty choice
// stays empty.
TEST(MapFilePathsTest, TargetChoicesGiveTheirFrameName)
{
    const QList<std::pair<QByteArray, QByteArray>> cases = {
        {"New Browser Window (target=\"_blank\")", "_blank"},
        {"Same Frame (target=\"_self\")", "_self"},
        {"Page Default (none)", ""},
        {"Page Default (None)", ""},
        {"main", "main"},
        {"", ""},
    };
    for (const auto &[choice, frame] : cases)
        EXPECT_EQ(MapFilePaths::TargetFromChoice(choice), frame) << choice.constData();
}

// The test-page folder is the page's folder, or the picture's when there is no page. It ends with
// '/'. When the page's folder does not exist, a temporary folder is used instead: it exists and
// lies outside the tree.
TEST(MapFilePathsTest, TestPagesGoBesideThePageOrPictureOrToTheTemporaryFolder)
{
    TempTree tree;
    const QString page = tree.write(QStringLiteral("site/map.html"), "<p>");
    const QString picture = tree.write(QStringLiteral("pics/a.png"), "png");
    EXPECT_EQ(MapFilePaths::TestPageFolder(page, picture), tree.path(QStringLiteral("site")) + QLatin1Char('/'));
    EXPECT_EQ(MapFilePaths::TestPageFolder({}, picture), tree.path(QStringLiteral("pics")) + QLatin1Char('/'));
    const QString temp = MapFilePaths::TestPageFolder(tree.path(QStringLiteral("gone/map.html")), picture);
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(temp).exists());
    EXPECT_FALSE(temp.startsWith(tree.path()));
}

// A stored filter becomes a Qt file-dialog filter: a label followed by its patterns in brackets.
TEST(MapFilePathsTest, FiltersBecomeDialogFilters)
{
    EXPECT_EQ(MapFilePaths::DialogFilter(MapFilePaths::PictureFilter),
              QStringLiteral("Image Files (*.gif *.jpg *.jpeg *.png)"));
    EXPECT_EQ(MapFilePaths::DialogFilter(MapFilePaths::ProgramFilter), QStringLiteral("Applications (*.exe *)"));
}

} // namespace
