#include "../MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "documents/sidepanel/ProjectList.h"
#include "platform/RegistryStore.h"
#include "shell/bars/CommandBars.h"
#include "shell/sidepanel/CharactersPage.h"
#include "shell/sidepanel/FilesPage.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/ProjectsPage.h"
#include "shell/sidepanel/ScriptPage.h"
#include "shell/sidepanel/SidePanel.h"
#include "shell/sidepanel/SidePanelDrag.h"
#include "shell/sidepanel/SnippetsPage.h"
#include "shell/sidepanel/TagsPage.h"
#include "support/CraftedFiles.h"
#include "support/ItemClicks.h"
#include "support/RenameLoop.h"
#include "support/WindowHolds.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractItemView>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QMap>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QTreeWidgetItem *findChildStartingWith(QTreeWidgetItem *parent, const QString &start)
{
    for (int index = 0; index < parent->childCount(); ++index)
        if (parent->child(index)->text(0).startsWith(start))
            return parent->child(index);
    return nullptr;
}

} // namespace

class SidePanelWindowTest : public MainWindowTest
{
protected:
    // The window, without the note that the Snippets page shows on its first showing.
    void open()
    {
        openWindow();
        Settings->ShowSnipAlert = false;
    }
    TSidePanel &panel() { return *window->pnlSidePanel; }
    // The window open on the Files page, which shows Folder.
    TFilesPage &showOnFilesPage(const QString &folder)
    {
        open();
        window->RunCommand(Cmd::FilesTab);
        TFilesPage &files = *panel().Files;
        files.ShowFolder(folder);
        return files;
    }
    // The tree reads a folder on a thread of its own: until then it lists only the way to the
    // folder shown. True once it lists every folder that Parent holds.
    static bool treeListsAllFoldersOf(const QAbstractItemModel &tree, const QModelIndex &parent, const QString &folder)
    {
        const qsizetype held = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        return QTest::qWaitFor([&] { return tree.rowCount(parent) == held; }, 10000);
    }
    TSynMemo &editor() { return *window->SynEditor; }
    // Chooses the listed project of that name in the Projects page's box, as a user does.
    static void chooseProject(TProjectsPage &page, const QString &name)
    {
        const int index = page.cboProjects->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        page.cboProjects->setCurrentIndex(index);
        emit page.cboProjects->activated(index);
    }
};

TEST_F(SidePanelWindowTest, DoubleClickedAttributeGoesIntoTheTagWithTheCaretBetweenItsQuotes)
{
    open();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    editor().SetText("<p>");
    editor().SetSelStart(4); // just after the ">"

    window->RunCommand(Cmd::XHTMLTagsTab);
    EXPECT_TRUE(panel().FPanelPinned);
    ASSERT_EQ(panel().ActivePage(), SidePanelRules::TagsPage);
    TPanelTree *tree = panel().Tags()->tvHTML;
    QTreeWidgetItem *tag = findChildStartingWith(tree->invisibleRootItem(), QStringLiteral("<p>"));
    ASSERT_NE(tag, nullptr);
    tag->setExpanded(true);
    QTreeWidgetItem *attribute = findChildStartingWith(tag, QStringLiteral("class"));
    ASSERT_NE(attribute, nullptr);
    ASSERT_EQ(attribute->text(0), QStringLiteral("class=\"\""));

    DoubleClickRow(tree, attribute);
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editor().Text(), QByteArray("<p class=\"\">"));
    EXPECT_EQ(editor().SelStart(), 11); // between the quotes
    EXPECT_EQ(editor().SelLength(), 0);

    // A tag node wraps the selection in its pair.
    editor().SetText("word");
    editor().SetSelStart(1);
    editor().SetSelLength(4);
    DoubleClickRow(tree, tag);
    EXPECT_EQ(editor().Text(), QByteArray("<p>word</p>"));
}

TEST_F(SidePanelWindowTest, EachPageKeepsItsOwnControlsInTheSlideOutPanel)
{
    open();
    QWidget *const pages[] = {panel().Files,      panel().Tags(),   panel().Javascript(), panel().Dhtml(),
                              panel().Snippets(), panel().Projects, panel().Characters()};
    for (int page : {6, 1, 0, 4, 1, 3}) {
        panel().pcFloat->setCurrentIndex(page);
        EXPECT_EQ(panel().FPanelPage, page);
        EXPECT_EQ(panel().pnlFloatPages->currentWidget(), pages[page]) << page;
    }
    EXPECT_EQ(panel().pcFloat->count(), 7);
    EXPECT_EQ(panel().pcFloat->tabText(6), QStringLiteral("Characters"));
    EXPECT_EQ(panel().pcFloat->tabToolTip(6), QStringLiteral("Special Characters"));
}

TEST_F(SidePanelWindowTest, ClickOnTheStripSlidesThePanelOutAndPinningMakesRoom)
{
    Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("ViewPanelStartup"), 0);
    Ini_Unit::IniWriteBool(Globals().IniPath, QStringLiteral("General"), QStringLiteral("ViewPanelMouseMode"), false);
    open();
    window->resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel().pnlFloat->isVisible());
    const int floatingWidth = window->pnlBrowserHost->width();

    // The mouse over the strip does nothing when only a click opens the panel.
    QTest::mouseMove(panel().pcFloat, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel().FPanelSliding);

    QTest::mouseClick(panel().pcFloat, Qt::LeftButton, {}, panel().pcFloat->tabRect(0).center());
    EXPECT_TRUE(panel().FPanelSliding);
    EXPECT_TRUE(panel().FPanelOpening);
    EXPECT_TRUE(panel().pnlFloat->isVisible());
    const int hostRight = window->pnlBrowserHost->mapTo(window.get(), QPoint(window->pnlBrowserHost->width(), 0)).x();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().pnlFloat->x() == hostRight; }, 10000));

    panel().TogglePinned();
    EXPECT_TRUE(panel().FPanelPinned);
    QCoreApplication::processEvents();
    EXPECT_GT(window->pnlBrowserHost->width(), floatingWidth + 150);
    EXPECT_EQ(panel().pnlFloat->parentWidget(), window->pnlSidePanel);

    panel().TogglePinned();
    EXPECT_FALSE(panel().FPanelPinned);
    EXPECT_EQ(panel().pnlFloat->parentWidget(), window.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().pnlFloat->isVisible(); }, 10000));
}

