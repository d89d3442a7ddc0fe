// The item tree as a model: look-ups by folder in tree order, removal, edits seen by views.
#include "publishing/sitemap/SiteMapTree.h"
#include "SiteMapTreeDump.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

TDataRec folderRec(const QString &text, const QString &folder)
{
    TDataRec data;
    data.Text = text;
    data.Folder = folder;
    return data;
}

class SiteMapTreeTest : public ::testing::Test
{
protected:
    TSiteMapTree tree;
    // Checks the model's consistency through every change each test makes; Warning mode logs
    // problems instead of aborting the test.
    QAbstractItemModelTester tester{&tree, QAbstractItemModelTester::FailureReportingMode::Warning};
};

// FindFolderNode returns the first matching node in tree order, not the first one added. In tree
// order each node comes before its children, and children follow in row order.
TEST_F(SiteMapTreeTest, FolderLookUpFindsTheFirstNodeInTreeOrder)
{
    TSiteMapNode *first = tree.AddNode(nullptr, folderRec("T1", "a/"), smiFolder);
    TSiteMapNode *second = tree.AddNode(nullptr, folderRec("T2", "f/"), smiFolder);
    EXPECT_EQ(tree.FindFolderNode("f/"), second);
    // Added later, but it comes before T2 in tree order.
    TSiteMapNode *child = tree.AddNode(first, folderRec("C", "f/"), smiPage);
    EXPECT_EQ(tree.FindFolderNode("f/"), child);
    // Below a node of the same folder a node is never the first.
    tree.AddNode(second, folderRec("D", "f/"), smiPage);
    EXPECT_EQ(tree.FindFolderNode("f/"), child);
    // Removing the earlier match makes the next one in tree order the answer again.
    tree.RemoveNode(child);
    EXPECT_EQ(tree.FindFolderNode("f/"), second);
    tree.RemoveNode(second);
    EXPECT_EQ(tree.FindFolderNode("f/"), nullptr);
    EXPECT_EQ(tree.FindFolderNode("a/"), first);
    // Removing second also removed its child D, so only first is left.
    EXPECT_EQ(tree.Count(), 1);
}

TEST_F(SiteMapTreeTest, MarkedNodesGoWithTheirChildren)
{
    TSiteMapNode *home = tree.AddNode(nullptr, folderRec("Home", "/"), smiFolder);
    TSiteMapNode *sub = tree.AddNode(home, folderRec("Sub", "/sub/"), smiFolder);
    TSiteMapNode *inner = tree.AddNode(sub, folderRec("Inner", "/sub/"), smiPage);
    tree.AddNode(sub, folderRec("Kept?", "/sub/"), smiPage);
    tree.AddNode(home, folderRec("Page", "/"), smiPage)->Data.Marked = true;
    tree.AddNode(home, folderRec("Other", "/"), smiPage);
    sub->Data.Marked = true;
    inner->Data.Marked = true;
    // Removing sub takes Inner and the unmarked Kept? with it, and the marked Page under Home goes
    // too, leaving Home and Other.
    tree.RemoveMarkedNodes();
    // The dumped URLs are empty because folderRec sets only text and folder.
    EXPECT_EQ(dumpSiteMapTree(tree), QStringList({"Home [0] ", "  Other [1] "}));
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.FindFolderNode("/sub/"), nullptr);
}

// Nodes added together arrive in one insertion, in order, and take part in the folder look-up as
// nodes added one by one do: a node of its parent's folder is never the first.
TEST_F(SiteMapTreeTest, NodesAddedTogetherArriveInOneInsertion)
{
    TSiteMapNode *home = tree.AddNode(nullptr, folderRec("Home", "/"), smiFolder);
    tree.AddNode(home, folderRec("Before", "/"), smiPage);
    // The spy is set up after the first two nodes exist, so it counts only the batch insertion.
    QSignalSpy inserted(&tree, &QAbstractItemModel::rowsInserted);
    std::vector<std::unique_ptr<TSiteMapNode>> nodes;
    for (const char *text : {"A", "B", "C"}) {
        nodes.push_back(std::make_unique<TSiteMapNode>());
        nodes.back()->Data = folderRec(text, text == QLatin1String("B") ? "/b/" : "/");
        nodes.back()->ImageIndex = smiPicture;
    }
    TSiteMapNode *b = nodes[1].get();
    tree.AddNodes(home, std::move(nodes));
    // One rowsInserted for the whole batch, under home, rows 1 to 3, since Before already holds
    // row 0.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), tree.IndexOfNode(home));
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 3);
    EXPECT_EQ(dumpSiteMapTree(tree), QStringList({"Home [0] ", "  Before [1] ", "  A [2] ", "  B [2] ", "  C [2] "}));
    EXPECT_EQ(tree.Count(), 5);
    // A and C share home's folder but come after it in tree order, so home stays the first match.
    EXPECT_EQ(tree.FindFolderNode("/"), home);
    EXPECT_EQ(tree.FindFolderNode("/b/"), b);
    // Removing home removes the batch with it, and B no longer answers for its folder.
    tree.RemoveNode(home);
    EXPECT_EQ(tree.FindFolderNode("/b/"), nullptr);
    EXPECT_EQ(tree.Count(), 0);
}

TEST_F(SiteMapTreeTest, EditsReachTheViews)
{
    TSiteMapNode *home = tree.AddNode(nullptr, folderRec("Home", "/"), smiFolder);
    TSiteMapNode *page = tree.AddNode(home, folderRec("Page", "/"), smiPage);
    const QModelIndex index = tree.IndexOfNode(page);
    EXPECT_EQ(tree.parent(index), tree.IndexOfNode(home));
    EXPECT_EQ(tree.NodeFromIndex(index), page);
    EXPECT_EQ(tree.data(index, TSiteMapTree::ImageIndexRole).toInt(), int(smiPage));
    QSignalSpy changed(&tree, &QAbstractItemModel::dataChanged);
    // setData with the default role changes the node's Text.
    EXPECT_TRUE(tree.setData(index, QStringLiteral("Renamed")));
    EXPECT_EQ(page->Data.Text, QStringLiteral("Renamed"));
    tree.SetNodeImage(page, smiFolder);
    // One dataChanged comes from setData and one from SetNodeImage.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(tree.flags(index).testFlag(Qt::ItemIsEditable));
    tree.Clear();
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.rowCount(), 0);
}

} // namespace
