// Files changed by another program while open: the save asks before overwriting, the window's
// activation offers a reload, and nothing happens without a question.
#include "DocumentFixture.h"

#include "documents/DocumentSaving.h"
#include "documents/OutsideChanges.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Another program's ways of changing a file.
enum class OutsideEdit { None, SameSizeNewTime, NewSize, ReplacedByRename, Removed };

// Gives the file a modification time one minute later than it has, so a change of the same size
// is told by its time alone, however coarse the file system's clock.
void moveTimeOn(const QString &path)
{
    // Reads the current times so the access time can be passed back unchanged, and only the
    // modification time moves, by 60 seconds. A failed ASSERT here ends only this helper, and the
    // test goes on.
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // In utimensat the first entry is the access time and the second is the modification time.
    // AT_FDCWD with flags 0 resolves the path like stat does, following symlinks.
    timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec += 60;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Makes one of the OutsideEdit changes to the file at relative under tree, acting as the other
// program would, after the document was opened.
void editOutside(TempTree &tree, const QString &relative, OutsideEdit edit)
{
    const QString path = tree.path(relative);
    switch (edit) {
    case OutsideEdit::None: break;
    // "<p>theirs</p>" has 13 bytes, the same as the typed "<p>mine!!</p>". Only the time can show
    // this change, and a write in the same second may keep the old time, so moveTimeOn is needed.
    case OutsideEdit::SameSizeNewTime:
        tree.write(relative, "<p>theirs</p>");
        moveTimeOn(path);
        break;
    // 27 bytes against 13, so the size alone tells the change and the time is left as the write
    // sets it.
    case OutsideEdit::NewSize: tree.write(relative, "<p>their longer version</p>"); break;
    case OutsideEdit::ReplacedByRename: {
        // An editor that saves through a new file: a new inode, size and time unchanged.
        struct stat before {
        };
        ::stat(QFile::encodeName(path).constData(), &before);
        // The new content goes to a sibling ".new" file. Then the old file's times are copied onto
        // it and it is renamed over the original, so only the file's identity differs from what
        // was recorded at opening.
        const QString fresh = tree.write(relative + QStringLiteral(".new"), "<p>theirs</p>");
        timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(fresh).constData(), times, 0);
        ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
        break;
    }
    // The file is deleted outright; the document keeps its text in memory.
    case OutsideEdit::Removed: QFile::remove(path); break;
    }
}

} // namespace

// Fixture that adds the opening step shared by the save and close tests, and the full path of the
// page they use.
class OutsideChanges : public DocumentFixture
{
protected:
    // page.html open with "<p>mine!!</p>" typed over its text; all three the same size.
    void openAndEdit()
    {
        // "<p>first!</p>" is also 13 bytes, so after the select-all and type below the document
        // differs from disk in content but not in length.
        openFile(QStringLiteral("site/page.html"), "<p>first!</p>");
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_SELECTALL);
        type("<p>mine!!</p>");
    }
    QString pagePath() { return tree.path(QStringLiteral("site/page.html")); }
};