TEST_F(SidePanelWindowTest, PinnedModeAndRememberedStatePinThePanelAtStart)
{
    struct Case {
        int mode;
        bool pinnedLast;
        bool expected;
    };
    for (const Case c : {Case{1, false, true}, Case{2, true, true}, Case{2, false, false}, Case{0, true, false}}) {
        Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("ViewPanelStartup"),
                                  c.mode);
        Ini_Unit::IniWriteBool(Globals().IniPath, QStringLiteral("General"), QStringLiteral("ViewPanelLast"),
                               c.pinnedLast);
        openWindow();
        EXPECT_EQ(panel().FPanelPinned, c.expected) << c.mode << " " << c.pinnedLast;
        if (c.expected) {
            EXPECT_EQ(panel().ActivePage(), SidePanelRules::FilesPage);
        }
        window.reset();
    }
}

TEST_F(SidePanelWindowTest, CharactersAreFilledOnceAndInsertTheirEntity)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("");
    window->RunCommand(Cmd::SpecialCharsTab);
    TPanelTree *list = panel().Characters()->lvSpecChars;
    const int rows = list->topLevelItemCount();
    EXPECT_GE(rows, 6);
    window->RunCommand(Cmd::FilesTab);
    window->RunCommand(Cmd::SpecialCharsTab);
    EXPECT_EQ(list->topLevelItemCount(), rows);
    DoubleClickRow(list, list->topLevelItem(4));
    EXPECT_EQ(editor().Text(), QByteArray("&nbsp;"));
}

TEST_F(SidePanelWindowTest, FilesPageListsTheFolderFilteredAndPreviewsAPictureAfterAMoment)
{
    home.write(QStringLiteral("site/index.html"), "<p>");
    home.write(QStringLiteral("site/notes.txt"), "x");
    // The program's hidden copies beside a page are not listed.
    home.write(QStringLiteral("site/.~tmp") + QString::number(QCoreApplication::applicationPid())
                   + QStringLiteral("-aB3xY9.html"),
               "<p>");
    home.write(QStringLiteral("site/.index.html.1-k3j2z.tmp"), "<p>");
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString pictureFile = home.path() + QStringLiteral("/site/red.png");
    ASSERT_TRUE(picture.save(pictureFile));
    openWindow();
    window->RunCommand(Cmd::FilesTab);
    TFilesPage &files = *panel().Files;
    files.ShowFolder(home.path() + QStringLiteral("/site"));
    QAbstractItemView *view = files.CurrentView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 10000));
    EXPECT_TRUE(files.btnUpDir->isEnabled());

    files.cboFilter->setCurrentIndex(1); // the page files
    emit files.cboFilter->activated(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }, 10000));
    files.cboFilter->setCurrentIndex(0);
    emit files.cboFilter->activated(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 10000));

    // One picture selected: the preview follows once the delay is over.
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (files.PathOf(index) == pictureFile)
            view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    EXPECT_TRUE(files.timerImgPreview->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.pnlPreview->isVisible(); }, 10000));
    EXPECT_EQ(files.FImageSize, QSize(400, 300));
    EXPECT_TRUE(files.htmlPreview->toHtml().contains(QStringLiteral("red.png")));

    // Two selected: the file pop-up offers nothing.
    view->selectAll();
    panel().UpdateFileBrowserMenu(pictureFile);
    EXPECT_FALSE(enabled("miFileOpenAssociated"));
    EXPECT_FALSE(enabled("miFileInsertImage"));

    // A double-clicked page opens in the editor.
    view->clearSelection();
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (files.PathOf(index).endsWith(QLatin1String("index.html")))
            view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    files.OpenSelected();
    ASSERT_TRUE(HasOpenDocuments());
    EXPECT_TRUE(GetDocumentRec(-1)->FileName.endsWith(QLatin1String("site/index.html")));
}

// The page reads the file system from its first showing on; a folder chosen while the panel was
// still closed is the one the tree and the list show then.
TEST_F(SidePanelWindowTest, FolderChosenBeforeTheFilesPageFirstShowsIsListedWhenItShows)
{
    home.write(QStringLiteral("site/index.html"), "<p>");
    home.write(QStringLiteral("site/notes.txt"), "x");
    Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("ViewPanelStartup"), 0);
    open();
    TFilesPage &files = *panel().Files;
    ASSERT_FALSE(files.isVisible());
    const QString site = home.path() + QStringLiteral("/site");
    files.ShowFolder(site);
    EXPECT_EQ(files.Folder(), site);
    EXPECT_TRUE(files.btnUpDir->isEnabled());

    window->RunCommand(Cmd::FilesTab);
    ASSERT_TRUE(files.isVisible());
    QAbstractItemView *view = files.CurrentView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }, 10000));
    EXPECT_EQ(files.PathOf(view->rootIndex()), site);
    EXPECT_EQ(files.FolderOf(files.jstFiles->currentIndex()), site);
}

// The Files page follows what other programs change in the folders it shows, entry by entry: a
// file made, removed or written in the listed folder, a folder made beside it in the tree; while
// the page is hidden it follows nothing, and shown again it lists the folder as it is then.
TEST_F(SidePanelWindowTest, FilesPageFollowsTheChangesOfTheFoldersItShows)
{
    home.write(QStringLiteral("site/a.html"), "<p>");
    home.write(QStringLiteral("site/c.txt"), "x");
    const QString site = home.path() + QStringLiteral("/site");
    TFilesPage &files = showOnFilesPage(site);
    QAbstractItemView *view = files.CurrentView();
    // The listed entries as the details show them: name and size.
    const auto listed = [&] {
        QStringList rows;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            rows << model->index(row, 0, view->rootIndex()).data().toString() + QLatin1Char(' ')
                        + model->index(row, 1, view->rootIndex()).data().toString();
        return rows;
    };
    const QString small = QLocale::system().formattedDataSize(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return listed() == QStringList{"a.html " + QLocale::system().formattedDataSize(3), "c.txt " + small};
        },
        10000))
        << listed().join(QLatin1Char('|')).toStdString();

    home.write(QStringLiteral("site/b.html"), "<p>");
    QFile::remove(site + QStringLiteral("/a.html"));
    home.makeDir(QStringLiteral("sibling"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return listed() == QStringList{"b.html " + QLocale::system().formattedDataSize(3), "c.txt " + small};
        },
        10000))
        << listed().join(QLatin1Char('|')).toStdString();
    // A file written, and nothing else changed in its folder.
    home.write(QStringLiteral("site/c.txt"), QByteArray(2000, 'x'));
    const QStringList expected{"b.html " + QLocale::system().formattedDataSize(3),
                               "c.txt " + QLocale::system().formattedDataSize(2000)};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == expected; }, 10000))
        << listed().join(QLatin1Char('|')).toStdString();
    const QModelIndex parent = files.jstFiles->currentIndex().parent();
    const auto treeHas = [&](const QString &name) {
        const QAbstractItemModel *tree = files.jstFiles->model();
        for (int row = 0; row < tree->rowCount(parent); ++row)
            if (files.FolderOf(tree->index(row, 0, parent)) == home.path() + QLatin1Char('/') + name)
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return treeHas(QStringLiteral("sibling")); }, 10000));
    EXPECT_TRUE(treeHas(QStringLiteral("site")));

    // Hidden and shown again; the entry selected stays selected.
    const auto selectedNames = [&] {
        QStringList names;
        for (const QString &path : files.SelectedPaths())
            names << QFileInfo(path).fileName();
        return names;
    };
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (files.PathOf(index).endsWith(QLatin1String("/c.txt")))
            view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ASSERT_EQ(selectedNames(), QStringList{"c.txt"});
    window->RunCommand(Cmd::SpecialCharsTab);
    ASSERT_FALSE(files.isVisible());
    QFile::remove(site + QStringLiteral("/b.html"));
    QDir(home.path() + QStringLiteral("/sibling")).removeRecursively();
    window->RunCommand(Cmd::FilesTab);
    ASSERT_TRUE(files.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == expected.mid(1); }, 10000))
        << listed().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(selectedNames(), QStringList{"c.txt"});
    // The tree reads its folders again on a thread of its own, so it learns of the removal a moment later.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !treeHas(QStringLiteral("sibling")) && treeHas(QStringLiteral("site")); }, 10000));
}

