// Extended Find and Replace through the Replace command of a real main window: stepping through
// the current document, replacing in every open document, and replacing in the files of a folder,
// with every byte that is not an occurrence left as it was.
#include "shell/MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "shell/findreplace/FindWhereGroup.h"
#include "shell/findreplace/FolderRunProgress.h"
#include "shell/findreplace/ReplaceExForm.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Returns the bytes the workspace's StoredText gives for the document at this tab index. The tests
// compare these bytes, not the editor text, with the expected file contents.
QByteArray StoredBytes(int index)
{
    return Workspace()->StoredText(*GetDocumentRec(index));
}

// A null scope leaves the dialog's scope as it was, so a later call in a test keeps the scope an
// earlier call chose.
void FillIn(TfrmReplaceEx &d, const QString &find, const QString &replacement, QRadioButton *scope = nullptr)
{
    if (scope)
        scope->setChecked(true);
    d.txtFindText->setPlainText(find);
    d.txtReplace->setText(replacement);
}

} // namespace

// Find, Replace, Replace All and a failed Find run on the only open document, with word wrap on
// when the dialog opens. Positions here are one-based byte counts.
TEST_F(MainWindowTest, ReplaceStepsThroughTheCurrentDocument)
{
    const QString file = home.write("site/a.htm", "\xc3\xa9 old\nOLD x\nold\n");
    openWindow({file});
    ASSERT_TRUE(HasOpenDocuments());
    TSynMemo *editor = Workspace()->SynEditor();
    editor->SetWordWrap(true);

    // The callback is set before RunCommand opens the dialog and runs while the dialog is modal.
    WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
        EXPECT_FALSE(editor->WordWrap()); // occurrences are selected in unwrapped lines
        EXPECT_TRUE(d.grpFindWhere->optCurrentDoc->isChecked());
        // Replace stays disabled until a Find has selected an occurrence.
        EXPECT_FALSE(d.btnReplace->isEnabled());
        FillIn(d, "old", "new");
        d.btnFind->click();
        EXPECT_EQ(editor->SelText(), "old");
        EXPECT_EQ(editor->SelStart(), 4); // after the two bytes of the accented letter and a space
        ASSERT_TRUE(d.btnReplace->isEnabled());
        d.btnReplace->click(); // replaces and selects the next one
        // Matching ignores case, so the next occurrence found is the upper-case one.
        EXPECT_EQ(editor->SelText(), "OLD");
        d.btnReplaceAll->click(); // the selected one stays, the rest is replaced
        EXPECT_EQ(editor->RawText(), "\xc3\xa9 new\nOLD x\nnew\n");
        // An absent search text gives the second of the two prompts checked after the dialog
        // closes.
        d.txtFindText->setPlainText("absent");
        d.btnFind->click();
        d.btnCancel->click();
    });
    // The dialog runs modally inside RunCommand, so every check in the callback has run before
    // this returns.
    window->RunCommand(Cmd::Replace);
    EXPECT_EQ(prompts.texts(), (QStringList{"No more occurrences found.", "Search String not found."}));
    EXPECT_TRUE(GetDocumentRec(-1)->Modified);
    // Word wrap was off while the dialog was shown and is back on once it closes.
    EXPECT_TRUE(editor->WordWrap());
}

// Five files differ in line breaks and encoding. Two Replace All runs over every open document
// must change only the occurrences and keep each file's own line breaks and other bytes.
TEST_F(MainWindowTest, ReplaceAllChangesEveryOpenDocumentInItsOwnBytes)
{
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
    };
    // In lf.htm the first run matches across the line break and the second finds Old regardless of
    // case. In crlf.htm the search's line break matches CRLF. none.htm has no occurrence at all.
    const QList<Case> cases = {
        {"lf.htm", "<p>Old</p>\n<p>\nold</p>\n", "<b>x</b>\n<b>x</b>\n"},
        {"crlf.htm", "<p>old</p>\r\n<p>\r\nold</p>", "<b>x</b>\r\n<b>x</b>"},
        {"latin1.htm", "caf\xe9 <p>old</p>\n", "caf\xe9 <b>x</b>\n"},
        {"utf8.htm", "\xef\xbb\xbf\xc3\xa9 <P>OLD</P>\r\n", "\xef\xbb\xbf\xc3\xa9 <b>x</b>\r\n"},
        {"none.htm", "nothing\n", "nothing\n"},
    };
    QStringList files;
    for (const Case &c : cases)
        files.append(home.write(QStringLiteral("site/") + c.name, c.before));
    openWindow(files);
    ASSERT_EQ(Workspace()->Count(), int(cases.size()));

    // A line break in the search text matches any line break of a document.
    WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
        // Only the first FillIn picks All Open; the second passes no scope, so All Open stays
        // chosen.
        FillIn(d, "<p>\nold</p>", "<b>x</b>", d.grpFindWhere->optAllOpen);
        d.btnReplaceAll->click();
        FillIn(d, "<p>old</p>", "<b>x</b>");
        d.btnReplaceAll->click();
        d.btnCancel->click();
    });
    window->RunCommand(Cmd::Replace);
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(StoredBytes(i), cases[i].after) << cases[i].name;
        // A document counts as modified exactly where its bytes changed, so none.htm stays
        // unmodified.
        EXPECT_EQ(GetDocumentRec(i)->Modified, cases[i].before != cases[i].after) << cases[i].name;
    }
}

