// The Snippets page's data: the user's snippets over the shipped ones.
#include "support/ScopedGlobals.h"
#include "support/UserFolderFixture.h"

#include "documents/dialogs/SaveSnippetForm.h"
#include "documents/sidepanel/Snippets.h"

class SnippetsTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().UserFolder = tree.makeDir(QStringLiteral("user")) + QLatin1Char('/');
        Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        // Both shipped snippets, Table and menu, use the lowercase .snp extension.
        tree.write(QStringLiteral("program/snippets/Table.snp"), "<table>shipped</table>");
        tree.write(QStringLiteral("program/snippets/menu.snp"), "<ul>shipped</ul>");
        // Upper.SNP is not listed, so the extension match depends on letter case.
        tree.write(QStringLiteral("program/snippets/Upper.SNP"), "not a snippet");
        // The explicit length of 16 keeps the NUL byte and the bytes after it; the file hides the
        // shipped menu.snp.
        tree.write(QStringLiteral("user/snippets/menu.snp"), QByteArray("<ul>\r\nmine\0</ul>", 16));
        // An empty file whose name has an inner dot is still listed, as "a.b".
        tree.write(QStringLiteral("user/snippets/a.b.snp"), "");
    }
    QStringList names()
    {
        QStringList out;
        // Each node is rendered as "text|image", in the order LoadSnippetsTree returns them.
        for (const SidePanelNode &node : LoadSnippetsTree())
            out << node.text + QLatin1Char('|') + QString::number(node.image);
        return out;
    }
};

TEST_F(SnippetsTest, TheUsersSnippetsHideShippedOnesOfTheSameName)
{
    // Only one "menu" appears, and Table comes after menu, so the order is not by byte value.
    EXPECT_EQ(names(), (QStringList{"a.b|7", "menu|7", "Table|7"}));
    // The user's file is read back whole, NUL included.
    EXPECT_EQ(ReadSnippet(QStringLiteral("menu")), QByteArray("<ul>\r\nmine\0</ul>", 16));
    EXPECT_EQ(ReadSnippet(QStringLiteral("Table")), "<table>shipped</table>");
    EXPECT_EQ(ReadSnippet(QStringLiteral("none")), QByteArray());
    // A name that climbs out of the snippets folder reads nothing.
    EXPECT_EQ(ReadSnippet(QStringLiteral("../snippets/menu")), QByteArray());
    // SnippetFileName gives the path in SnippetsFolder() with ".snp" added.
    EXPECT_EQ(SnippetFileName(QStringLiteral("menu")), SnippetsFolder() + QStringLiteral("menu.snp"));
}

TEST_F(SnippetsTest, DeletingRemovesTheUsersFileOnly)
{
    // Only the user's copy is deleted; the shipped menu then shows through under the same name.
    EXPECT_TRUE(DeleteSnippet(QStringLiteral("menu")));
    EXPECT_FALSE(tree.exists(QStringLiteral("user/snippets/menu.snp")));
    EXPECT_EQ(ReadSnippet(QStringLiteral("menu")), "<ul>shipped</ul>") << "the shipped one shows again";
    EXPECT_TRUE(DeleteSnippet(QStringLiteral("a.b")));
    // A second delete fails because the file is already gone.
    EXPECT_FALSE(DeleteSnippet(QStringLiteral("a.b")));
    EXPECT_EQ(names(), (QStringList{"menu|7", "Table|7"}));
}

TEST_F(SnippetsTest, NoFoldersMeanAnEmptyTree)
{
    // When neither folder exists, the list is empty rather than an error.
    Globals().UserFolder = tree.path(QStringLiteral("nobody/"));
    Globals().ProgramFolder = tree.path(QStringLiteral("nothing/"));
    EXPECT_TRUE(LoadSnippetsTree().isEmpty());
}