// The list is read in one go and then followed entry by entry: both put the names in the same
// order, letter case aside, so that an entry that comes or goes later is found where the reading
// put it.
TEST_F(SidePanelWindowTest, FilesPageFollowsChangesToNamesThatDifferInLetterCase)
{
    for (const char *name : {"B.html", "a.html", "d.html", "C.html"})
        home.write(QStringLiteral("site/") + QLatin1String(name), "<p>");
    const QString site = home.path() + QStringLiteral("/site");
    TFilesPage &files = showOnFilesPage(site);
    QAbstractItemView *view = files.CurrentView();
    const auto listed = [&] {
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        return names;
    };
    const QStringList read{"a.html", "B.html", "C.html", "d.html"};
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == read; }, 10000)) << listed().join(QLatin1Char('|')).toStdString();

    QFile::remove(site + QStringLiteral("/a.html"));
    home.write(QStringLiteral("site/b2.html"), "<p>");
    const QStringList followed{"B.html", "b2.html", "C.html", "d.html"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == followed; }, 10000))
        << listed().join(QLatin1Char('|')).toStdString();
}

// Many folders made or removed at once beside the folder shown (as test programs or builds do in
// /tmp) are put in the tree in one go: the tree lists them in name order and the folder shown
// stays current. Made while the page is shown, they arrive as one batch of changes; removed while
// it is hidden, they are found when it is shown again.
TEST_F(SidePanelWindowTest, FolderTreeTakesInManyFoldersMadeOrRemovedAtOnce)
{
    constexpr int many = 100;
    const QString site = home.makeDir(QStringLiteral("site"));
    TFilesPage &files = showOnFilesPage(site);
    const QModelIndex parent = files.jstFiles->currentIndex().parent();
    ASSERT_EQ(files.FolderOf(parent), home.path());
    const QAbstractItemModel *tree = files.jstFiles->model();
    ASSERT_TRUE(treeListsAllFoldersOf(*tree, parent, home.path()));
    const auto shownBeside = [&] {
        QStringList names;
        for (int row = 0; row < tree->rowCount(parent); ++row)
            names << tree->index(row, 0, parent).data().toString();
        return names;
    };
    const QStringList before = shownBeside();
    ASSERT_TRUE(before.contains(QStringLiteral("site"))) << before.join(QLatin1Char('|')).toStdString();
    // The names in the order the user sees: letter case aside, numbers by their value.
    QStringList made;
    for (int n = 0; n < many; ++n)
        made << QStringLiteral("Folder%1").arg(n);
    QStringList allShown = before + made;
    std::sort(allShown.begin(), allShown.end(), [](const QString &a, const QString &b) {
        QCollator order;
        order.setCaseSensitivity(Qt::CaseInsensitive);
        order.setNumericMode(true);
        return order.compare(a, b) < 0;
    });

    for (const QString &name : std::as_const(made))
        ASSERT_TRUE(QDir(home.path()).mkdir(name));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownBeside() == allShown; }, 10000))
        << shownBeside().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(files.FolderOf(files.jstFiles->currentIndex()), site);

    window->RunCommand(Cmd::SpecialCharsTab);
    for (const QString &name : std::as_const(made))
        ASSERT_TRUE(QDir(home.path()).rmdir(name));
    window->RunCommand(Cmd::FilesTab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownBeside() == before; }, 10000))
        << shownBeside().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(files.FolderOf(files.jstFiles->currentIndex()), site);
}

