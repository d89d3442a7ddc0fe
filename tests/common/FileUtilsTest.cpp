// Whole-file reading and writing, folder listings and file-system routines, on real files.
#include "common/GeneralUtils.h"
#include "common/XRFiles.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace GeneralUtils;

namespace {

// Every byte value followed by CR LF, a lone LF and a lone CR, so any byte translation or newline
// conversion on write or read changes the result.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes + "\r\n\n\r";
}

} // namespace

TEST(FileText, RoundTripKeepsEveryByte)
{
    TempTree tree;
    const QString name = tree.path("doc.html");
    QString error;
    ASSERT_TRUE(WriteFileText(everyByte(), name, &error)) << error.toStdString();
    EXPECT_EQ(tree.read("doc.html"), everyByte());
    // The buffer starts non-empty, so the check shows the read replaces its contents rather than
    // appending to them.
    QByteArray text = "stale";
    ASSERT_TRUE(ReadFileText(name, text, &error));
    EXPECT_EQ(text, everyByte());
}

// A file read whole whatever size it says it has: an empty one, one bigger than a read at a time,
// and one that tells no size (a system file, read until its end).
TEST(FileText, ReadsTheWholeFileWhateverSizeItTells)
{
    TempTree tree;
    // 3 * 65536 + 17 = 196625 bytes, three 64 KiB blocks and a remainder; the last byte is made
    // 'z' so a read that drops or repeats the tail fails the comparison.
    QByteArray big(3 * 65536 + 17, 'b');
    big[big.size() - 1] = 'z';
    // The same name is reused, so each write replaces the previous file: empty, then one byte,
    // then the big one.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("x"), big}) {
        const QString name = tree.write(QStringLiteral("doc.html"), bytes);
        QByteArray text = "stale";
        ASSERT_TRUE(ReadFileText(name, text));
        EXPECT_EQ(text, bytes);
    }
    QByteArray status;
    // Files under /proc report a size of 0, so this read only succeeds if it keeps reading until
    // the end of the file.
    ASSERT_TRUE(ReadFileText(QStringLiteral("/proc/self/status"), status));
    EXPECT_TRUE(status.contains("Name:"));
    EXPECT_TRUE(status.endsWith('\n'));
}

