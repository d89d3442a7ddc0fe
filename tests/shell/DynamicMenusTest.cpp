// The submenus filled when they open, built from fixture settings, profiles and files: each entry
// as caption | number | description | hint | shortcut | state, compared as a table.
#include "MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "common/IniUnit.h"
#include "common/TemporaryFiles.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/RecentFiles.h"
#include "documents/editor/SynMemo.h"
#include "platform/RegistryStore.h"
#include "publishing/profiles/ServerProfiles.h"

#include <QFileInfo>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>
#include <string>

namespace {

QString row(const QAction *entry)
{
    if (entry->isSeparator())
        return QStringLiteral("-");
    QStringList state;
    if (!entry->isEnabled())
        state << QStringLiteral("disabled");
    if (entry->menu())
        state << QStringLiteral("submenu");
    return QStringList{entry->text(),
                       QString::number(CommandBars::ItemNumber(entry)),
                       CommandBars::ItemDescription(entry),
                       CommandBars::ItemHint(entry),
                       entry->shortcut().toString(QKeySequence::PortableText),
                       state.join(QLatin1Char(' '))}
        .join(QStringLiteral(" | "));
}

// The entries of the submenu once it has opened.
QList<QAction *> open(QMenu *menu)
{
    emit menu->aboutToShow();
    return menu->actions();
}

// The entries as lines, so that a failure shows them as a table.
std::string lines(const QStringList &table)
{
    return (QLatin1Char('\n') + table.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString();
}

std::string rows(QMenu *menu)
{
    QStringList table;
    for (const QAction *entry : open(menu))
        table << row(entry);
    return lines(table);
}

QAction *entryNamed(QMenu *menu, const QString &caption)
{
    for (QAction *entry : menu->actions())
        if (entry->text() == caption)
            return entry;
    return nullptr;
}

} // namespace

class DynamicMenusTest : public MainWindowTest
{
protected:
    QMenu *menu(const char *name) const { return window->Bars()->Menu(QLatin1String(name)); }
};

TEST_F(DynamicMenusTest, ApplicationsShowTheirNamesWithDefaultsForMissingKeys)
{
    const QString ini = Globals().IniPath;
    const QString names = QStringLiteral("AppDescription");
    const QString paths = QStringLiteral("Application");
    Ini_Unit::IniWriteString(ini, names, QStringLiteral("application0"), QStringLiteral("Gimp"));
    Ini_Unit::IniWriteString(ini, names, QStringLiteral("application1"), QStringLiteral("Notes & Drafts"));
    Ini_Unit::IniWriteString(ini, names, QStringLiteral("application2"), QStringLiteral("Terminal"));
    Ini_Unit::IniWriteString(ini, names, QStringLiteral("application4"), QStringLiteral("Viewer"));
    Ini_Unit::IniWriteString(ini, paths, QStringLiteral("application0"), QStringLiteral("/usr/bin/gimp"));
    Ini_Unit::IniWriteString(ini, paths, QStringLiteral("application1"), QStringLiteral("/opt/notes/notes"));
    Ini_Unit::IniWriteString(ini, paths, QStringLiteral("application2"), QStringLiteral("/usr/bin/xterm"));
    openWindow();
    EXPECT_EQ(rows(menu("miApplications")),
              lines(QStringList{
                  QStringLiteral("Gimp | 20605 | /usr/bin/gimp | /usr/bin/gimp |  | "),
                  QStringLiteral("Notes && Drafts | 20606 | /opt/notes/notes | /opt/notes/notes |  | "),
                  QStringLiteral("Terminal | 20607 | /usr/bin/xterm | /usr/bin/xterm |  | "),
                  QStringLiteral("Application 4 Unspecified | 20608 | default | default |  | "),
                  QStringLiteral("Viewer | 20609 | default | default |  | "),
              }));
}

TEST_F(DynamicMenusTest, RecentFilesListEveryNamedEntryInOrder)
{
    openWindow();
    RecentFileList = QStringList{QStringLiteral("/site/a.html"), QString(), QStringLiteral("/site/b & c.htm")};
    EXPECT_EQ(rows(menu("miRecentFiles")),
              lines(QStringList{QStringLiteral("/site/a.html | 20110 | /site/a.html | /site/a.html |  | "),
                                QStringLiteral("/site/b && c.htm | 20110 | /site/b & c.htm | /site/b & c.htm |  | ")}));
}

// A recent file of a 10 MB name (a crafted mru.ini) once kept the submenu from ever opening while
// it measured the name: the menu shows the name's start and end, and a click still carries the
// whole name.
TEST_F(DynamicMenusTest, RecentFilesOpensWithALongNameShortened)
{
    openWindow();
    const QString huge = QStringLiteral("/site/") + QString(10 << 20, QLatin1Char('d')) + QStringLiteral("/page & more.html");
    RecentFileList = QStringList{huge, QStringLiteral("/site/a.html")};
    ASSERT_NO_FATAL_FAILURE(clickMenuPath({"mnuFile", "miRecentFiles"}));
    const QList<QAction *> entries = window->Bars()->Menu(QStringLiteral("miRecentFiles"))->actions();
    ASSERT_EQ(entries.size(), 2);
    const QString shown = entries[0]->text();
    EXPECT_LE(shown.size(), 200);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/site/ddd"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/page && more.html"))) << shown.toStdString();
    EXPECT_LE(entries[0]->toolTip().size(), 200);
    EXPECT_EQ(CommandBars::ItemDescription(entries[0]), huge);
    EXPECT_EQ(entries[1]->text(), QStringLiteral("/site/a.html"));
    window->Bars()->Menu(QStringLiteral("miRecentFiles"))->hide();
    window->menuBar()->setActiveAction(nullptr);
}