// Folders another program makes or removes above the rows in sight leave those rows where they
// are, so that they do not move under the user's pointer (a busy temporary folder did that).
TEST_F(SidePanelWindowTest, FoldersMadeAboveTheRowsInSightLeaveThemWhereTheyAre)
{
    const QString site = home.makeDir(QStringLiteral("site"));
    for (int n = 0; n < 60; ++n)
        home.makeDir(QStringLiteral("m%1").arg(n, 2, 10, QLatin1Char('0')));
    TFilesPage &files = showOnFilesPage(site);
    QTreeView &tree = *files.jstFiles;
    const QModelIndex parent = tree.currentIndex().parent();
    const QAbstractItemModel *model = tree.model();
    ASSERT_TRUE(treeListsAllFoldersOf(*model, parent, home.path()));
    const int shownBefore = model->rowCount(parent);
    QModelIndex watched;
    for (int row = 0; row < shownBefore && !watched.isValid(); ++row)
        if (model->index(row, 0, parent).data().toString() == QLatin1String("m30"))
            watched = model->index(row, 0, parent);
    ASSERT_TRUE(watched.isValid());
    tree.scrollTo(watched, QAbstractItemView::PositionAtTop);
    const auto topName = [&] { return tree.indexAt(QPoint(0, 0)).data().toString(); };
    ASSERT_EQ(topName(), QStringLiteral("m30"));

    for (int n = 0; n < 20; ++n)
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("a%1").arg(n)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == shownBefore + 20; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(topName(), QStringLiteral("m30"));

    for (int n = 0; n < 20; ++n)
        ASSERT_TRUE(QDir(home.path()).rmdir(QStringLiteral("a%1").arg(n)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == shownBefore; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(topName(), QStringLiteral("m30"));
    EXPECT_EQ(files.FolderOf(tree.currentIndex()), site);
}

// A folder of many files is listed, listed again and followed while the window goes on answering:
// read away from it and taken in at once (it once held the window for seconds at each of these).
// The bound only catches such a hold.
TEST_F(SidePanelWindowTest, ABigFolderIsListedAndFollowedWithoutHoldingTheWindow)
{
    constexpr int files = 20000;
    constexpr qint64 boundMs = 1500;
    const QString big = home.makeDir(QStringLiteral("big"));
    for (int n = 0; n < files; ++n) {
        const int fd = ::creat(QFile::encodeName(big + QStringLiteral("/page%1.html").arg(n)).constData(), 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    open();
    window->RunCommand(Cmd::FilesTab);
    TFilesPage &page = *panel().Files;
    const QAbstractItemModel *list = page.jslFilesReport->model();
    const auto listedRows = [&](int rows, const QString &first) {
        return [=] { return list->rowCount() == rows && list->index(0, 0).data().toString() == first; };
    };

    {
        WindowHolds holds;
        page.ShowFolder(big);
        EXPECT_TRUE(holds.waitFor(listedRows(files, QStringLiteral("page0.html"))));
        EXPECT_LT(holds.longestMs(), boundMs) << "listing the folder";
    }
    {
        WindowHolds holds;
        window->RunCommand(Cmd::SpecialCharsTab);
        window->RunCommand(Cmd::FilesTab);
        holds.runFor(1000);
        EXPECT_LT(holds.longestMs(), boundMs) << "back on the Files page";
    }
    {
        // Another program renames a file over and over, each time to a new name.
        WindowHolds holds;
        std::thread renamer([&big] { RenameOverAndOver(big, QStringLiteral("page0.html"), 2000); });
        holds.runFor(300);
        renamer.join();
        EXPECT_TRUE(holds.waitFor([&] {
            return list->rowCount() == files && page.PathOf(list->index(files - 1, 0)).endsWith(QLatin1String("/renamed2000.html"));
        })) << page.PathOf(list->index(files - 1, 0)).toStdString();
        EXPECT_LT(holds.longestMs(), boundMs) << "following the renames";
    }
}

// A folder among thousands of siblings is selected in the folder tree at once, in sight, before its
// parent has been read; the siblings come in around it while the window goes on answering, and it
// stays selected where it stood, as it does when folders are made above it later. (The parent was
// once read on the window's thread first, holding the window for as long as that took.) The bound
// only catches such a hold.
TEST_F(SidePanelWindowTest, AFolderAmongManySiblingsIsSelectedAtOnceAndStaysWhereItIsAsTheyComeIn)
{
    constexpr int siblings = 5000;
    constexpr qint64 boundMs = 1000;
    const QString parent = home.makeDir(QStringLiteral("parent"));
    for (int n = 0; n < siblings; ++n)
        ASSERT_TRUE(QDir(parent).mkdir(QStringLiteral("d%1").arg(n)));
    const QString shown = parent + QStringLiteral("/d2500");
    open();
    window->RunCommand(Cmd::FilesTab);
    TFilesPage &page = *panel().Files;
    QTreeView &tree = *page.jstFiles;
    const auto siblingsShown = [&] { return tree.model()->rowCount(tree.currentIndex().parent()); };
    // The current folder, selected, its parents open and its row in sight: where it stands.
    const auto shownAt = [&]() -> std::optional<int> {
        const QModelIndex current = tree.currentIndex();
        if (page.FolderOf(current) != shown || !tree.selectionModel()->isSelected(current))
            return std::nullopt;
        for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
            if (!tree.isExpanded(above))
                return std::nullopt;
        const QRect row = tree.visualRect(current);
        if (row.isEmpty() || row.top() < 0 || row.bottom() > tree.viewport()->height())
            return std::nullopt;
        return row.top();
    };

    WindowHolds holds;
    page.ShowFolder(shown);
    const std::optional<int> at = shownAt();
    ASSERT_TRUE(at.has_value());
    EXPECT_LT(siblingsShown(), siblings) << "the parent was read before the folder was shown";

    EXPECT_TRUE(holds.waitFor([&] { return siblingsShown() == siblings; }));
    EXPECT_EQ(shownAt(), at);
    EXPECT_LT(holds.longestMs(), boundMs);

    // Then another program makes a few folders above it, taken in one by one: it stays put.
    for (int n = 0; n < 20; ++n)
        ASSERT_TRUE(QDir(parent).mkdir(QStringLiteral("a%1").arg(n)));
    EXPECT_TRUE(holds.waitFor([&] { return siblingsShown() == siblings + 20; }));
    EXPECT_EQ(shownAt(), at);
}

TEST_F(SidePanelWindowTest, FileViewsSwitchTheListAndThumbnailsOnlyInTheIconView)
{
    openWindow();
    TFilesPage &files = *panel().Files;
    EXPECT_EQ(files.ViewStyle(), Cmd::FileViewReport);
    EXPECT_EQ(files.CurrentView(), static_cast<QAbstractItemView *>(files.jslFilesReport));
    window->RunCommand(Cmd::FileViewIcons);
    EXPECT_EQ(files.CurrentView(), static_cast<QAbstractItemView *>(files.jslFiles));
    window->RunCommand(Cmd::FileViewThumbnails);
    EXPECT_TRUE(files.Thumbnails());
    EXPECT_EQ(files.ViewStyle(), Cmd::FileViewIcons);
    emit window->Bars()->Menu(QStringLiteral("miFileViewPopup"))->aboutToShow();
    EXPECT_TRUE(item("miFileViewThumbnails")->isChecked());
    EXPECT_FALSE(item("miFileViewIcons")->isChecked());
    window->RunCommand(Cmd::FileViewList);
    EXPECT_FALSE(files.Thumbnails());
    emit window->Bars()->Menu(QStringLiteral("miFileViewPopup"))->aboutToShow();
    EXPECT_TRUE(item("miFileViewList")->isChecked());
    EXPECT_FALSE(item("miFileViewThumbnails")->isChecked());
}

TEST_F(SidePanelWindowTest, CharacterDraggedOntoTheCodeEditorGoesInWhereItIsDropped)
{
    open();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("");
    window->RunCommand(Cmd::SpecialCharsTab);
    TPanelTree *list = panel().Characters()->lvSpecChars;
    list->setCurrentItem(list->topLevelItem(2)); // &amp;
    panel().FDragText = panel().Characters()->SelectedEntity();
    QMimeData data;
    data.setData(QLatin1String(SidePanelDragType), QByteArray::number(SidePanelRules::CharactersPage));
    QWidget *target = editor().Editor()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(editor().Text(), QByteArray("&amp;"));
}

TEST_F(SidePanelWindowTest, FileFilterChosenLastIsTheFirstNextTime)
{
    Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("FileTypeIndex"), 4);
    open();
    TFilesPage &files = *panel().Files;
    EXPECT_EQ(files.cboFilter->currentIndex(), 4);
    EXPECT_EQ(files.NameFilter(), GeneralUtils::ExtractParenthesized(Globals().ImageFileFilter));
    files.cboFilter->setCurrentIndex(2);
    emit files.cboFilter->activated(2);
    EXPECT_EQ(Settings->FileTypeIndex, 2);
}

TEST_F(SidePanelWindowTest, ScriptItemGoesIntoTheCodeEditorAndElsewhereTheNoteSaysWhere)
{
    open();
    window->RunCommand(Cmd::JavaScriptsTab);
    TScriptPage &page = *panel().Javascript();
    ASSERT_GT(page.tvItems->topLevelItemCount(), 0);
    QTreeWidgetItem *category = page.tvItems->topLevelItem(0);
    ASSERT_GT(category->childCount(), 0);

    // A category is no item: nothing to insert or edit.
    page.tvItems->setCurrentItem(category);
    EXPECT_FALSE(page.btnInsert->isEnabled());
    EXPECT_EQ(page.SelectedItem(), nullptr);

    // No document open: the note, and nothing else.
    page.tvItems->setCurrentItem(category->child(0));
    EXPECT_FALSE(page.btnInsert->isEnabled());
    EXPECT_FALSE(page.txtPreview->toPlainText().isEmpty());
    page.InsertSelected();
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("To drag and drop JavaScript's please use the code editor."));

    prompts.clear();
    window->RunCommand(Cmd::NewBlank);
    const QByteArray before = editor().Text();
    page.tvItems->setCurrentItem(category);
    page.tvItems->setCurrentItem(category->child(0));
    EXPECT_TRUE(page.btnInsert->isEnabled());
    page.InsertSelected();
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_NE(editor().Text(), before);
    EXPECT_TRUE(panel().OpenFromSidePanel());
    EXPECT_EQ(GetDocumentRec(-1)->FileName, page.SelectedItem()->FileName);
}

TEST_F(SidePanelWindowTest, ChosenProjectShowsOnlyItsOwnFilesOfTheChosenFolder)
{
    const QString root = home.path() + QStringLiteral("/web/");
    home.write(QStringLiteral("web/index.html"), "<p>");
    home.write(QStringLiteral("web/stray.html"), "<p>");
    const QString project = home.write(QStringLiteral("web/site.vpf"), "My Site\r\nVersion=1\r\n" + root.toUtf8()
                                                                           + "\r\nReserved\r\n" + root.toUtf8()
                                                                           + "index.html\r\n");
    ASSERT_TRUE(RegisterProject(project));
    open();
    window->RunCommand(Cmd::ProjectsTab);
    TProjectsPage &page = *panel().Projects;
    EXPECT_EQ(page.lvProjects->topLevelItemCount(), 0); // no project open: no files
    EXPECT_FALSE(page.btnAddFolder->isEnabled());
    ASSERT_NO_FATAL_FAILURE(chooseProject(page, QStringLiteral("My Site")));
    ASSERT_TRUE(page.State.FProjectMan.IsOpen());
    EXPECT_TRUE(page.btnAddFolder->isEnabled());
    ASSERT_EQ(page.lvProjects->topLevelItemCount(), 1);
    EXPECT_EQ(page.lvProjects->topLevelItem(0)->text(0), QStringLiteral("index.html"));

    page.CloseProject();
    EXPECT_EQ(page.lvProjects->topLevelItemCount(), 0);
    EXPECT_FALSE(page.btnAddFileToProject->isEnabled());
}

// A project listing one file in each of 20,000 sibling folders is chosen on the Projects page: it
// opens in a moment (the bound only catches a freeze; the benchmark holds bigger ones to theirs),
// with a node for each folder, and the root folder's list shows its own listed file only.
TEST_F(SidePanelWindowTest, ChosenProjectOfManySiblingFoldersOpensWithEveryFolder)
{
    constexpr int folders = 20000;
    const QByteArray root = QFile::encodeName(home.path() + QStringLiteral("/web"));
    home.write(QStringLiteral("web/index.html"), "<p>");
    home.write(QStringLiteral("web/stray.html"), "<p>");
    const QString project = home.write(QStringLiteral("web/wide.vpf"),
                                       CraftedFiles::ProjectOfSiblingFolders(folders, root) + root + "/index.html\r\n");
    ASSERT_TRUE(RegisterProject(project));
    open();
    window->RunCommand(Cmd::ProjectsTab);
    TProjectsPage &page = *panel().Projects;

    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_FATAL_FAILURE(chooseProject(page, QStringLiteral("Wide")));
    EXPECT_LT(clock.elapsed(), 60000);

    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(page.State.FProjectMan.IsOpen());
    ASSERT_EQ(page.tvProject->topLevelItemCount(), 1);
    const QTreeWidgetItem *rootNode = page.tvProject->topLevelItem(0)->child(0);
    ASSERT_EQ(rootNode->childCount(), folders);
    EXPECT_EQ(rootNode->child(folders - 1)->text(0), QStringLiteral("d%1").arg(folders - 1));
    ASSERT_EQ(page.lvProjects->topLevelItemCount(), 1);
    EXPECT_EQ(page.lvProjects->topLevelItem(0)->text(0), QStringLiteral("index.html"));
}

// A project whose entry is deeper than any real path is chosen on the Projects page: a message and
// no project, where the folder tree of a crafted 50,000-name path once overflowed the stack. A
// path as deep as a real one can be opens and shows its whole folder tree.
TEST_F(SidePanelWindowTest, ChosenProjectWithAPathDeeperThanAnyRealOneGivesAMessage)
{
    const QString root = home.path() + QStringLiteral("/web/");
    const auto writeProject = [&](const QString &name, int names) {
        const QByteArray entry = "/root" + QByteArray("/a").repeated(names - 2) + "/f.html";
        const QString file = home.write(QStringLiteral("web/%1.vpf").arg(name), name.toUtf8() + "\r\nVersion=1\r\n"
                                                                                    + root.toUtf8() + "\r\nReserved\r\n"
                                                                                    + entry + "\r\n");
        if (names <= TProjectMan::MaxEntryDepth) {
            EXPECT_TRUE(RegisterProject(file));
            return;
        }
        // Refused when it is to be listed; listed all the same by a store written elsewhere.
        EXPECT_FALSE(RegisterProject(file));
        prompts.clear();
        TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKey(ProjectListKey + QLatin1Char('\\') + ProjectKeyName(name), true));
        EXPECT_TRUE(registry.WriteString(QStringLiteral("File"), file));
    };
    writeProject(QStringLiteral("Crafted"), 50002);
    writeProject(QStringLiteral("Deep"), TProjectMan::MaxEntryDepth);
    open();
    window->RunCommand(Cmd::ProjectsTab);
    TProjectsPage &page = *panel().Projects;
    const auto choose = [&page](const QString &name) { chooseProject(page, name); };

    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("Crafted")));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Invalid Project File Format, a path has more than 2048 folder levels!")});
    EXPECT_FALSE(page.State.FProjectMan.IsOpen());
    EXPECT_EQ(page.tvProject->topLevelItemCount(), 0);

    prompts.clear();
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("Deep")));
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(page.State.FProjectMan.IsOpen());
    int depth = 0;
    for (QTreeWidgetItem *item = page.tvProject->topLevelItem(0); item; item = item->child(0))
        ++depth;
    EXPECT_EQ(depth, 2 + TProjectMan::MaxEntryDepth);
    page.CloseProject();
}

