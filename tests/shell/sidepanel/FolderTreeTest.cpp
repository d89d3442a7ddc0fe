#include "shell/sidepanel/FolderTree.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Names in the order the user sees them: letter case aside, numbers by their value (where the
// locale knows them).
QStringList inOrder(QStringList names)
{
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    order.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&order](const QString &a, const QString &b) { return order.compare(a, b) < 0; });
    return names;
}

// Folders "d0" to "d<count-1>" in Parent, in the order the tree shows them.
QStringList makeSiblings(const QString &parent, int count)
{
    QStringList names;
    for (int n = 0; n < count; ++n) {
        names << QStringLiteral("d%1").arg(n);
        EXPECT_TRUE(QDir(parent).mkdir(names.last()));
    }
    return inOrder(names);
}

std::string shown(const QStringList &names)
{
    return names.mid(0, 8).join(QLatin1Char(' ')).toStdString() + (names.size() > 8 ? " ..." : "") + " ("
           + std::to_string(names.size()) + " names)";
}

// The node of Folder as the tree has it now, found by its names from "/" down (none when it is not
// there); nothing is read or put in for it.
QModelIndex nodeOf(const TFolderTree &tree, const QString &folder)
{
    QModelIndex node = tree.index(0, 0);
    for (const QString &name : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QModelIndex child;
        for (int row = 0; row < tree.rowCount(node) && !child.isValid(); ++row)
            if (tree.index(row, 0, node).data().toString() == name)
                child = tree.index(row, 0, node);
        if (!child.isValid())
            return {};
        node = child;
    }
    return node;
}

// The names the tree shows in Folder, "(not there)" when it has no node, opening it (as the user
// does) when it was never read.
QStringList shownIn(TFolderTree &tree, const QString &folder)
{
    const QModelIndex node = nodeOf(tree, folder);
    if (!node.isValid())
        return {QStringLiteral("(not there)")};
    if (tree.canFetchMore(node))
        tree.fetchMore(node);
    QStringList names;
    for (int row = 0; row < tree.rowCount(node); ++row)
        names << tree.index(row, 0, node).data().toString();
    return names;
}

} // namespace

// A folder asked for is in the tree at once, made from its path, before its parent has been read;
// its siblings come in around it when read, in order, and its node stays the same (a selection
// on it stays). A hidden folder on the way is listed all the same, in its place among them.
TEST(FolderTreeTest, AFolderAskedForIsThereAtOnceAndItsSiblingsComeInAroundIt)
{
    for (const QString asked : {QStringLiteral("d500"), QStringLiteral(".hidden")}) {
        SCOPED_TRACE(asked.toStdString());
        const TempTree home;
        const QString parent = home.makeDir(QStringLiteral("parent"));
        QStringList names = makeSiblings(parent, 1000);
        home.makeDir(QStringLiteral("parent/.hidden"));
        TFolderTree tree;
        QSignalSpy read(&tree, &TFolderTree::SubfoldersRead);

        const QPersistentModelIndex node = tree.Index(parent + QLatin1Char('/') + asked);
        ASSERT_TRUE(node.isValid());
        EXPECT_EQ(tree.FilePath(node), parent + QLatin1Char('/') + asked);
        EXPECT_TRUE(shownIn(tree, parent) == QStringList{asked}) << shown(shownIn(tree, parent));
        EXPECT_FALSE(tree.canFetchMore(node.parent())) << "read already";

        ASSERT_TRUE(QTest::qWaitFor([&] { return read.contains(QVariantList{parent}); }, 20000));
        if (asked.startsWith(QLatin1Char('.')))
            names = inOrder(names << asked);
        EXPECT_TRUE(shownIn(tree, parent) == names) << shown(shownIn(tree, parent));
        ASSERT_TRUE(node.isValid());
        EXPECT_EQ(tree.FilePath(node), parent + QLatin1Char('/') + asked);
        EXPECT_EQ(node.row(), int(names.indexOf(asked)));
    }
}