TEST_F(OutsideChanges, ASaveOverAnotherProgramsVersionAsksFirst)
{
    // A row gives the outside edit and what should follow. asked says whether a "File Changed"
    // prompt must appear, and answer is queued only then. saved is DocumentSave's result, and
    // onDisk is the file's bytes afterwards.
    struct Row {
        const char *name;
        OutsideEdit edit;
        PromptButton answer;
        bool asked;
        bool saved;
        QByteArray onDisk;
    };
    // The unchanged and removed rows ask nothing. A removed file counts as nothing to overwrite,
    // so the save writes it again.
    const Row rows[] = {
        {"unchanged file", OutsideEdit::None, PromptButton::No, false, true, "<p>mine!!</p>"},
        {"same size, new time, keep theirs", OutsideEdit::SameSizeNewTime, PromptButton::No, true, false,
         "<p>theirs</p>"},
        {"same size, new time, overwrite", OutsideEdit::SameSizeNewTime, PromptButton::Yes, true, true,
         "<p>mine!!</p>"},
        {"new size, keep theirs", OutsideEdit::NewSize, PromptButton::No, true, false, "<p>their longer version</p>"},
        {"replaced by rename, keep theirs", OutsideEdit::ReplacedByRename, PromptButton::No, true, false,
         "<p>theirs</p>"},
        {"replaced by rename, overwrite", OutsideEdit::ReplacedByRename, PromptButton::Yes, true, true,
         "<p>mine!!</p>"},
        {"removed: written again", OutsideEdit::Removed, PromptButton::No, false, true, "<p>mine!!</p>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row opens a fresh document, because the cleanup at the end of the loop closes the
        // previous one and deletes its file.
        openAndEdit();
        editOutside(tree, QStringLiteral("site/page.html"), row.edit);
        // Drops anything recorded while opening, so the count checked below covers only the save.
        prompts.clear();
        if (row.asked)
            prompts.queueAnswer(row.answer);
        // -1 is passed as in every document call in this test, which works on the tab just opened.
        EXPECT_EQ(DocumentSave(-1), row.saved);
        EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), row.onDisk);
        // ASSERT rather than EXPECT, so the [0] lookups below run only when exactly one prompt was
        // recorded.
        ASSERT_EQ(prompts.prompts().size(), row.asked ? 1 : 0);
        if (row.asked) {
            EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("File Changed"));
            EXPECT_TRUE(prompts.prompts()[0].text.contains(pagePath()));
            // With No as the default, pressing Enter keeps the other program's version.
            EXPECT_EQ(prompts.prompts()[0].defaultButton, PromptButton::No);
        }
        // Keeping the other version keeps the user's text too, still unsaved.
        EXPECT_EQ(activeBytes(), QByteArray("<p>mine!!</p>"));
        // A refused save leaves the document modified; a written one clears the flag.
        EXPECT_EQ(DocumentIsModified(-1), !row.saved);
        // Once written, the next save asks nothing.
        if (row.saved) {
            prompts.clear();
            // One typed space makes the document modified again, so the second save really writes.
            // No prompt is expected, because the first write brought the recorded file state up to
            // date.
            type(" ");
            EXPECT_TRUE(DocumentSave(-1));
            EXPECT_TRUE(prompts.prompts().isEmpty());
        }
        prompts.clear();
        // The document is marked saved with SavedText matching its content, so DocumentClose finds
        // nothing to ask about. Deleting the file lets the next row's openFile start over.
        GetDocumentRec(-1)->Modified = false;
        GetDocumentRec(-1)->SavedText = activeBytes();
        ASSERT_TRUE(DocumentClose(-1));
        QFile::remove(pagePath());
    }
}

TEST_F(OutsideChanges, AClosedDocumentThatWasChangedOutsideIsNotOverwrittenWithoutAQuestion)
{
    openAndEdit();
    editOutside(tree, QStringLiteral("site/page.html"), OutsideEdit::NewSize);
    // Two answers in order: yes to the save-on-close question, then no to overwriting the changed
    // file. The refused overwrite cancels the close, so it returns false and the tab stays.
    prompts.queueAnswer(PromptButton::Yes); // save the changes?
    prompts.queueAnswer(PromptButton::No);  // overwrite theirs? no
    EXPECT_FALSE(DocumentClose(-1));
    EXPECT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(workspace.Count(), 1);
    EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), QByteArray("<p>their longer version</p>"));
}