// Files that are no project, opened with the Projects page's Open Project: any file of four lines
// once opened as one (a video took seconds and gave thousands of broken names). A file with a NUL
// or another control character is refused with a message, neither listed nor opened.
TEST_F(SidePanelWindowTest, OpenedFileThatIsNoTextIsRefusedAsAProject)
{
    QByteArray video("\x00\x00\x00\x18" "ftypmp42\x00\x00\x00\x00" "isommp42\n", 25);
    for (int i = 0; i < 4096; ++i)
        video += char(i * 37 % 256);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a video", video},
        {"a NUL in an entry", QByteArrayLiteral("Site\r\nVersion=1\r\n/root\r\nReserved\r\n/root/a\0b.html\r\n")},
        {"a control character in the name", QByteArrayLiteral("Si\x1bte\r\nVersion=1\r\n/root\r\nReserved\r\n")},
    };
    open();
    window->RunCommand(Cmd::ProjectsTab);
    TProjectsPage &page = *panel().Projects;
    const int listed = page.cboProjects->count();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        const QString file = home.write(QStringLiteral("web/crafted.vpf"), c.bytes);
        SetFileDialogHandler([&file](const FileDialogRequest &) { return QStringList{file}; });
        QAction *openItem = nullptr;
        for (QAction *entry : page.pumProject->actions())
            if (entry->text() == QStringLiteral("&Open Project..."))
                openItem = entry;
        ASSERT_TRUE(openItem);
        openItem->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Invalid Project File Format, it is not a text file!")});
        EXPECT_FALSE(page.State.FProjectMan.IsOpen());
        EXPECT_EQ(page.cboProjects->count(), listed);
    }
}

