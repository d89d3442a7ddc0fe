// The script library: item files, the scanned tree, the preview and the insertion.
#include "documents/DocumentFixture.h"
#include "documents/sidepanel/SidePanelNodeText.h"

#include "documents/DocumentText.h"
#include "documents/sidepanel/ScriptLibraryInsert.h"
#include "documents/sidepanel/WebItem.h"

// ItemSection is given the section name without its "vh" prefix; tag names match in any letter
// case, and the value is trimmed but otherwise returned byte for byte.
TEST(ScriptItemSections, ValuesLieBetweenTheFirstOpeningAndTheFirstClosingTag)
{
    struct Case {
        const char *name;
        QByteArray text;
        QByteArray value;
        bool found;
    };
    // In "closing before the opening ends", the first closing tag comes before the first opening
    // tag, so the section counts as found but its value is empty.
    const Case cases[] = {
        {"plain", "<vhTitle>Clock</vhTitle>", "Clock", true},
        {"any letter case, trimmed", "<VHTITLE>\r\n\t Clock \r\n</vhtitle>", "Clock", true},
        {"first of each", "<vhTitle>A</vhTitle><vhTitle>B</vhTitle>", "A", true},
        {"closing before the opening ends", "</vhTitle><vhTitle>A", "", true},
        {"no closing tag", "<vhTitle>A", "", false},
        {"no opening tag", "A</vhTitle>", "", false},
        {"nothing decoded", "<vhTitle>a &amp; <b>b</b></vhTitle>", "a &amp; <b>b</b>", true},
        {"bytes kept", "<vhTitle>caf\xe9</vhTitle>", "caf\xe9", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts as the opposite of the expected result, so the check proves ItemSection
        // sets it in both the found and the not-found case.
        bool found = !c.found;
        EXPECT_EQ(ItemSection(c.text, "Title", &found), c.value);
        EXPECT_EQ(found, c.found);
    }
}

class ScriptLibraryTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        // A complete item in the subfolder Time; its head script keeps a tab, which the insertion
        // test expects to see widened.
        clock = tree.write(QStringLiteral("program/Javascript/Time/clock.xml"),
                           "<vhTitle>Clock</vhTitle><vhCategory>Time</vhCategory>"
                           "<vhDescription>Shows the time.</vhDescription><vhInstructions>None.</vhInstructions>"
                           "<vhHeadContent><script>\tfunction t(){}</script></vhHeadContent>"
                           "<vhBodyContent><span id=c></span></vhBodyContent>"
                           "<vhElementName>onload</vhElementName><vhElementAction>t()</vhElementAction>"
                           "<vhExtraData>x</vhExtraData>");
        // Both the extension and the tags are in upper case, and the item is still listed, as
        // Alert under Time.
        tree.write(QStringLiteral("program/Javascript/alert.XML"),
                   "<vhtitle>Alert</vhtitle><VHCATEGORY>Time</VHCATEGORY><vhHeadContent>h</vhHeadContent>");
        // Its category "time" differs from "Time" only in letter case, and the expected tree gives
        // it a separate category node.
        tree.write(QStringLiteral("program/Javascript/other.xml"),
                   "<vhTitle>Box</vhTitle><vhCategory>time</vhCategory>");
        // An .xml file with no sections is still counted; it shows as the empty-text category with
        // an empty-text item ("|5" over "  |7").
        tree.write(QStringLiteral("program/Javascript/bare.xml"), "no sections");
        // Not counted among the four resources, although it has a title tag: only .xml files are
        // scanned.
        tree.write(QStringLiteral("program/Javascript/readme.txt"), "<vhTitle>Not an item</vhTitle>");
    }
    QString clock;
};

TEST_F(ScriptLibraryTest, TheFolderIsScannedIntoCategoriesOverItems)
{
    ScriptLibrary library(ScriptLibrary::Javascript);
    QString error;
    ASSERT_TRUE(library.LoadScriptLibrary(false, &error)) << error.toStdString();
    // Category nodes use image 5 and item nodes image 7; within Time, Alert comes before Clock.
    EXPECT_EQ(DescribeNodes(library.Items().Tree()),
              (QStringList{"|5", "  |7", "Time|5", "  Alert|7", "  Clock|7", "time|5", "  Box|7"}));
    EXPECT_EQ(library.Items().Resources().Count(), 4);
    // The scan reads only enough to title each item; the whole file is read later, on first use.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(library.Items().Resources().GetItem(i).ItemState, isTitled);
    // Loading again without force does nothing and returns false; passing true loads the folder
    // again.
    EXPECT_FALSE(library.LoadScriptLibrary(false)) << "loaded once";
    EXPECT_TRUE(library.LoadScriptLibrary(true));

    TWebItem capped;
    // MaxItems limits how many of the four files LoadFolder takes.
    capped.MaxItems = 2;
    ASSERT_TRUE(capped.LoadFolder(library.Folder()));
    EXPECT_EQ(capped.Resources().Count(), 2);
}