TEST_F(OutsideChanges, ActivationOffersAReloadOnceForEachChange)
{
    // A row says which tab is in front, whether the page has unsaved edits, how the reload
    // question is answered, and the page's expected text.
    struct Row {
        const char *name;
        bool active; // the changed document is the active tab
        bool edited; // it has unsaved edits
        PromptButton answer;
        QByteArray text; // its text afterwards
    };
    const Row rows[] = {
        {"active, saved, reload", true, false, PromptButton::Yes, "<p>their longer version</p>"},
        {"active, edited, reload", true, true, PromptButton::Yes, "<p>their longer version</p>"},
        {"active, edited, keep", true, true, PromptButton::No, "<p>mine, edited</p>"},
        {"inactive, saved, reload", false, false, PromptButton::Yes, "<p>their longer version</p>"},
        {"inactive, saved, keep", false, false, PromptButton::No, "<p>mine!!</p>"},
        {"inactive, edited, keep", false, true, PromptButton::No, "<p>mine, edited</p>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = openFile(QStringLiteral("site/page.html"), "<p>mine!!</p>");
        if (row.edited) {
            editor().Editor()->SendScintilla(QsciScintillaBase::SCI_SELECTALL);
            type("<p>mine, edited</p>");
        }
        // Opening a second file puts it in front, so the changed page is in a background tab.
        if (!row.active)
            openFile(QStringLiteral("site/other.html"), "<p>other</p>");
        editOutside(tree, QStringLiteral("site/page.html"), OutsideEdit::NewSize);

        prompts.clear();
        prompts.queueAnswer(row.answer);
        // One check of all open documents raises one reload question for the changed page, whether
        // or not it is active.
        CheckDocumentsChangedOutside();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_TRUE(prompts.prompts()[0].text.contains(path));
        EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("reload")));
        // The page is looked up by file name, because its index differs depending on whether
        // other.html was opened.
        const int index = FindTabByFileName(path);
        // Yes loads the 27-byte outside version even over unsaved edits. No keeps whatever the
        // document held: the edited text, or the original "<p>mine!!</p>".
        EXPECT_EQ(workspace.StoredText(*workspace.Record(index)), row.text);
        // The disk is never touched by the question.
        EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), QByteArray("<p>their longer version</p>"));
        if (row.answer == PromptButton::Yes)
            EXPECT_FALSE(DocumentIsModified(index));

        // The same change is not asked about again.
        prompts.clear();
        // The second check sees the same file state it already asked about, so it must stay
        // silent.
        CheckDocumentsChangedOutside();
        EXPECT_TRUE(prompts.prompts().isEmpty());

        // Kept: a later save still asks before it overwrites their version.
        if (row.answer == PromptButton::No) {
            // After a kept version, the save still sees the disk as changed and asks. No refuses
            // the write and leaves the 27-byte file.
            prompts.queueAnswer(PromptButton::No);
            EXPECT_FALSE(DocumentSave(index));
            EXPECT_EQ(prompts.prompts().size(), 1);
            EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), QByteArray("<p>their longer version</p>"));
        }
        prompts.clear();
        // Every open tab is marked saved with SavedText equal to its content, so DocumentCloseAll
        // closes them all without questions.
        for (int i = workspace.Count() - 1; i >= 0; --i) {
            workspace.Record(i)->Modified = false;
            workspace.Record(i)->SavedText = workspace.StoredText(*workspace.Record(i));
        }
        ASSERT_TRUE(DocumentCloseAll());
    }
}

// page.html is opened first, so it is Record(0); other.html is opened after it and is in front
// when the removal is checked.
TEST_F(OutsideChanges, AVanishedFileIsReportedOnceAndItsTextStays)
{
    const QString path = openFile(QStringLiteral("site/page.html"), "<p>mine</p>");
    openFile(QStringLiteral("site/other.html"), "<p>other</p>");
    editOutside(tree, QStringLiteral("site/page.html"), OutsideEdit::Removed);
    prompts.clear();
    CheckDocumentsChangedOutside();
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("File Removed"));
    EXPECT_TRUE(prompts.prompts()[0].text.contains(path));
    EXPECT_EQ(workspace.Count(), 2);
    // The removal prompt only informs: the tab and its text both stay.
    EXPECT_EQ(workspace.StoredText(*workspace.Record(0)), QByteArray("<p>mine</p>"));
    prompts.clear();
    // The vanished state is reported once; a second check adds no prompt.
    CheckDocumentsChangedOutside();
    EXPECT_TRUE(prompts.prompts().isEmpty());
    // Saving writes it again without a question.
    EXPECT_TRUE(DocumentSave(0));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), QByteArray("<p>mine</p>"));
}

// Saves made by the program itself update what the check compares against. The check then finds no
// change in either file: the edited page or the untouched other.html.
TEST_F(OutsideChanges, OwnSavesAndUnchangedFilesAskNothing)
{
    openAndEdit();
    openFile(QStringLiteral("site/other.html"), "<p>other</p>");
    ASSERT_TRUE(DocumentSave(0));
    ASSERT_TRUE(DocumentSave(1));
    prompts.clear();
    CheckDocumentsChangedOutside();
    EXPECT_TRUE(prompts.prompts().isEmpty());
}