TEST_F(SidePanelWindowTest, SnippetGoesInAtTheCaretAndItsPopupOffersTheSnippetItems)
{
    open();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("<p></p>");
    editor().SetSelStart(4);
    window->RunCommand(Cmd::SnippetsTab);
    TSnippetsPage &page = *panel().Snippets();
    ASSERT_GT(page.tvSnippets->topLevelItemCount(), 0);
    DoubleClickRow(page.tvSnippets, page.tvSnippets->topLevelItem(0));
    const QByteArray snippet = page.PreviewText();
    ASSERT_FALSE(snippet.isEmpty());
    EXPECT_EQ(editor().Text(), "<p>" + snippet + "</p>");
    EXPECT_TRUE(page.btnSnipInsert->isEnabled());

    QMenu *popup = window->Bars()->Menu(QStringLiteral("pumGeneral"));
    QStringList captions;
    for (const QAction *entry : popup->actions())
        captions.append(entry->text());
    EXPECT_EQ(captions, (QStringList{"New Snippet", "Delete Snippet", "Insert Item Into Current Document",
                                     "Open In New Window"}));
}

namespace {

// The tree pop-up right-clicked on a node, as the window system gives the right-click: a press on
// the window, which Qt turns into the tree's context-menu request. The enabled state of each of
// its items while it shows; the pop-up is closed again.
QMap<QString, bool> popupStatesOver(QMainWindow &window, TPanelTree *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    // A click on the node first, as the user selects it before the right-click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, tree->viewport()->mapTo(&window, at));
    QMenu *menu = ShownPopupMenu();
    QMap<QString, bool> states;
    if (!menu)
        return states;
    for (const QAction *entry : menu->actions())
        states.insert(entry->text(), entry->isEnabled());
    menu->close();
    return states;
}

} // namespace

// The pop-up of the panel's trees, the only way to delete a snippet, follows the panel: the page
// shown and the node clicked there, with nothing else clicked in between.
TEST_F(SidePanelWindowTest, TheTreePopupFollowsThePageAndTheNodeRightClicked)
{
    open();
    window->RunCommand(Cmd::NewBlank);
    window->RunCommand(Cmd::SnippetsTab);
    TPanelTree *snippets = panel().Snippets()->tvSnippets;
    QTreeWidgetItem *footer = findChildStartingWith(snippets->invisibleRootItem(), QStringLiteral("Page Footer"));
    ASSERT_NE(footer, nullptr);
    const QString newSnippet = QStringLiteral("New Snippet"), deleteSnippet = QStringLiteral("Delete Snippet"),
                  insert = QStringLiteral("Insert Item Into Current Document");
    QMap<QString, bool> states = popupStatesOver(*window, snippets, footer);
    ASSERT_FALSE(states.isEmpty()) << "no pop-up";
    EXPECT_EQ(panel().Snippets()->SelectedName(), QStringLiteral("Page Footer"));
    EXPECT_TRUE(states.value(newSnippet));
    EXPECT_TRUE(states.value(deleteSnippet));
    EXPECT_TRUE(states.value(insert));

    window->RunCommand(Cmd::HTMLTagsTab);
    TPanelTree *tags = panel().Tags()->tvHTML;
    ASSERT_GT(tags->topLevelItemCount(), 0);
    states = popupStatesOver(*window, tags, tags->topLevelItem(0));
    ASSERT_FALSE(states.isEmpty()) << "no pop-up";
    EXPECT_FALSE(states.value(newSnippet));
    EXPECT_FALSE(states.value(deleteSnippet));
    EXPECT_TRUE(states.value(insert));
}

