// The side-panel data shipped with the program reads as the formats say.
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include "documents/sidepanel/Snippets.h"
#include "documents/sidepanel/TagLists.h"
#include "documents/sidepanel/WebItem.h"

class ShippedSidePanelData : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // Points at the data folder in the source tree, so the tests read the files that ship, not
        // fixture files.
        Globals().ProgramFolder = QStringLiteral(VELVOR_SOURCE_DIR "/data/");
    }
    PromptRecorder prompts;
};

TEST_F(ShippedSidePanelData, TagListsGiveTagsWithAttributes)
{
    // Both HTML and XHTML lists must have at least 40 tags, and at least 35 of those tags must
    // have attributes.
    for (quint8 kind : {tkHTML, tkXHTML}) {
        SCOPED_TRACE(int(kind));
        TagsTab tab;
        ASSERT_TRUE(tab.LoadTagsTab(kind));
        ASSERT_GE(tab.Nodes().size(), 40);
        int withAttributes = 0;
        for (const SidePanelNode &tag : tab.Nodes()) {
            // Every tag node must start with '<' and contain '>', and must have no single quotes
            // left over, since node text uses double quotes.
            EXPECT_TRUE(tag.text.startsWith(QLatin1Char('<')) && tag.text.contains(QLatin1Char('>')))
                << tag.text.toStdString();
            EXPECT_FALSE(tag.text.contains(QLatin1Char('\''))) << tag.text.toStdString();
            withAttributes += tag.children.isEmpty() ? 0 : 1;
            for (const SidePanelNode &attribute : tag.children)
                EXPECT_FALSE(attribute.text.isEmpty() || attribute.text.contains(QLatin1Char(' ')))
                    << tag.text.toStdString() << " " << attribute.text.toStdString();
        }
        EXPECT_GE(withAttributes, 35);
    }
    // No load may show a message, for example about a missing or unreadable list.
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(ShippedSidePanelData, EveryPhpCategoryHasItsList)
{
    TagsTab tab;
    ASSERT_TRUE(tab.LoadTagsTab(tkPHP));
    for (int i = 0; i < tab.Nodes().size(); ++i) {
        // Categories are filled only on request, so each one is loaded before its children are
        // counted.
        tab.LoadPHPCategory(i);
        EXPECT_GE(tab.Nodes()[i].children.size(), 10) << tab.Nodes()[i].text.toStdString();
        // A missing .dat file would leave a single "Data File Missing!" node, which would also
        // fail the count of at least ten.
        EXPECT_FALSE(tab.Nodes()[i].children.first().text.startsWith(QLatin1String("Data File Missing!")));
    }
}

TEST_F(ShippedSidePanelData, ScriptItemsHaveTitlesCategoriesAndSomethingToInsert)
{
    for (ScriptLibrary::Kind kind : {ScriptLibrary::Javascript, ScriptLibrary::Dhtml}) {
        ScriptLibrary library(kind);
        ASSERT_TRUE(library.LoadScriptLibrary(false));
        ASSERT_GE(library.Items().Resources().Count(), 5);
        for (const SidePanelNode &category : library.Items().Tree()) {
            EXPECT_FALSE(category.text.isEmpty());
            for (const SidePanelNode &node : category.children) {
                // Looking up a node fills its item, so the checks below see the whole file, not
                // just the scanned title.
                const TItem *item = library.Items().ItemFromNode(node);
                ASSERT_NE(item, nullptr);
                EXPECT_FALSE(item->Title.isEmpty()) << node.fileName.toStdString();
                EXPECT_FALSE(item->Description.isEmpty()) << node.fileName.toStdString();
                EXPECT_FALSE(item->Body.isEmpty() && item->Head.isEmpty()) << node.fileName.toStdString();
                // An element name and an element action must come together: both set or both
                // empty.
                EXPECT_EQ(item->ElementName.isEmpty(), item->ElementAction.isEmpty()) << node.fileName.toStdString();
            }
        }
    }
}

TEST_F(ShippedSidePanelData, SnippetsAreListed)
{
    const QList<SidePanelNode> snippets = LoadSnippetsTree();
    ASSERT_GE(snippets.size(), 3);
    for (const SidePanelNode &snippet : snippets)
        EXPECT_FALSE(ReadSnippet(snippet.text).isEmpty()) << snippet.text.toStdString();
}