// What happens to a folder while its subfolders are read (after the reading was asked for, before
// the tree took it in) is what the tree shows in the end: a folder removed or made, a reading
// asked for again, the folder itself removed, or removed and made anew with other folders (its
// old reading dropped for the new one).
TEST(FolderTreeTest, WhatChangesWhileAFolderIsReadIsWhatTheTreeShowsInTheEnd)
{
    constexpr int siblings = 1000;
    struct Case {
        const char *what;
        void (*meanwhile)(TFolderTree &, const QString &parent);
        // The names expected in the parent from the siblings read.
        QStringList (*expected)(QStringList siblings);
    };
    const Case cases[] = {
        {"nothing", [](TFolderTree &, const QString &) {}, [](QStringList names) { return names; }},
        {"the folder asked for removed",
         [](TFolderTree &, const QString &parent) { ASSERT_TRUE(QDir(parent).rmdir(QStringLiteral("d500"))); },
         [](QStringList names) {
             names.removeAll(QStringLiteral("d500"));
             return names;
         }},
        {"a folder made beside it",
         [](TFolderTree &, const QString &parent) { ASSERT_TRUE(QDir(parent).mkdir(QStringLiteral("new"))); },
         [](QStringList names) { return inOrder(names << QStringLiteral("new")); }},
        {"a folder made and the tree refreshed",
         [](TFolderTree &tree, const QString &parent) {
             ASSERT_TRUE(QDir(parent).mkdir(QStringLiteral("new")));
             tree.Refresh();
         },
         [](QStringList names) { return inOrder(names << QStringLiteral("new")); }},
        {"the folder read removed",
         [](TFolderTree &, const QString &parent) { ASSERT_TRUE(QDir(parent).removeRecursively()); },
         [](QStringList) { return QStringList{QStringLiteral("(not there)")}; }},
        {"the folder read removed and made anew",
         [](TFolderTree &, const QString &parent) {
             ASSERT_TRUE(QDir(parent).removeRecursively());
             ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/x")));
             ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/Y")));
         },
         [](QStringList) { return QStringList{QStringLiteral("x"), QStringLiteral("Y")}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TempTree home;
        const QString parent = home.makeDir(QStringLiteral("parent"));
        const QStringList names = makeSiblings(parent, siblings);
        TFolderTree tree;
        ASSERT_TRUE(tree.Index(parent + QStringLiteral("/d500")).isValid());
        c.meanwhile(tree, parent);
        const QStringList expected = c.expected(names);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownIn(tree, parent) == expected; }, 20000))
            << shown(shownIn(tree, parent));
    }
}

// Folders asked for one after the other while their parent's reading is taken in (a big folder's
// names come in over several turns of the event loop) are each listed once, in their places.
TEST(FolderTreeTest, FoldersAskedForWhileTheirParentIsTakenInAreListedOnce)
{
    constexpr int siblings = 20000;
    const TempTree home;
    const QString parent = home.makeDir(QStringLiteral("parent"));
    const QStringList names = makeSiblings(parent, siblings);
    TFolderTree tree;
    QSignalSpy read(&tree, &TFolderTree::SubfoldersRead);
    std::vector<QPersistentModelIndex> asked;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; !read.contains(QVariantList{parent}); n = (n + 7919) % siblings) {
        asked.emplace_back(tree.Index(parent + QStringLiteral("/d%1").arg(n)));
        ASSERT_TRUE(asked.back().isValid());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_LT(clock.elapsed(), 60000) << "the parent was never read";
    }
    EXPECT_TRUE(shownIn(tree, parent) == names) << shown(shownIn(tree, parent));
    for (const QPersistentModelIndex &node : asked) {
        ASSERT_TRUE(node.isValid());
        EXPECT_EQ(names.at(node.row()).toStdString(), node.data().toString().toStdString());
    }
}

// The tree may go while readings are under way or being taken in: nothing is handed to it after.
TEST(FolderTreeTest, ATreeThatGoesWhileFoldersAreReadLeavesNothingBehind)
{
    const TempTree home;
    const QString parent = home.makeDir(QStringLiteral("parent"));
    makeSiblings(parent, 5000);
    for (const bool smallOnesIn : {false, true}) {
        SCOPED_TRACE(smallOnesIn ? "the folders on the way read, the big one under way" : "nothing read yet");
        auto tree = std::make_unique<TFolderTree>();
        QSignalSpy read(tree.get(), &TFolderTree::SubfoldersRead);
        ASSERT_TRUE(tree->Index(parent + QStringLiteral("/d5")).isValid());
        if (smallOnesIn)
            ASSERT_TRUE(QTest::qWaitFor([&] { return read.contains(QVariantList{home.path()}); }, 20000));
        tree.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}
