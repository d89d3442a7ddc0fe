// Documents are bytes: what is opened and saved unchanged is written back byte for byte, and a
// failed read or write loses nothing and reports itself.
#include "DocumentFixture.h"

#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"

#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"
#include "documents/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

struct Fixture {
    const char *name;
    QByteArray bytes;
};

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
        EXPECT_EQ(activeBytes(), fixture.bytes);
        EXPECT_EQ(GetDocumentRec(-1)->SavedText, fixture.bytes);
        EXPECT_FALSE(DocumentIsModified(-1));
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QString::fromLatin1(fixture.name)), fixture.bytes);
        // Also when another tab is active and it is saved from its store.
        DocumentNew(false, false, "other", {}, {}, 0);
        ASSERT_TRUE(DocumentWrite(FindTabByFileName(path)));
        EXPECT_EQ(tree.read(QString::fromLatin1(fixture.name)), fixture.bytes);
    }
    // The one file with a NUL byte is opened with the binary-file warning, and nothing else asks.
    ASSERT_EQ(prompts.prompts().size(), 1) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("/nul.html\n")));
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
        caretAt(c.bytes.size());
        InsertText("X\r\nY\r\n");
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QString::fromLatin1(c.name)), c.expected);
    }
}

TEST_F(DocumentBytes, AFailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    const QString path = openFile(QStringLiteral("site/page.html"), "<p>old</p>\n");
    caretAt(0);
    type("new ");
    ASSERT_TRUE(DocumentIsModified(-1));

    // The folder is gone.
    QDir(tree.path(QStringLiteral("site"))).removeRecursively();
    EXPECT_FALSE(DocumentSave(-1));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Save"));
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(
        prompts.prompts()[0].text.startsWith(QStringLiteral("The following file could not be saved:\n\n") + path));
    EXPECT_TRUE(DocumentIsModified(-1));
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
    dialogAnswers.push_back({tree.path(QStringLiteral("gone/page.html"))});
    EXPECT_FALSE(DocumentSaveAs(-1));
    const TDocumentRec *record = GetDocumentRec(-1);
    EXPECT_TRUE(record->Untitled);
    EXPECT_TRUE(record->FileName.startsWith(QStringLiteral("Untitled")));
    EXPECT_EQ(workspace.TabCaption(0), record->FileName);
    EXPECT_FALSE(tree.exists(QStringLiteral("gone")));
}

TEST_F(DocumentBytes, AnUnreadableFileOpensNothing)
{
    const QString path = tree.write(QStringLiteral("secret.html"), "<p>x</p>");
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";
    EXPECT_FALSE(DocumentOpen(path));
    EXPECT_EQ(workspace.Count(), 0);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(
        prompts.prompts()[0].text.startsWith(QStringLiteral("The following file could not be opened:\n\n") + path));
}

// A folder given as a document is no file to read.
TEST_F(DocumentBytes, AFolderOpensNothing)
{
    const QString folder = tree.makeDir(QStringLiteral("folder.html"));
    EXPECT_FALSE(DocumentOpen(folder));
    EXPECT_EQ(workspace.Count(), 0);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("The following file could not be opened:")));
}

// A binary file (a real program) opens with a warning and Save As writes it byte for byte: no
// invalid sequence is replaced and no "file://" in it is taken for a link.
TEST_F(DocumentBytes, ABinaryFileIsSavedAsItIs)
{
    QByteArray program;
    ASSERT_TRUE(GeneralUtils::ReadFileText(QStringLiteral("/usr/bin/env"), program));
    ASSERT_TRUE(GeneralUtils::LooksBinary(program));
    const QByteArray bytes = program + "\"file:///x/y\" <a href=\"file:///z\">\xff\xfe";
    const QString path = openFile(QStringLiteral("program.html"), bytes);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompts.prompts()[0].text.contains(path));
    EXPECT_EQ(GetDocumentRec(-1)->ViewMode, WorkspaceHost::CodePage);

    dialogAnswers.push_back({tree.path(QStringLiteral("copy.html"))});
    ASSERT_TRUE(DocumentSaveAs(-1));
    EXPECT_EQ(tree.read(QStringLiteral("copy.html")), bytes);
}

// Save As of a legacy page rewrites its file links and nothing else.
TEST_F(DocumentBytes, SaveAsRewritesOnlyFileLinks)
{
    const QByteArray page = "<p>caf\xe9 file://not-a-link\"</p>\r\n<img src=\"file://" + tree.path().toUtf8()
                            + "/site/img/a.gif\">\xff\r\n";
    openFile(QStringLiteral("old.html"), page);
    tree.makeDir(QStringLiteral("site"));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    dialogAnswers.push_back({tree.path(QStringLiteral("site/new.html"))});
    ASSERT_TRUE(DocumentSaveAs(-1));
    // The dialog of a saved document starts in that document's folder.
    ASSERT_FALSE(dialogRequests.empty());
    EXPECT_EQ(dialogRequests.back().folder, tree.path() + QLatin1Char('/'));
    EXPECT_EQ(tree.read(QStringLiteral("site/new.html")),
              QByteArray("<p>caf\xe9 file://not-a-link\"</p>\r\n<img src=\"img/a.gif\">\xff\r\n"));
}

// A full disk: the save fails with the system's reason, the file keeps its old bytes and the
// document stays modified.
TEST_F(DocumentBytes, AFullDiskKeepsTheFileAndTheDocumentModified)
{
    const QString disk = tree.makeDir(QStringLiteral("disk"));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    const QString path = openFile(QStringLiteral("disk/page.html"), "<p>old</p>\n");
    caretAt(0);
    type(QByteArray(256 * 1024, 'x'));
    EXPECT_FALSE(DocumentSave(-1));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("No space left on device")))
        << prompts.prompts()[0].text.toStdString();
    EXPECT_TRUE(prompts.prompts()[0].text.contains(path));
    EXPECT_TRUE(DocumentIsModified(-1));
    EXPECT_EQ(tree.read(QStringLiteral("disk/page.html")), QByteArray("<p>old</p>\n"));
}

// A page named in Latin-1 opens, saves and goes into the recent files under its own bytes.
TEST_F(DocumentBytes, ALegacyFileNameOpensAndSavesUnderItsOwnBytes)
{
    const QByteArray rawName = QFile::encodeName(tree.path()) + "/caf\xe9.html";
    const int fd = ::open(rawName.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "<p>x</p>", 8), 8);
    ::close(fd);
    const QString name = ByteKeepingText::DecodeFileName(rawName);
    ASSERT_TRUE(DocumentOpen(name));
    EXPECT_EQ(activeBytes(), "<p>x</p>");
    caretAt(0);
    type("new ");
    ASSERT_TRUE(DocumentSave(-1));
    QByteArray bytes;
    ASSERT_TRUE(GeneralUtils::ReadFileText(name, bytes));
    EXPECT_EQ(bytes, "new <p>x</p>");
    ASSERT_FALSE(RecentFiles::RecentFilesPath().isEmpty());
    ASSERT_TRUE(RecentFiles::SaveRecentFiles());
    EXPECT_TRUE(tree.read(QStringLiteral("user/mru.ini")).contains("Recent0=" + rawName + "\r\n"));
    DocumentCloseAll();
    ::unlink(rawName.constData()); // a name Qt cannot list would outlive the temporary folder
}