TEST_F(ScriptLibraryTest, AnItemIsReadWholeOnceWhenFirstChosen)
{
    TWebItem items;
    ASSERT_TRUE(items.LoadFolder(Globals().ProgramFolder + QStringLiteral("Javascript")));
    // A copy: a refresh rebuilds the tree.
    SidePanelNode clockNode;
    for (const SidePanelNode &category : items.Tree())
        for (const SidePanelNode &node : category.children)
            if (node.fileName == clock)
                clockNode = node;
    ASSERT_EQ(clockNode.text, QStringLiteral("Clock"));
    // Category nodes have no item behind them.
    EXPECT_EQ(items.ItemFromNode(items.Tree().first()), nullptr) << "a category node";

    // The first lookup reads the whole file: ItemState becomes isFilled, and Head keeps its tab
    // unchanged.
    TItem *item = items.ItemFromNode(clockNode);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemState, isFilled);
    EXPECT_EQ(item->Head, "<script>\tfunction t(){}</script>");
    EXPECT_EQ(item->ExtraData, "x");
    // The preview lists Description, then Instructions, then "Inserts to" (Body and Head, since
    // both are set), then ElementAction before ElementName, separated by CRLF.
    EXPECT_EQ(ItemPreviewText(*item), "Description:\r\nShows the time.\r\n\r\nInstructions:\r\nNone.\r\n\r\n"
                                      "Inserts to:\r\nDocument Body and Document Head\r\n\r\nt()\r\nonload");

    // Rewriting the file does not change the item already filled: its Body is still the old one.
    tree.write(QStringLiteral("program/Javascript/Time/clock.xml"), "<vhTitle>Changed</vhTitle>");
    EXPECT_EQ(items.ItemFromNode(clockNode)->Body, "<span id=c></span>") << "not read again";
    // Refresh scans the folder again; the copied node's fileName still finds the item, now read
    // from the new text, which has no body section.
    ASSERT_TRUE(items.Refresh());
    EXPECT_EQ(items.ItemFromNode(clockNode)->Title, "Changed") << "a refresh reads again";
    EXPECT_EQ(items.ItemFromNode(clockNode)->Body, QByteArray());

    // An item with Head only, and no file, previews as inserting into the document head alone.
    TItem headOnly;
    headOnly.Head = "h";
    EXPECT_TRUE(ItemPreviewText(headOnly).contains("Inserts to:\r\nDocument Head\r\n"));

    QString error;
    EXPECT_FALSE(items.LoadFolder(tree.path(QStringLiteral("none")), &error));
    EXPECT_EQ(error, QStringLiteral("Source Directory not found!"));
}

TEST_F(ScriptLibraryTest, InsertingPutsEachPartInItsPlaceAsOneUndoStep)
{
    TItem item;
    item.FileName = clock;
    // The item is filled straight from clock.xml, with no library scan.
    item.LoadTags(true);
    // Inserting fails when no document is open.
    EXPECT_FALSE(InsertScriptLibraryItem(item)) << "no document";

    const QByteArray page = "<html>\r\n<head>\r\n</head>\r\n<body>\r\nX\r\n</body>\r\n</html>";
    openFile(QStringLiteral("work/page.html"), page);
    caretAt(page.indexOf("X"));
    ASSERT_TRUE(InsertScriptLibraryItem(item));
    // Head content goes on its own line before </head>, indented two spaces, with its tab turned
    // into two spaces; onload="t()" is added to the body tag; body content goes in at the caret,
    // before X.
    EXPECT_EQ(activeBytes(), "<html>\r\n<head>\r\n  <script>  function t(){}</script>\r\n</head>\r\n"
                             "<body onload=\"t()\">\r\n<span id=c></span>X\r\n</body>\r\n</html>");
    // A single Undo restores the whole page, so all three changes form one undo step.
    editor().Undo();
    EXPECT_EQ(activeBytes(), page);

    TItem headOnly;
    headOnly.Head = "<style></style>";
    caretAt(page.indexOf("X"));
    ASSERT_TRUE(InsertScriptLibraryItem(headOnly));
    // An item with Head only leaves the body tag and the caret's text untouched.
    EXPECT_EQ(activeBytes(), "<html>\r\n<head>\r\n  <style></style>\r\n</head>\r\n<body>\r\nX\r\n</body>\r\n</html>");
}

TEST_F(ScriptLibraryTest, EditingOpensTheItemsFile)
{
    TItem item;
    item.FileName = clock;
    // A null item returns false; otherwise the item's FileName is opened as a document.
    EXPECT_FALSE(EditScriptLibraryItem(nullptr));
    ASSERT_TRUE(EditScriptLibraryItem(&item));
    EXPECT_EQ(openNames(), QStringList{clock});
}