// One typed replacement becomes different bytes in each document. Its line break also follows each
// document: CRLF in the first page, LF in the second.
TEST_F(MainWindowTest, ReplaceAllPutsTheReplacementInEachDocumentsEncoding)
{
    // The first page declares windows-1252 and ends its first line with CRLF, so the replacement's
    // line break goes in as CRLF.
    const QString western = home.write("site/western.htm", "<meta charset=\"windows-1252\">\r\n<p>old</p>");
    const QString unicode = home.write("site/unicode.htm", "<p>old</p>\n");
    openWindow({western, unicode});
    WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
        FillIn(d, "old", QString::fromUtf8("\u00e9\u20ac\u0142\n"), d.grpFindWhere->optAllOpen);
        d.btnReplaceAll->click();
        d.btnCancel->click();
    });
    window->RunCommand(Cmd::Replace);
    // A character that windows-1252 cannot hold goes in as a numeric reference, as typed text does.
    EXPECT_EQ(StoredBytes(0), "<meta charset=\"windows-1252\">\r\n<p>\xe9\x80&#322;\r\n</p>");
    // In the page without a charset the three characters go in as their UTF-8 bytes, and the line
    // break stays a single LF.
    EXPECT_EQ(StoredBytes(1), "<p>\xc3\xa9\xe2\x82\xac\xc5\x82\n</p>\n");
}

// In a windows-1252 page the find text is matched as the characters the page's bytes stand for:
// typed curly quotes and euro signs find bytes 0x93, 0x94 and 0x80.
TEST_F(MainWindowTest, FindAndReplaceMatchTypedCharactersInAWindows1252Page)
{
    // The literals are split after each euro byte because "\x805" would be read as a single hex
    // escape.
    const QString western = home.write("site/western.htm", "<p>\x93q\x94 caf\xe9 \x80"
                                                           "5</p>\r\n<p>\x80"
                                                           "7</p>");
    openWindow({western});
    TSynMemo *editor = Workspace()->SynEditor();
    WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
        FillIn(d, QStringLiteral("\u201cq\u201d"), "");
        d.btnFind->click();
        EXPECT_EQ(editor->SelText(), "\u201cq\u201d"); // the selection as program text
        // "<p>" takes positions 1 to 3, so the opening quote byte is the fourth.
        EXPECT_EQ(editor->SelStart(), 4);
        FillIn(d, QStringLiteral("\u20ac"), "EUR");
        d.btnFind->click();
        EXPECT_EQ(editor->SelText(), "\u20ac");
        // Twelve bytes stand before the euro byte: "<p>", the two quote bytes and q, a space,
        // "caf", the byte 0xE9 and another space. That puts it at 13.
        EXPECT_EQ(editor->SelStart(), 13);
        d.btnReplace->click(); // replaces and selects the next one
        EXPECT_EQ(editor->SelText(), "\u20ac");
        // Before the replacement the second euro byte is at 24: "5</p>" takes 14 to 18, CRLF 19
        // and 20, and "<p>" 21 to 23. Replacing one byte with the three of EUR moves it on by two,
        // to 26.
        EXPECT_EQ(editor->SelStart(), 26);
        d.btnCancel->click();
    });
    // This time the dialog is opened by triggering the menu item named miReplace instead of
    // RunCommand.
    item("miReplace")->trigger();
    // Cancel came before a second Replace, so only the first euro byte was replaced.
    EXPECT_EQ(StoredBytes(0), "<p>\x93q\x94 caf\xe9 EUR5</p>\r\n<p>\x80"
                              "7</p>");
}

