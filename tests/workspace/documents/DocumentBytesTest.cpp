// Documents are bytes: what is opened and saved unchanged is written back byte for byte, and a
// failed read or write loses nothing and reports itself.
#include "DocumentFixture.h"

#include "workspace/documents/DocumentSaving.h"
#include "workspace/documents/DocumentText.h"

#include <QDir>
#include <QFile>

namespace {

// A file name and the exact bytes written under it; the name also labels each pass through
// SCOPED_TRACE.
struct Fixture {
    const char *name;
    QByteArray bytes;
};

// Mixed and missing line ends, an embedded NUL (given an explicit length of 11, since a char
// literal would stop at it), an empty file and a leading byte-order mark; each must survive an
// open and a save unchanged.
const Fixture fixtures[] = {
    {"crlf.html", "<html>\r\n<body>\r\n<p>a</p>\r\n</body>\r\n</html>\r\n"},
    {"lf.html", "<html>\n<body>\n<p>a</p>\n</body>\n</html>\n"},
    {"mixed.html", "<html>\r\n<body>\n<p>a</p>\r<br>\r\n</body>\n</html>"},
    {"no-final-newline.html", "<p>one</p>\r\n<p>two</p>"},
    {"latin1.html", "<p>caf\xe9 na\xefve \xa9 \xff</p>\r\n"},
    {"nul.html", QByteArray("<p>a\0b</p>\n", 11)},
    {"invalid-utf8.html", "<p>\xc3\x28 \xe2\x82 \xf0\x90\x28</p>\n"},
    {"empty.html", ""},
    {"bom.html", "\xef\xbb\xbf<p>bom</p>\r\n"},
};

} // namespace

class DocumentBytes : public DocumentFixture
{
};

TEST_F(DocumentBytes, SavingAnUnchangedDocumentWritesTheBytesItRead)
{
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const QString path = openFile(QString::fromLatin1(fixture.name), fixture.bytes);
        // Right after opening, the editor's store and the saved copy must both hold the file's
        // bytes, and the document must not count as modified.
        EXPECT_EQ(activeBytes(), fixture.bytes);
        EXPECT_EQ(GetDocumentRec(-1)->SavedText, fixture.bytes);
        EXPECT_FALSE(DocumentIsModified(-1));
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QString::fromLatin1(fixture.name)), fixture.bytes);
        // Also when another tab is active and it is saved from its store.
        DocumentNew(false, false, "other", {}, {}, 0);
        // The new tab made the fixture's file inactive, so its index is looked up by name instead
        // of passing -1, which stands for the active tab throughout these tests.
        ASSERT_TRUE(DocumentWrite(FindTabByFileName(path)));
        EXPECT_EQ(tree.read(QString::fromLatin1(fixture.name)), fixture.bytes);
    }
    // The fixture answers prompts with Ok, so a hidden prompt would not stop the test; this
    // requires that none were shown over the whole loop.
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// Typed text takes the document's own line ends: an LF file stays LF.
TEST_F(DocumentBytes, EditsKeepTheDocumentsLineEnds)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray expected;
    };
    const Case cases[] = {
        {"lf.html", "<p>a</p>\n", "<p>a</p>\nX\nY\n"},
        {"crlf.html", "<p>a</p>\r\n", "<p>a</p>\r\nX\r\nY\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openFile(QString::fromLatin1(c.name), c.bytes);
        // A caret at the byte size of the file is the end of the document.
        caretAt(c.bytes.size());
        // The insertion uses CRLF in both cases, so the LF expectation shows the inserted line
        // ends being converted to the document's own.
        InsertText("X\r\nY\r\n");
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QString::fromLatin1(c.name)), c.expected);
    }
}

TEST_F(DocumentBytes, AFailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    const QString path = openFile(QStringLiteral("site/page.html"), "<p>old</p>\n");
    caretAt(0);
    // Typed at offset 0, so a later successful save must write "new <p>old</p>\n".
    type("new ");
    ASSERT_TRUE(DocumentIsModified(-1));

    // The folder is gone.
    QDir(tree.path(QStringLiteral("site"))).removeRecursively();
    // A failed save is reported twice over: by the false result and by exactly one error prompt
    // captioned "Save" that names the path.
    EXPECT_FALSE(DocumentSave(-1));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Save"));
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("The following file could not be saved:\n\n") + path));
    EXPECT_TRUE(DocumentIsModified(-1));
    // SavedText still holds the bytes of the last good save.
    EXPECT_EQ(GetDocumentRec(-1)->SavedText, QByteArray("<p>old</p>\n"));

    // The name is a folder now: nothing replaces it.
    QDir().mkpath(path);
    prompts.clear();
    EXPECT_FALSE(DocumentWrite(-1));
    EXPECT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(DocumentIsModified(-1));

    // Closing asks to save; the failed save keeps the tab.
    prompts.clear();
    // Yes answers the save-before-closing question; that save fails, so the close returns false
    // and the tab stays open.
    prompts.queueAnswer(PromptButton::Yes);
    EXPECT_FALSE(DocumentClose(-1));
    EXPECT_EQ(workspace.Count(), 1);

    // Once the folder is back, the save goes through.
    QDir().rmdir(path);
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), QByteArray("new <p>old</p>\n"));
    EXPECT_FALSE(DocumentIsModified(-1));
}

TEST_F(DocumentBytes, AFailedSaveAsKeepsTheDocumentUntitled)
{
    DocumentNew(false, false, "<p>x</p>\r\n", {}, {}, 0);
    // The Save As dialog is answered from this queue with a path inside a folder that does not
    // exist.
    dialogAnswers.push_back({tree.path(QStringLiteral("gone/page.html"))});
    EXPECT_FALSE(DocumentSaveAs(-1));
    const TDocumentRec *record = GetDocumentRec(-1);
    EXPECT_TRUE(record->Untitled);
    EXPECT_TRUE(record->FileName.startsWith(QStringLiteral("Untitled")));
    EXPECT_EQ(workspace.TabCaption(0), record->FileName);
    // The failed save does not create the missing folder as a side effect.
    EXPECT_FALSE(tree.exists(QStringLiteral("gone")));
}

TEST_F(DocumentBytes, AnUnreadableFileOpensNothing)
{
    const QString path = tree.write(QStringLiteral("secret.html"), "<p>x</p>");
    // An empty permission set removes read access, but some users can read such files anyway; the
    // probe detects this and skips the test.
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";
    EXPECT_FALSE(DocumentOpen(path));
    EXPECT_EQ(workspace.Count(), 0);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("The following file could not be opened:\n\n") + path));
}

// A folder given as a document is no file to read.
TEST_F(DocumentBytes, AFolderOpensNothing)
{
    // The folder has an .html name, so its extension alone would make it look like a document.
    const QString folder = tree.makeDir(QStringLiteral("folder.html"));
    EXPECT_FALSE(DocumentOpen(folder));
    EXPECT_EQ(workspace.Count(), 0);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("The following file could not be opened:")));
}