namespace {

// The project of the picture and drag tests: a root folder with one sub-folder holding two files
// whose names need escaping as addresses.
QString writePictureProject(TempTree &home)
{
    const QString root = home.path() + QStringLiteral("/web/");
    home.write(QStringLiteral("web/index.html"), "<p>");
    home.write(QStringLiteral("web/pics/my logo.png"), "not really a picture");
    home.write(QStringLiteral("web/pics/caf\u00e9.txt"), "text");
    const QByteArray rootBytes = root.toUtf8();
    return home.write(QStringLiteral("web/site.vpf"),
                      "My Site\r\nVersion=1\r\n" + rootBytes + "\r\nReserved\r\n" + rootBytes + "index.html\r\n"
                          + rootBytes + "pics/my logo.png\r\n" + rootBytes + "pics/caf\xc3\xa9.txt\r\n");
}

QTreeWidgetItem *projectNode(TProjectsPage &page, const QStringList &path)
{
    QTreeWidgetItem *item = page.tvProject->invisibleRootItem();
    for (const QString &text : path) {
        QTreeWidgetItem *next = nullptr;
        for (int index = 0; index < item->childCount() && !next; ++index)
            if (item->child(index)->text(0) == text)
                next = item->child(index);
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

} // namespace

class ProjectPageTest : public SidePanelWindowTest
{
protected:
    // The window with the picture project chosen on the Projects page.
    void openPictureProject()
    {
        ASSERT_TRUE(RegisterProject(writePictureProject(home)));
        open();
        window->RunCommand(Cmd::ProjectsTab);
        TProjectsPage &page = *panel().Projects;
        ASSERT_NO_FATAL_FAILURE(chooseProject(page, QStringLiteral("My Site")));
        ASSERT_TRUE(page.State.FProjectMan.IsOpen());
    }
};

TEST_F(ProjectPageTest, TreeShowsFoldersOpenOrClosedAndTheListShowsFilePictures)
{
    ASSERT_NO_FATAL_FAILURE(openPictureProject());
    TProjectsPage &page = *panel().Projects;

    QTreeWidgetItem *project = projectNode(page, {QStringLiteral("My Site")});
    QTreeWidgetItem *web = projectNode(page, {QStringLiteral("My Site"), QStringLiteral("web")});
    QTreeWidgetItem *pics = projectNode(page,
                                        {QStringLiteral("My Site"), QStringLiteral("web"), QStringLiteral("pics")});
    ASSERT_TRUE(project && web && pics);
    for (QTreeWidgetItem *node : {project, web, pics})
        EXPECT_FALSE(node->icon(0).isNull()) << qPrintable(node->text(0));
    EXPECT_EQ(project->icon(0).name(), QStringLiteral("package-x-generic"));
    ASSERT_TRUE(web->isExpanded());
    EXPECT_EQ(web->icon(0).name(), QStringLiteral("folder-open"));

    // The folder picture follows the node, and the project node keeps its own.
    page.tvProject->collapseItem(web);
    EXPECT_EQ(web->icon(0).name(), QStringLiteral("folder"));
    page.tvProject->expandItem(web);
    EXPECT_EQ(web->icon(0).name(), QStringLiteral("folder-open"));
    page.tvProject->collapseItem(project);
    EXPECT_EQ(project->icon(0).name(), QStringLiteral("package-x-generic"));
    page.tvProject->expandItem(project);

    page.tvProject->setCurrentItem(pics);
    ASSERT_EQ(page.lvProjects->topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QIcon icon = page.lvProjects->topLevelItem(row)->icon(0);
        EXPECT_FALSE(icon.isNull()) << row;
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << row;
    }
}

TEST_F(ProjectPageTest, FilesDraggedFromTheListCarryTheirAddressesBesideThePageItem)
{
    ASSERT_NO_FATAL_FAILURE(openPictureProject());
    TProjectsPage &page = *panel().Projects;
    page.tvProject->setCurrentItem(
        projectNode(page, {QStringLiteral("My Site"), QStringLiteral("web"), QStringLiteral("pics")}));
    ASSERT_EQ(page.lvProjects->topLevelItemCount(), 2);

    EXPECT_EQ(page.DragData(), nullptr); // nothing selected: no drag

    page.lvProjects->selectAll();
    // A tag dragged before must not make the files count as a page item when they come back.
    panel().FDragText = QStringLiteral("<b>");
    std::unique_ptr<QMimeData> data(page.lvProjects->OnDragData());
    ASSERT_TRUE(data);
    EXPECT_TRUE(panel().FDragText.isEmpty());
    EXPECT_EQ(data->data(QLatin1String(SidePanelDragType)).toInt(), int(SidePanelRules::ProjectsPage));
    ASSERT_TRUE(data->hasUrls());
    QStringList files;
    for (const QUrl &url : data->urls()) {
        EXPECT_TRUE(url.isLocalFile()) << qPrintable(url.toString());
        files.append(url.toLocalFile());
    }
    files.sort();
    const QString pics = home.path() + QStringLiteral("/web/pics/");
    EXPECT_EQ(files, (QStringList{pics + QStringLiteral("caf\u00e9.txt"), pics + QStringLiteral("my logo.png")}));
    for (const QString &file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << qPrintable(file);
    // Other programs read the addresses as text/uri-list, one escaped address a line.
    const QByteArray uriList = data->data(QStringLiteral("text/uri-list"));
    EXPECT_TRUE(uriList.contains("my%20logo.png")) << uriList.constData();
    EXPECT_TRUE(uriList.contains("caf%C3%A9.txt")) << uriList.constData();
}

// Every button above a page shows its whole caption in the panel as it opens, on each page.
TEST_F(SidePanelWindowTest, ThePageButtonsShowTheirWholeCaptions)
{
    open();
    window->resize(1280, 860);
    struct Row {
        const char *page;
        int command;
    };
    for (const Row row :
         {Row{"Files", Cmd::FilesTab}, Row{"Javascript", Cmd::JavaScriptsTab}, Row{"DHTML", Cmd::DHTMLTab},
          Row{"Snippets", Cmd::SnippetsTab}, Row{"Projects", Cmd::ProjectsTab}}) {
        SCOPED_TRACE(row.page);
        window->RunCommand(row.command);
        QWidget *page = panel().pnlFloatPages->currentWidget();
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->isVisible() && page->width() > 0; }, 5000));
        QCoreApplication::processEvents();
        QList<QToolButton *> buttons;
        for (QToolButton *button : page->findChildren<QToolButton *>())
            if (button->isVisible())
                buttons.append(button);
        for (QToolButton *button : buttons) {
            const std::string name = button->objectName().toStdString();
            if (!button->text().isEmpty())
                EXPECT_GE(button->width(), button->sizeHint().width()) << name;
            EXPECT_LE(button->geometry().right(), page->width()) << name;
            for (QToolButton *other : buttons)
                if (other != button)
                    EXPECT_FALSE(button->geometry().intersects(other->geometry()))
                        << name << " and " << other->objectName().toStdString();
        }
    }
}