TEST_F(DynamicMenusTest, ServerProfilesListTheirFoldersUpToTheFoldersStored)
{
    QString error;
    ServerProfile home;
    home.name = QStringLiteral("Home");
    home.folders = {QStringLiteral("/www"), QStringLiteral("/www/blog")};
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(home, {}, &error)) << error.toStdString();
    ServerProfile work;
    work.name = QStringLiteral("Work");
    work.folders = {QStringLiteral("/htdocs")};
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(work, {}, &error)) << error.toStdString();
    // A count beyond the folders written (a profile edited by hand) lists only the stored ones.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\") + ServerProfiles::Key + QStringLiteral("Work"), false));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("DirCount"), QStringLiteral("2000000000")));
    registry.CloseKey();
    openWindow();

    QMenu *upload = menu("miUploadToServer");
    const QString editServers = item("miEditServers")->text();
    EXPECT_EQ(rows(upload),
              lines(QStringList{QStringLiteral("Home | 20905 | Home | miServerHome |  | submenu"),
                                QStringLiteral("Work | 20905 | Work | miServerWork |  | submenu"), QStringLiteral("-"),
                                editServers + QStringLiteral(" | 20117 |  |  |  | ")}));
    EXPECT_EQ(rows(entryNamed(upload, QStringLiteral("Home"))->menu()),
              lines(QStringList{QStringLiteral("/www | 20906 | Home|/www |  |  | "),
                                QStringLiteral("/www/blog | 20906 | Home|/www/blog |  |  | ")}));
    EXPECT_EQ(rows(entryNamed(upload, QStringLiteral("Work"))->menu()),
              lines(QStringList{QStringLiteral("/htdocs | 20906 | Work|/htdocs |  |  | ")}));

    // A folder entry hands the profile and folder to the upload, which asks for a document first.
    entryNamed(entryNamed(upload, QStringLiteral("Home"))->menu(), QStringLiteral("/www/blog"))->trigger();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("This action uploads the current document")));
    // Opening the menu again rebuilds it rather than adding to it.
    {
        const std::string again = rows(upload);
        EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 5);
    }
}

