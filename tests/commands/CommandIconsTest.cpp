#include "commands/CommandIcons.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandTable.h"
#include "platform/IconThemes.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QSet<QString> pictureHolders = {QStringLiteral("miFolder"),      QStringLiteral("miFolderOpen"),
                                      QStringLiteral("miServer"),      QStringLiteral("miServerItem"),
                                      QStringLiteral("miProjectNode"), QStringLiteral("miFile")};

QString ownPicturePath(const QString &iconName)
{
    return QStringLiteral(VELVOR_SOURCE_DIR "/data/icons/") + iconName + QStringLiteral(".svg");
}

// The pictures as a machine without a desktop theme shows them: only the installed fallback theme
// and the program's own pictures can answer.
class CommandIconsBare : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IconThemes::InstallIconThemes();
        m_theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    void TearDown() override { QIcon::setThemeName(m_theme); }

private:
    QString m_theme;
};

} // namespace

TEST(CommandIcons, NameFixedItemsOrPictureHoldersOnceEach)
{
    QSet<QString> seen;
    for (const CommandIcons::ItemIcon &row : CommandIcons::ItemIcons()) {
        const QString item = QLatin1String(row.item);
        EXPECT_FALSE(seen.contains(item)) << row.item;
        seen.insert(item);
        const CommandTable::CommandInfo *command = CommandTable::FindCommandByName(item);
        EXPECT_TRUE(pictureHolders.contains(item) || (command && command->isFixedItem())) << row.item;
        EXPECT_EQ(CommandIcons::IconName(item).toStdString(), row.iconName);
    }
    EXPECT_TRUE(CommandIcons::IconName(QStringLiteral("miHeader1")).isEmpty());
    EXPECT_TRUE(CommandIcons::Icon(QStringLiteral("miHeader1")).isNull());
    EXPECT_TRUE(CommandIcons::Icon(QStringLiteral("noSuchItem")).isNull());
}

TEST_F(CommandIconsBare, EveryPictureResolvesUnderItsOwnNameAndDraws)
{
    for (const CommandIcons::ItemIcon &row : CommandIcons::ItemIcons()) {
        const QIcon icon = CommandIcons::Icon(QLatin1String(row.item));
        ASSERT_FALSE(icon.isNull()) << row.item << " " << row.iconName;
        // A name missing everywhere would fall back to a shorter, vaguer one ("document-page" to
        // "document"); every picture must be found under its full name.
        EXPECT_EQ(icon.name().toStdString(), row.iconName) << row.item;
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << row.item << " " << row.iconName;
    }
}

TEST_F(CommandIconsBare, OwnPicturesAreShippedInDataAndEveryShippedOneIsUsed)
{
    QSet<QString> used;
    for (const CommandIcons::ItemIcon &row : CommandIcons::ItemIcons())
        used.insert(QLatin1String(row.iconName));
    // Names of the program's own invention have a picture of the program.
    for (const QString &name : used)
        if (name.startsWith(QLatin1String("velvor-")))
            EXPECT_TRUE(QFileInfo::exists(ownPicturePath(name))) << qPrintable(name);
    const QStringList shipped =
        QDir(QStringLiteral(VELVOR_SOURCE_DIR "/data/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString &file : shipped) {
        const QString name = QFileInfo(file).completeBaseName();
        EXPECT_TRUE(used.contains(name)) << qPrintable(file) << " is used by no item";
        // Built into the program, so that it shows wherever the program runs from.
        EXPECT_TRUE(QFileInfo::exists(IconThemes::OwnIconFolder() + QLatin1Char('/') + file)) << qPrintable(file);
    }
}

TEST(CommandIcons, RunTimeEntriesBorrowThePicturesOfTheirItems)
{
    struct Case {
        int number;
        const char *item;
    };
    const Case cases[] = {
        {Cmd::RecentFileEntry, "miNew"},
        {Cmd::OpenDocumentEntry, "miNew"},
        {Cmd::UntitledDocumentEntry, "miNew"},
        {Cmd::UpOneFolderEntry, "miFolder"},
        {Cmd::ServerProfileEntry, "miServer"},
        {Cmd::ServerFolderEntry, "miServerItem"},
        {Cmd::DateTimeEntry, "miInsertDateTime"},
        {Cmd::BookmarkSet, "miBookmarkSet"},
        {Cmd::BookmarkGoto, "miBookmarkGoto"},
        // Link targets differ (page, anchor, picture or none) and the window list has none.
        {Cmd::LinkTargetEntry, nullptr},
        {Cmd::WindowEntry, nullptr},
    };
    for (const Case &c : cases) {
        const char *item = CommandIcons::BorrowedGlyphOf(c.number);
        if (!c.item) {
            EXPECT_EQ(item, nullptr) << c.number;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.number;
        EXPECT_STREQ(item, c.item);
        EXPECT_FALSE(CommandIcons::IconName(QLatin1String(item)).isEmpty()) << item;
    }
}