// The DHTML scripts open with their first category expanded, with all it holds.
TEST_F(SidePanelWindowTest, TheDhtmlTreeOpensOnItsFirstCategory)
{
    open();
    window->RunCommand(Cmd::DHTMLTab);
    TPanelTree *tree = panel().Dhtml()->tvItems;
    ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->topLevelItemCount() > 1; }, 5000));
    QTreeWidgetItem *first = tree->topLevelItem(0);
    ASSERT_GT(first->childCount(), 0);
    EXPECT_TRUE(first->isExpanded());
    for (int index = 1; index < tree->topLevelItemCount(); ++index)
        EXPECT_FALSE(tree->topLevelItem(index)->isExpanded()) << tree->topLevelItem(index)->text(0).toStdString();
    // The Javascript tree stays closed.
    window->RunCommand(Cmd::JavaScriptsTab);
    TPanelTree *java = panel().Javascript()->tvItems;
    ASSERT_TRUE(QTest::qWaitFor([java] { return java->topLevelItemCount() > 0; }, 5000));
    EXPECT_FALSE(java->topLevelItem(0)->isExpanded());
}

// At start the folder tree opens down to the working folder the list shows, selected and in view;
// however deep the folder lies, its whole name shows at the panel's first width, and still after
// a click on the folder beside it and the tree's own scrolling to the folder clicked.
TEST_F(SidePanelWindowTest, AtStartTheFolderTreeShowsAndSelectsTheWorkingFolder)
{
    const QString deep = QStringLiteral("deep/down/below/the/many/folders/of/the/");
    const QString site = home.makeDir(deep + QStringLiteral("site"));
    const QString shop = home.makeDir(deep + QStringLiteral("shop"));
    home.write(deep + QStringLiteral("site/index.html"), "<p>");
    Ini_Unit::IniWriteString(Globals().IniPath, QStringLiteral("Folders"), QStringLiteral("StartupFolder"),
                             site + QLatin1Char('/'));
    open();
    window->RunCommand(Cmd::FilesTab);
    TFilesPage &files = *panel().Files;
    ASSERT_TRUE(files.isVisible());
    EXPECT_EQ(QDir::cleanPath(files.Folder()), QDir::cleanPath(site));
    QTreeView *tree = files.jstFiles;
    // The current row, its folder that one, from its picture to the end of its name in view.
    const auto shown = [&](const QString &folder) {
        const QModelIndex current = tree->currentIndex();
        if (files.FolderOf(current) != QDir::cleanPath(folder) || !tree->selectionModel()->isSelected(current))
            return false;
        for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent())
            if (!tree->isExpanded(parent))
                return false;
        const QRect row = tree->visualRect(current);
        const int nameEnd = row.left() + row.height() + tree->fontMetrics().horizontalAdvance(QFileInfo(folder).fileName());
        return !row.isEmpty() && tree->viewport()->rect().contains(row.topLeft()) &&
               nameEnd < tree->viewport()->width();
    };
    const auto where = [&] {
        return files.FolderOf(tree->currentIndex()).toStdString() + " at " +
               std::to_string(tree->visualRect(tree->currentIndex()).left()) + " of " +
               std::to_string(tree->viewport()->width());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(site); }, 10000)) << where();

    const QModelIndex parent = tree->currentIndex().parent();
    QModelIndex beside;
    for (int row = 0; row < tree->model()->rowCount(parent); ++row)
        if (files.FolderOf(tree->model()->index(row, 0, parent)) == QDir::cleanPath(shop))
            beside = tree->model()->index(row, 0, parent);
    ASSERT_TRUE(beside.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(beside).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir::cleanPath(files.Folder()) == QDir::cleanPath(shop); }, 10000));
    // What the tree does a moment after a click.
    tree->scrollTo(tree->currentIndex());
    EXPECT_TRUE(shown(shop)) << where();
}

// At the panel's first width the details show each file's size whole; the first picture clicked is
// previewed fitted to the laid-out preview pane, and the list stays where it is while the pane
// opens and closes, so the next click lands on the file it was aimed at.
TEST_F(SidePanelWindowTest, FilesPagePreviewFitsItsPaneAndTheListStaysInPlace)
{
    for (const char *name : {"a.html", "b.html", "c.txt", "d.css"})
        home.write(QStringLiteral("site/") + QLatin1String(name), "<p>");
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(home.path() + QStringLiteral("/site/red.png")));
    Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("ViewPanelStartup"), 1);
    open();
    window->resize(1280, 800);
    window->RunCommand(Cmd::FilesTab);
    TFilesPage &files = *panel().Files;
    files.ShowFolder(home.path() + QStringLiteral("/site"));
    auto *view = qobject_cast<QTreeView *>(files.CurrentView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 5; }, 10000));
    const auto rowOf = [&](const char *name) {
        for (int row = 0; row < 5; ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            if (QFileInfo(files.PathOf(index)).fileName() == QLatin1String(name))
                return index;
        }
        return QModelIndex();
    };
    // The columns settle once the rows' sizes are in.
    const QHeaderView *header = view->header();
    const QAbstractItemView *items = view;
    const auto sizeShownWhole = [&] {
        return header->sectionViewportPosition(1) + header->sectionSize(1) <= view->viewport()->width()
               && header->sectionSize(1) >= items->sizeHintForColumn(1) && items->sizeHintForColumn(1) > 0;
    };
    EXPECT_TRUE(QTest::qWaitFor(sizeShownWhole, 10000))
        << header->sectionSize(0) << " " << header->sectionSize(1) << " " << view->viewport()->width();

    const int listTop = view->mapTo(window.get(), QPoint()).y();
    const QPoint pictureRow = view->visualRect(rowOf("red.png")).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pictureRow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.pnlPreview->isVisible(); }, 10000));
    // The pane laid out at its height.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.htmlPreview->viewport()->height() > 80; }, 10000));
    EXPECT_EQ(view->mapTo(window.get(), QPoint()).y(), listTop);
    const auto fitted = [&] {
        const QSize size = SidePanelRules::FittedPictureSize({400, 300}, files.htmlPreview->viewport()->size());
        return files.htmlPreview->toHtml().contains(QStringLiteral("width=\"%1\"").arg(size.width()))
               && files.htmlPreview->toHtml().contains(QStringLiteral("height=\"%1\"").arg(size.height()));
    };
    EXPECT_TRUE(QTest::qWaitFor(fitted, 10000)) << files.htmlPreview->toHtml().toStdString();

    // The next click, aimed at a page, selects that page; the pane closes and the list stays.
    const QPoint pageRow = view->visualRect(rowOf("c.txt")).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pageRow);
    EXPECT_EQ(files.SelectedPaths(), QStringList{home.path() + QStringLiteral("/site/c.txt")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(files.pnlPreview->isVisible());
    EXPECT_EQ(view->mapTo(window.get(), QPoint()).y(), listTop);
}