TEST_F(DynamicMenusTest, GoToBookmarkListsTheSetBookmarksWithTheirKeys)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    editor->SetText("one\r\ntwo\r\nthree\r\nfour\r\n");
    editor->SetSelStart(6);
    editor->SetBookmark(5);
    editor->SetSelStart(13);
    editor->SetBookmark(2);
    EXPECT_EQ(rows(menu("miBookmarkGoto")),
              lines(QStringList{QStringLiteral("Bookmark &2 | 21008 | Bookmark 2 | 2 | Ctrl+2 | "),
                                QStringLiteral("Bookmark &5 | 21008 | Bookmark 5 | 5 | Ctrl+5 | ")}));
    const QStringList set =
        QString::fromStdString(rows(menu("miBookmarkSet"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(set.size(), 10);
    EXPECT_EQ(set[0], QStringLiteral("Bookmark &0 | 21007 | Bookmark 0 | 0 | Ctrl+Shift+0 | "));
    EXPECT_EQ(set[9], QStringLiteral("Bookmark &9 | 21007 | Bookmark 9 | 9 | Ctrl+Shift+9 | "));
}

// With every bookmark set and both bookmark submenus built, no key runs two items at once: Qt runs
// neither of two items that share a key and are both reachable.
TEST_F(DynamicMenusTest, NoTwoReachableItemsShareAKey)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    for (int n = 0; n < TSynMemo::BookmarkCount; ++n)
        editor->SetBookmark(n);
    open(menu("miBookmarkSet"));
    open(menu("miBookmarkGoto"));
    QMap<QKeySequence, QStringList> owners;
    // A hidden item takes no key; the shortcut that stands in for it does.
    for (const QAction *action : window->findChildren<QAction *>())
        for (const QKeySequence &key : action->isVisible() ? action->shortcuts() : QList<QKeySequence>())
            owners[key] << action->objectName() + QLatin1Char(' ') + action->text();
    for (const QShortcut *shortcut : window->findChildren<QShortcut *>())
        if (shortcut->isEnabled())
            owners[shortcut->key()] << QStringLiteral("shortcut of a hidden item");
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            shared << it.key().toString(QKeySequence::PortableText) + QStringLiteral(": ") + it->join(QStringLiteral(", "));
    EXPECT_TRUE(shared.isEmpty()) << lines(shared);
    ASSERT_EQ(owners.value(QKeySequence(QStringLiteral("Ctrl+Shift+1"))).size(), 1);
    EXPECT_TRUE(owners.value(QKeySequence(QStringLiteral("Ctrl+Shift+1"))).first().endsWith(QStringLiteral("Bookmark &1")));
}

// Ctrl+Shift+1 typed in the code editor sets bookmark 1 at the caret, as Ctrl+Shift+5 sets bookmark 5,
// also before the Set Bookmark submenu was ever opened.
TEST_F(DynamicMenusTest, CtrlShiftDigitSetsItsBookmark)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    editor->SetText("one\r\ntwo\r\nthree\r\n");
    for (const int n : {1, 4, 5}) {
        editor->SetSelStart(1);
        QApplication::setActiveWindow(window.get());
        editor->setFocus();
        QTest::keyClick(editor->Editor(), Qt::Key(Qt::Key_0 + n), Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(editor->IsBookmarkSet(n)) << n;
    }
}

// Ctrl+digit typed in the code editor goes to that bookmark from the start, before the Go To
// Bookmark submenu was ever opened, also for a bookmark set after it was opened, and never types
// the digit, whether or not the bookmark is set.
TEST_F(DynamicMenusTest, CtrlDigitGoesToItsBookmarkAndNeverTypes)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    QByteArray text;
    for (int line = 1; line <= 12; ++line)
        text += "line " + QByteArray::number(line) + "\r\n";
    editor->SetText(text);
    editor->SetModified(false);
    const auto press = [&](int digit, Qt::KeyboardModifiers modifiers) {
        QApplication::setActiveWindow(window.get());
        editor->setFocus();
        QTest::keyClick(editor->Editor(), Qt::Key(Qt::Key_0 + digit), modifiers);
    };
    const Qt::KeyboardModifiers set = Qt::ControlModifier | Qt::ShiftModifier;
    struct Step {
        const char *what;
        int fromLine;  // the caret's line (0-based) before the key
        int digit;
        Qt::KeyboardModifiers modifiers;
        int toLine;    // where the caret is after it
        bool openGoTo; // the Go To Bookmark submenu opened before the key
    };
    const Step steps[] = {
        {"set 1 on line 10", 9, 1, set, 9, false},
        {"go to 1 before the submenu opened", 2, 1, Qt::ControlModifier, 9, false},
        {"go to 7, never set", 4, 7, Qt::ControlModifier, 4, false},
        {"set 5 after the submenu opened", 6, 5, set, 6, true},
        {"go to 5", 0, 5, Qt::ControlModifier, 6, false},
        {"clear 1 where it stands", 9, 1, set, 9, true},
        {"go to 1, cleared", 3, 1, Qt::ControlModifier, 3, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.openGoTo)
            open(menu("miBookmarkGoto"));
        editor->SetCaretPos(QPoint(2, step.fromLine));
        press(step.digit, step.modifiers);
        EXPECT_EQ(editor->GetCaretPos().y(), step.toLine);
        EXPECT_EQ(editor->Text(), text);
        EXPECT_FALSE(editor->Modified());
    }
    EXPECT_FALSE(editor->IsBookmarkSet(1));
    EXPECT_TRUE(editor->IsBookmarkSet(5));
}

