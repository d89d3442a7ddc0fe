// The Tags page's data: tag-list files, the PHP word lists, and what their nodes insert.
#include "support/PromptRecorder.h"
#include "support/ScopedGlobals.h"
#include "support/TempTree.h"

#include "documents/sidepanel/TagLists.h"
#include "platform/StartupGlobals.h"

#include <gtest/gtest.h>

namespace {

QStringList texts(const QList<SidePanelNode> &nodes)
{
    QStringList out;
    for (const SidePanelNode &node : nodes)
        out << node.text;
    return out;
}

} // namespace

// TagNodeText lowercases the markup, turns '' into "" and joins an opening and a closing tag; the
// comment pair is joined with a blank.
TEST(TagListLines, FirstLineGivesTheTagNode)
{
    struct Case {
        const char *line;
        const char *node;
    };
    const Case cases[] = {
        {"\"<b>\",\"</b>\"", "<b></b>"},
        {"\"<A HREF=''>\",\"</A>\"", "<a href=\"\"></a>"},
        {"\"<br>\"", "<br>"},
        {"\"<!--\",\"-->\"", "<!-- -->"},
        {"no markup here", ">"},
        {"\"<IMG SRC=''\"", "<img src=\"\">"},
        {"<hr>", "<hr>"},
        {"\"<td>\",\"</td>\" ", "<td></td>\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TagNodeText(QString::fromLatin1(c.line)), QLatin1String(c.node)) << c.line;
}

// The name is lowercased, with quotes and blanks trimmed; ="" is added when the second field is
// "Custom" (in that exact case) or empty, or when the line is exactly name,List,Text; "Number",
// "custom" or a fourth field give the bare name.
TEST(TagListLines, AttributeLinesGiveTheAttributeNodes)
{
    struct Case {
        const char *line;
        const char *node;
    };
    const Case cases[] = {
        {"Target,Custom,", "target=\"\""},
        {"Name,,Text", "name=\"\""},
        {"ALIGN", "align"},
        {"\"HREF\", \"Custom\" , \"URL\"", "href=\"\""},
        {"Width,Number,Pixels", "width"},
        {"Alt,custom,text", "alt"},
        {"Title,List,Text,Extra", "title"},
        {"Style,List,Text", "style=\"\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AttributeNodeText(QString::fromLatin1(c.line)), QLatin1String(c.node)) << c.line;
}

class TagsTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Globals().ProgramFolder = tree.path() + QLatin1Char('/');
        // b.vht is written before a.vht, yet the expected list below puts a first.
        tree.write(QStringLiteral("tagdata/b.vht"), "\"<B>\",\"</B>\"\r\n");
        // Lines after the first are attribute lines; Target comes before HREF here, yet the sorted
        // children put href first.
        tree.write(QStringLiteral("tagdata/a.vht"), "\"<A HREF=''>\",\"</A>\"\r\nTarget,Custom,\r\nHREF,URL,Text\r\n");
        // An empty list file gives no node.
        tree.write(QStringLiteral("tagdata/empty.vht"), "");
        // Only .vht files are read; a .txt file with tag text is skipped.
        tree.write(QStringLiteral("tagdata/notes.txt"), "\"<ignored>\"");
        // The extension is matched in any case here, and an LF line ending is accepted.
        tree.write(QStringLiteral("XHTMLdata/br.VHT"), "\"<br />\"\n");
        // Only Functions and Keywords have data files; the blank line in Functions.dat is kept.
        tree.write(QStringLiteral("phpdata/Functions.dat"), "strlen\r\n\r\necho\r\n");
        tree.write(QStringLiteral("phpdata/Keywords.dat"), "while\n");
    }
    ScopedGlobals globals;
    TempTree tree;
    PromptRecorder prompts;
    TagsTab tab;
};

TEST_F(TagsTabTest, KindsLoadOnceAndTheFirstShowingIsXhtml)
{
    // With no kind given on the first showing, the XHTML list is loaded.
    EXPECT_TRUE(tab.LoadTagsTab(tkNone));
    EXPECT_EQ(tab.TagsKind(), tkXHTML);
    EXPECT_EQ(texts(tab.Nodes()), QStringList{"<br />"});
    // Asking for the kind already shown returns false and reloads nothing.
    EXPECT_FALSE(tab.LoadTagsTab(tkNone)) << "showing the page again reloads nothing";
    EXPECT_FALSE(tab.LoadTagsTab(tkXHTML));

    EXPECT_TRUE(tab.LoadTagsTab(tkHTML));
    ASSERT_EQ(texts(tab.Nodes()), (QStringList{"<a href=\"\"></a>", "<b></b>"}));
    EXPECT_EQ(tab.Nodes()[0].image, TagImages::Tag);
    // Attributes are sorted, so href comes before target although Target is the first attribute
    // line in a.vht.
    EXPECT_EQ(texts(tab.Nodes()[0].children), (QStringList{"href=\"\"", "target=\"\""})) << "sorted";
    EXPECT_EQ(tab.Nodes()[0].children[0].image, TagImages::Attribute);
    EXPECT_FALSE(tab.LoadTagsTab(tkNone));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(TagsTabTest, PhpCategoriesAreReadOnFirstExpansion)
{
    ASSERT_TRUE(tab.LoadTagsTab(tkPHP));
    // All four categories are always listed, whichever .dat files exist.
    ASSERT_EQ(texts(tab.Nodes()), (QStringList{"Functions", "Keywords", "Predefined Constants", "Variables"}));
    for (int i = 0; i < 4; ++i) {
        // Until loaded, each category holds a single "Loading..." child, and CategoryNeedsLoading
        // reports it.
        EXPECT_EQ(texts(tab.Nodes()[i].children), QStringList{"Loading..."});
        EXPECT_TRUE(tab.CategoryNeedsLoading(i));
    }
    tab.LoadPHPCategory(0);
    // Words keep file order, and the blank line becomes an empty node.
    EXPECT_EQ(texts(tab.Nodes()[0].children), (QStringList{"strlen", "", "echo"})) << "lines unchanged, unsorted";
    EXPECT_EQ(tab.Nodes()[0].children[0].image, TagImages::PhpWord);
    EXPECT_FALSE(tab.CategoryNeedsLoading(0));
    tab.LoadPHPCategory(3);
    // A missing file leaves one placeholder node naming the file, and the category then counts as
    // loaded.
    EXPECT_EQ(texts(tab.Nodes()[3].children), QStringList{"Data File Missing! (Variables.dat)"});
    EXPECT_FALSE(tab.CategoryNeedsLoading(3));

    tree.write(QStringLiteral("phpdata/Variables.dat"), "$_GET\r\n");
    ASSERT_TRUE(tab.LoadTagsTab(tkHTML));
    // With HTML shown, index 0 is a tag node and needs no loading.
    EXPECT_FALSE(tab.CategoryNeedsLoading(0));
    // Switching back to PHP rebuilds the categories, so Variables.dat, written after the first
    // attempt, is read this time.
    ASSERT_TRUE(tab.LoadTagsTab(tkPHP));
    tab.LoadPHPCategory(3);
    EXPECT_EQ(texts(tab.Nodes()[3].children), QStringList{"$_GET"}) << "a new PHP list reads again";
}

TEST_F(TagsTabTest, AMissingFolderIsAnEmptyListWithoutAMessage)
{
    Globals().ProgramFolder = tree.path(QStringLiteral("nowhere/"));
    // A missing folder still loads successfully, with no nodes and no message.
    EXPECT_TRUE(tab.LoadTagsTab(tkHTML));
    EXPECT_TRUE(tab.Nodes().isEmpty());
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST(TagInsertions, NodesInsertTheirMarkup)
{
    // A pair node splits into its opening and closing tags; a single tag has an empty closing tag.
    const TagInsertion pair = TagNodeInsertion(QStringLiteral("<a href=\"\"></a>"));
    EXPECT_TRUE(pair.isTagPair);
    EXPECT_EQ(pair.openTag, "<a href=\"\">");
    EXPECT_EQ(pair.closeTag, "</a>");
    const TagInsertion single = TagNodeInsertion(QStringLiteral("<br>"));
    EXPECT_EQ(single.openTag, "<br>");
    EXPECT_EQ(single.closeTag, QByteArray());

    struct AttributeCase {
        const char *node;
        char before;
        const char *text;
        int caret;
        bool beforeTagEnd;
    };
    // With nothing before it (0) or a blank before it, the attribute goes in as is, with the caret
    // 8 into target="" (between the quotes); after a letter, a blank is added and the caret moves
    // to 9; a valueless attribute has caret -1, and only '>' before it sets beforeTagEnd.
    const AttributeCase attributes[] = {
        {"target=\"\"", 0, "target=\"\"", 8, false},    {"target=\"\"", ' ', "target=\"\"", 8, false},
        {"target=\"\"", 'a', " target=\"\"", 9, false}, {"align", '>', " align", -1, true},
        {"align", '\n', " align", -1, false},
    };
    for (const AttributeCase &c : attributes) {
        SCOPED_TRACE(c.node);
        const TagInsertion insertion = AttributeNodeInsertion(QLatin1String(c.node), c.before);
        EXPECT_EQ(insertion.text, c.text);
        EXPECT_EQ(insertion.caretInText, c.caret);
        EXPECT_EQ(insertion.beforeTagEnd, c.beforeTagEnd);
    }

    struct PhpCase {
        const char *category;
        const char *word;
        const char *text;
        int caret;
    };
    // Functions get "()" with the caret at 7, between the parentheses of strlen(); a constant is
    // cut at " (" and gets no caret; a word already ending in "(" puts the caret after it, even in
    // Keywords.
    const PhpCase words[] = {
        {"Functions", "strlen", "strlen()", 7},
        {"Keywords", "while", "while", -1},
        {"Predefined Constants", "E_ALL (all errors)", "E_ALL", -1},
        {"Variables", "$_GET", "$_GET", -1},
        {"Keywords", "list(", "list(", 5},
    };
    for (const PhpCase &c : words) {
        SCOPED_TRACE(c.word);
        const TagInsertion insertion = PhpWordInsertion(QLatin1String(c.category), QLatin1String(c.word));
        EXPECT_EQ(insertion.text, c.text);
        EXPECT_EQ(insertion.caretInText, c.caret);
    }
}