TEST(FileText, WriteReplacesTheWholeFileAndKeepsItsPermissions)
{
    TempTree tree;
    const QString name = tree.write("doc.html", QByteArray(10000, 'x'));
    // The permissions are set to owner read/write plus group read before the rewrite, and the
    // check below shows the rewrite kept them.
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(WriteFileText("short", name));
    EXPECT_EQ(tree.read("doc.html"), "short");
    // The 0x7077 mask keeps the owner (0x7000), group (0x0070) and other (0x0007) bits and drops
    // the 0x0700 user bits, which depend on who runs the test.
    EXPECT_EQ(QFile::permissions(name) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // An empty write must cut the file to zero bytes, not leave "short" behind.
    ASSERT_TRUE(WriteFileText({}, name));
    EXPECT_EQ(QFileInfo(name).size(), 0);
}

TEST(FileText, FailedWriteLeavesNoFileAndNamesTheProblem)
{
    TempTree tree;
    // The parent folder does not exist, and the write must neither create it nor succeed.
    const QString name = tree.path("missing-folder/doc.html");
    QString error;
    EXPECT_FALSE(WriteFileText("x", name, &error));
    EXPECT_TRUE(error.contains(name)) << error.toStdString();
    EXPECT_FALSE(tree.exists("missing-folder"));
    EXPECT_FALSE(WriteFileText("x", tree.path())); // a folder is not a file
    EXPECT_TRUE(QFileInfo(tree.path()).isDir());
    // Hidden entries are counted too, so a scratch file with a dot name left behind by the failed
    // write would also show up here.
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}

TEST(FileText, FailedReadGivesEmptyTextAndAMessage)
{
    TempTree tree;
    tree.makeDir("folder");
    // A missing file, a folder and an empty name; each must fail, empty the buffer and give a
    // message starting "Cannot ".
    const QString cases[] = {tree.path("none.html"), tree.path("folder"), QString()};
    for (const QString &name : cases) {
        SCOPED_TRACE(name.left(80).toStdString());
        QByteArray text = "stale";
        QString error;
        EXPECT_FALSE(ReadFileText(name, text, &error)) << name.toStdString();
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(error.startsWith("Cannot ")) << error.toStdString();
    }
    QByteArray text;
    // With no error string passed, the call must still just return false.
    EXPECT_FALSE(ReadFileText(tree.path("none.html"), text)); // no error text wanted
}

TEST(FileText, CompanionTwinsReadAndWriteTheSameWay)
{
    TempTree tree;
    const QString name = tree.path("map.html");
    ASSERT_TRUE(XRFiles::WriteFileText(everyByte(), name));
    QByteArray text;
    ASSERT_TRUE(XRFiles::ReadFileText(name, text));
    EXPECT_EQ(text, everyByte());
    XRFiles::DeleteFileQuietly(name);
    EXPECT_FALSE(tree.exists("map.html"));
}

TEST(FileSystem, ListFilesAndSubfolders)
{
    TempTree tree;
    tree.write("b.html", "");
    tree.write("A.css", "");
    tree.write(".htaccess", "");
    tree.write("sub/inner.html", "");
    tree.makeDir("Images");
    tree.makeDir(".svn");
    const QString folder = AddTrailingBackslash(tree.path());
    // Hidden entries are listed, files and folders are kept apart, and names are ordered by byte
    // value ('.' < 'A' < 'b') and joined by CR LF with no trailing break.
    EXPECT_EQ(ListFiles(folder), ".htaccess\r\nA.css\r\nb.html");
    EXPECT_EQ(ListSubfolders(folder), ".svn\r\nImages\r\nsub");
    // An empty folder and a missing folder both give an empty list.
    EXPECT_EQ(ListFiles(tree.path("Images/")), "");
    EXPECT_EQ(ListSubfolders(tree.path("Images/")), "");
    EXPECT_EQ(ListFiles(tree.path("none/")), "");
}

TEST(FileSystem, GetLongFileNameIsEmptyForMissingFiles)
{
    TempTree tree;
    const QString name = tree.write("Page One.html", "");
    EXPECT_EQ(GetLongFileName(name), name);
    // Differs only in case, so on a case-sensitive file system no such file exists.
    EXPECT_EQ(GetLongFileName(tree.path("page one.html")), ""); // names are case-sensitive
    EXPECT_EQ(GetLongFileName(""), "");
}

TEST(FileSystem, DeleteQuietlyAndHiddenAttribute)
{
    TempTree tree;
    const QString name = tree.write("~~comp.tmp", "data");
    EXPECT_TRUE(SetHiddenAttribute(name));
    EXPECT_EQ(tree.read("~~comp.tmp"), "data"); // the file stays where callers expect it
    // Even a path that does not exist reports success.
    EXPECT_TRUE(SetHiddenAttribute(tree.path("none")));
    DeleteFileQuietly(name);
    EXPECT_FALSE(tree.exists("~~comp.tmp"));
    // Deleting an already deleted file, and then an empty name, must pass without failing the
    // test.
    DeleteFileQuietly(name); // a missing file raises nothing
    DeleteFileQuietly("");
}

TEST(FileSystem, MakeTempFileNameCreatesDistinctEmptyFiles)
{
    TempTree tree;
    const QString first = XRFiles::MakeTempFileName(tree.path(), "~mp");
    // The second call adds a trailing slash; the folder check below shows both land directly in
    // the same folder.
    const QString second = XRFiles::MakeTempFileName(tree.path() + "/", "~mp");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    for (const QString &name : {first, second}) {
        const QFileInfo info(name);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(tree.path()).absoluteFilePath());
        EXPECT_TRUE(info.fileName().startsWith("~mp")) << name.toStdString();
    }
    // A missing folder gives an empty name and no file.
    EXPECT_EQ(XRFiles::MakeTempFileName(tree.path("none"), "~mp"), "");
}

TEST(FileSystem, GetFileDateTimeIsTheLocalModificationTime)
{
    TempTree tree;
    const QString name = tree.write("a.html", "x");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime stamp(QDate(2003, 4, 5), QTime(6, 7, 8));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(XRFiles::GetFileDateTime(name), stamp);
    // The time comes back as local time, equal to the stamp set above.
    EXPECT_EQ(XRFiles::GetFileDateTime(name).timeSpec(), Qt::LocalTime);

    // For a missing file the current time is returned, so it must fall between the two clock
    // readings.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime missing = XRFiles::GetFileDateTime(tree.path("none"));
    EXPECT_GE(missing, before);
    EXPECT_LE(missing, QDateTime::currentDateTime());
}

TEST(FileSystem, SpecialFoldersFollowTheUsersFolderSettings)
{
    TempTree tree;
    // HOME and XDG_CONFIG_HOME are replaced for this test and restored at its end.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", tree.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", tree.path("config").toLocal8Bit());
    // The folder entries are written relative to $HOME, so the checks below need $HOME read from
    // the HOME set above.
    tree.write("config/user-dirs.dirs",
               "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    tree.makeDir("Schreibtisch");
    tree.makeDir("Dokumente");

    EXPECT_EQ(XRFiles::GetDesktopFolder(), tree.path("Schreibtisch"));
    EXPECT_EQ(XRFiles::GetSpecialFolder(XRFiles::CSIDL_DESKTOP), tree.path("Schreibtisch"));
    EXPECT_EQ(XRFiles::GetSpecialFolder(XRFiles::CSIDL_PERSONAL), tree.path("Dokumente"));
    EXPECT_EQ(XRFiles::GetSpecialFolder(XRFiles::CSIDL_PROFILE), tree.path());
    // An unknown folder number gives an empty name.
    EXPECT_EQ(XRFiles::GetSpecialFolder(9999), "");

    qputenv("HOME", oldHome);
    // qgetenv gives a null array when the variable was unset, so it is unset again rather than set
    // to empty.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