TEST_F(DynamicMenusTest, SavedBarLayoutsFollowTheFixedItemsAndAMissingOneIsReported)
{
    home.write(QStringLiteral("Writing.tb"), "not a layout");
    home.write(QStringLiteral("Web & Print.tb"), "");
    home.write(QStringLiteral("toolbar.dat"), "");
    openWindow();
    QMenu *layouts = menu("miToolbarsMenu");
    const auto fixed = [this](const char *name, int number) {
        return item(name)->text() + QStringLiteral(" | %1 |  |  |  | ").arg(number);
    };
    EXPECT_EQ(rows(layouts), lines(QStringList{fixed("miCustomize", 20611), fixed("miSaveToolbarAs", 20612),
                                               QStringLiteral("-"), fixed("miToolbarDefault", 20613),
                                               QStringLiteral("Web && Print | 20614 | Web & Print | Web & Print |  | "),
                                               QStringLiteral("Writing | 20614 | Writing | Writing |  | ")}));
    // The empty toolbar.dat is no layout either: the start said so.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains(home.path(QStringLiteral("toolbar.dat")))) << prompts.texts()[0].toStdString();
    prompts.clear();
    // A damaged layout is not applied and says why; a removed one is reported with its path.
    entryNamed(layouts, QStringLiteral("Writing"))->trigger();
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("The toolbar file could not be read:\n\n")
                                            + home.path(QStringLiteral("Writing.tb"))
                                            + QStringLiteral("\nIt is not a whole toolbar layout. It does not begin as "
                                                             "a window layout does.")}));
    prompts.clear();
    QFile::remove(home.path(QStringLiteral("Web & Print.tb")));
    entryNamed(layouts, QStringLiteral("Web && Print"))->trigger();
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("The toolbar file could not be found:\n\n")
                                            + home.path(QStringLiteral("Web & Print.tb"))}));
}

TEST_F(DynamicMenusTest, AWindowListEntryActivatesItsOwnTabWhenTwoTabsShareAName)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    window->RunCommand(Cmd::NewBlank);
    window->RunCommand(Cmd::NewBlank);
    DocumentWorkspace *documents = window->Documents();
    documents->Record(1)->FileName = documents->Record(0)->FileName;
    const QList<QAction *> entries = open(menu("mnuWindow"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), entries[1]->text().replace(QStringLiteral("&2"), QStringLiteral("&1")));
    entries[1]->trigger();
    EXPECT_EQ(documents->ActiveIndex(), 1);
    entries[0]->trigger();
    EXPECT_EQ(documents->ActiveIndex(), 0);
    entries[2]->trigger();
    EXPECT_EQ(documents->ActiveIndex(), 2);
}