// With All Open chosen, four Finds of AB go through both hits in the first tab, then the hit in
// the second tab, and then report that there are no more.
TEST_F(MainWindowTest, FindNextWalksTheOpenDocumentsInTabOrder)
{
    const QString first = home.write("site/1.htm", "ab ab");
    const QString second = home.write("site/2.htm", "x\r\nab");
    openWindow({first, second});
    TSynMemo *editor = Workspace()->SynEditor();
    QList<QPair<int, int>> visited; // tab, selection start
    WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
        FillIn(d, "AB", "", d.grpFindWhere->optAllOpen);
        for (int step = 0; step < 4; ++step) {
            d.btnFind->click();
            // A Find that selects nothing is recorded with start 0, which is how the failed fourth
            // step shows up.
            visited.append({Workspace()->ActiveIndex(), editor->SelLength() ? editor->SelStart() : 0});
        }
        d.btnCancel->click();
    });
    window->RunCommand(Cmd::Replace);
    // "ab ab" gives hits at 1 and 4. In "x\r\nab" the hit is at 4 because CRLF takes two bytes.
    // The failed step leaves tab 1 active.
    EXPECT_EQ(visited, (QList<QPair<int, int>>{{0, 1}, {0, 4}, {1, 4}, {1, 0}}));
    EXPECT_EQ(prompts.texts(), QStringList{"No more search occurrences found."});
}

// A folder tree of six files for Replace All in a folder, plus a helper that runs it through the
// dialog.
class FolderReplaceTest : public MainWindowTest
{
protected:
    struct Case {
        const char *file;
        QByteArray before;
        QByteArray after;
    };
    // binary.htm, which holds a zero byte, and other.txt are expected to keep every occurrence.
    // sub/utf8.html is reached only because subfolders are included. This leaves four changed
    // files.
    const QList<Case> cases = {
        {"site/lf.htm", "<p>old</p>\n<b>Old</b>\n", "<p>new</p>\n<b>new</b>\n"},
        {"site/crlf.htm", "<p>old</p>\r\n<i>x</i>\r\n", "<p>new</p>\r\n<i>x</i>\r\n"},
        {"site/latin1.htm", "caf\xe9 old \xfc\n", "caf\xe9 new \xfc\n"},
        {"site/sub/utf8.html", "\xc3\xa9t\xc3\xa9 OLD\r\n", "\xc3\xa9t\xc3\xa9 new\r\n"},
        {"site/binary.htm", QByteArray("old\0old", 7), QByteArray("old\0old", 7)},
        {"site/other.txt", "old", "old"},
    };

    // Writes each case's before bytes to its path under home.
    void writeTree()
    {
        for (const Case &c : cases)
            home.write(c.file, c.before);
    }

    // Replace All in the folder, with the dialog's state looked at while the run goes on.
    void replaceInFolder(const std::function<void(TfrmReplaceEx &, int filesDone)> &duringRun = {})
    {
        WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
            // These tests open the window with no documents, and the dialog is expected to start
            // in In Folder with Current Document disabled.
            EXPECT_TRUE(d.grpFindWhere->optInFolder->isChecked());
            EXPECT_FALSE(d.grpFindWhere->optCurrentDoc->isEnabled());
            d.grpFindWhere->txtFolder->setText(home.path("site"));
            d.grpFindWhere->chkSubfolders->setChecked(true);
            FillIn(d, "old", "new");
            // Find is expected to stay disabled while the scope is a folder.
            EXPECT_FALSE(d.btnFind->isEnabled());
            if (duringRun)
                QObject::connect(d.progress->barFiles, &QProgressBar::valueChanged, &d,
                                 [&d, duringRun](int done) { duringRun(d, done); });
            d.btnReplaceAll->click();
            // The whole run takes place inside the Replace All click, so Cancel is clicked only
            // after it has ended.
            d.btnCancel->click();
        });
        window->RunCommand(Cmd::Replace);
    }
};

TEST_F(FolderReplaceTest, ReplaceInAFolderChangesOnlyTheOccurrences)
{
    writeTree();
    openWindow();
    bool stopShown = false;
    replaceInFolder([&](TfrmReplaceEx &d, int) {
        // This is sampled at every progress step and the last sample wins. During the run Stop
        // must be enabled, Cancel disabled and the progress shown.
        stopShown = d.btnStop->isEnabled() && !d.btnCancel->isEnabled() && d.progress->isVisible();
    });
    for (const Case &c : cases)
        EXPECT_EQ(home.read(c.file), c.after) << c.file;
    EXPECT_TRUE(stopShown);
    // The four changed files are lf.htm, crlf.htm, latin1.htm and sub/utf8.html.
    EXPECT_EQ(prompts.texts(), QStringList{"Search and Replace Complete.\n\nReplacements made in 4 File(s)."});
    // The folder that was searched is kept in Settings.
    EXPECT_EQ(Settings->FolderFindLast, home.path("site"));
}

// The note fills the dialog down to its margin; during a run the progress stands in its place.
TEST_F(FolderReplaceTest, TheProgressTakesTheNotesPlaceAndLeavesNoBandBelow)
{
    writeTree();
    openWindow();
    // Gives the height of the empty band between the bottom edge of w, in dialog coordinates, and
    // the bottom of the dialog.
    const auto bandBelow = [](TfrmReplaceEx &d, QWidget *w) {
        return d.height() - w->mapTo(&d, QPoint(0, w->height())).y();
    };
    int bandBefore = -1, bandAfter = -1;
    bool progressInPlace = false, noteBack = false;
    WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
        d.grpFindWhere->txtFolder->setText(home.path("site"));
        FillIn(d, "old", "new");
        // This is measured before the run, while the note is shown.
        bandBefore = bandBelow(d, d.txtWarning);
        QObject::connect(d.progress->barFiles, &QProgressBar::valueChanged, &d, [&] {
            // During the run the progress must be visible, the note hidden, and the progress at
            // the same top-left point as noteOrProgress.
            progressInPlace = d.progress->isVisible() && !d.txtWarning->isVisible()
                              && d.progress->mapTo(&d, QPoint()) == d.noteOrProgress->mapTo(&d, QPoint());
        });
        d.btnReplaceAll->click();
        // Once Replace All has returned, the note must be shown again and the progress hidden.
        noteBack = d.txtWarning->isVisible() && !d.progress->isVisible();
        bandAfter = bandBelow(d, d.txtWarning);
        d.btnCancel->click();
    });
    window->RunCommand(Cmd::Replace);
    // Only the layout's own margin stands below the note.
    EXPECT_GE(bandBefore, 0);
    // Up to 16 pixels is taken as the layout's own margin.
    EXPECT_LE(bandBefore, 16);
    EXPECT_EQ(bandAfter, bandBefore);
    EXPECT_TRUE(progressInPlace);
    EXPECT_TRUE(noteBack);
}

TEST_F(FolderReplaceTest, StopEndsTheRunBetweenFiles)
{
    writeTree();
    openWindow();
    replaceInFolder([](TfrmReplaceEx &d, int done) {
        // Stop is clicked when the second file is done, so the run ends before the third is begun.
        if (done == 2)
            d.btnStop->click();
    });
    // Files are taken in name order: binary.htm and crlf.htm were done, latin1.htm was not begun.
    EXPECT_EQ(home.read("site/crlf.htm"), cases[1].after);
    EXPECT_EQ(home.read("site/latin1.htm"), cases[2].before);
    // lf.htm sorts after latin1.htm, so it is untouched as well. The count of one file is crlf.htm
    // alone, since binary.htm was done but left unchanged.
    EXPECT_EQ(home.read("site/lf.htm"), cases[0].before);
    EXPECT_EQ(prompts.texts(), QStringList{"Search and Replace Complete.\n\nReplacements made in 1 File(s)."});
}

TEST_F(FolderReplaceTest, AFileThatCannotBeWrittenIsReportedAndNotCounted)
{
    const QByteArray mountPoint = QFile::encodeName(home.makeDir("site/locked"));
    // Mounting a tmpfs needs root. Without root, or if the mount fails, the test is skipped.
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a read-only file system needs a mount";
    home.write("site/locked/page.htm", "old");
    home.write("site/free.htm", "old");
    // Both files are written before the remount to read-only, and the replace runs only if that
    // remount worked.
    const bool readOnly = ::mount("tmpfs", mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (readOnly) {
        openWindow();
        replaceInFolder();
    }
    // The locked file is read before the unmount, because a detached tmpfs takes its contents with
    // it.
    const QByteArray lockedAfter = home.read("site/locked/page.htm");
    ::umount2(mountPoint.constData(), MNT_DETACH);
    // The assert comes after umount2, so a failed remount still leaves nothing mounted.
    ASSERT_TRUE(readOnly);

    EXPECT_EQ(lockedAfter, "old");
    EXPECT_EQ(home.read("site/free.htm"), "new");
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(
        "Search and Replace Complete.\n\nReplacements made in 1 File(s).\n\nThese files were not changed:\n"));
    // The report of unchanged files must name the file by a path ending in locked/page.htm.
    EXPECT_TRUE(prompts.texts().first().contains("locked/page.htm")) << qPrintable(prompts.texts().first());
}