TEST_F(DynamicMenusTest, QuickLinksListOpenDocumentsAnchorsAndTheFilesAroundThePage)
{
    const QString page = home.write(QStringLiteral("site/page.html"),
                                    "<html><body><a name=\"top\"></a><p>x</p><a name=\"end\"></a></body></html>");
    home.write(QStringLiteral("site/notes.txt"), "notes");
    home.write(QStringLiteral("site/logo.gif"), "GIF89a");
    home.makeDir(QStringLiteral("site/sub"));
    const QString site = home.path(QStringLiteral("site")) + QLatin1Char('/');
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(DocumentOpen(page));
    // The program's own hidden files beside the page are no link targets: its preview copy and a
    // save's new file.
    ASSERT_TRUE(DocumentSaveTempFile(-1));
    ASSERT_TRUE(QFileInfo::exists(GetDocumentRec(-1)->TempFileName));
    home.write(QStringLiteral("site/") + QString::fromLatin1(TemporaryFiles::SaveTemporaryName({}, "page.html").mid(1)),
               "new");
    const QString untitled = window->Documents()->Record(0)->FileName;

    QMenu *openDocuments = menu("miQuickLinkOpen");
    EXPECT_EQ(
        rows(openDocuments),
        lines(QStringList{untitled + QStringLiteral(" | 88888 | ") + untitled + QStringLiteral(" |  |  | disabled"),
                          page + QStringLiteral(" | 77777 | ") + page + QStringLiteral(" |  |  | submenu")}));
    // The active page's anchors as the editor holds them now, an unsaved one included.
    window->SynEditor->SetText("<a name=\"top\"></a><a name=\"middle\"></a><a name=\"end\"></a>");
    const QString pageRow = page + QStringLiteral(" | 20442 | ");
    EXPECT_EQ(rows(entryNamed(openDocuments, page)->menu()),
              lines(QStringList{QStringLiteral("(Top of file) | 20442 | ") + page + QStringLiteral(" | ") + page
                                    + QStringLiteral(" |  | "),
                                QStringLiteral("-"), QStringLiteral("end | 20442 | %1#end | %1#end |  | ").arg(page),
                                QStringLiteral("middle | 20442 | %1#middle | %1#middle |  | ").arg(page),
                                QStringLiteral("top | 20442 | %1#top | %1#top |  | ").arg(page)}));

    QMenu *relative = menu("miQuickLinkRelative");
    const QString parent = home.path() + QLatin1Char('/');
    EXPECT_EQ(rows(relative),
              lines(QStringList{
                  QStringLiteral(".. Up One Folder | 20440 | %1 | %1 |  | submenu").arg(parent), QStringLiteral("-"),
                  QStringLiteral("sub/ | 0 | %1sub/ | %1sub/ |  | submenu").arg(site), QStringLiteral("-"),
                  QStringLiteral("logo.gif | 20442 | %1logo.gif | %1logo.gif |  | ").arg(site),
                  QStringLiteral("notes.txt | 20442 | %1notes.txt | %1notes.txt |  | ").arg(site),
                  QStringLiteral("page.html | 1 | %1page.html | %1page.html |  | submenu").arg(site)}));
    // A page submenu reads the anchors of the file on disk.
    EXPECT_EQ(rows(entryNamed(relative, QStringLiteral("page.html"))->menu()),
              lines(QStringList{QStringLiteral("(Top of file) | 20442 | %1 | %1 |  | ").arg(page), QStringLiteral("-"),
                                QStringLiteral("end | 20442 | %1#end | %1#end |  | ").arg(page),
                                QStringLiteral("top | 20442 | %1#top | %1#top |  | ").arg(page)}));
    // Up One Folder shows the folder above, whose subfolder is the page's own.
    const std::string above = rows(entryNamed(relative, QStringLiteral(".. Up One Folder"))->menu());
    EXPECT_NE(above.find(QStringLiteral("\nsite/ | 0 | %1 | %1 |  | submenu\n").arg(site).toStdString()),
              std::string::npos)
        << above;

    // A file entry links the selection to the file, relative to the page.
    window->SynEditor->SetText("");
    entryNamed(relative, QStringLiteral("notes.txt"))->trigger();
    EXPECT_EQ(window->SynEditor->Text(), QByteArray("<a href=\"notes.txt\"></a>"));

    // An untitled active document has nothing to be relative to.
    window->Documents()->ActivateTab(0);
    EXPECT_EQ(rows(relative),
              lines(QStringList{QStringLiteral("File must be saved first | 20442 |  |  |  | disabled")}));
}
