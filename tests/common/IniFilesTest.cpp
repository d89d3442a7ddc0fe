#include "common/IniFiles.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <ctime>
#include <functional>
#include <sched.h>
#include <sys/stat.h>

namespace {

// Owner, group and other bits (the "user" bits only repeat the owner's for the running user).
const QFileDevice::Permissions kModeBits = QFileDevice::Permissions::fromInt(0x7077);

bool setK(IniDocument &document)
{
    return document.setValue("S", "K", "v");
}

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Waits (at most ten seconds) until the clock that stamps files has moved past the file's last
// change, so that a read now is one the program may keep, and a later change gets a new stamp.
bool waitUntilSettled(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    timespec tick{};
    ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
    const qint64 latest = std::max(nanoseconds(info.st_mtim), nanoseconds(info.st_ctim));
    const qint64 margin = info.st_mtim.tv_nsec == 0 && info.st_ctim.tv_nsec == 0 ? 2000000000 : nanoseconds(tick);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (latest + margin < nanoseconds(now))
            return true;
        if (waited.elapsed() > 10000)
            return false;
        ::sched_yield();
    }
}

// Bytes this process has read from files so far.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Rewrites the file in place, as another program would.
void rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(IniFilesTest, MissingFileLoadsEmptyAndIsCreatedByTheFirstChange)
{
    TempTree tree;
    const QString path = tree.path("new.ini");
    const std::optional<IniDocument> document = IniFiles::Load(path);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->sectionNames().isEmpty());

    EXPECT_TRUE(IniFiles::Update(path, [](IniDocument &) { return true; }));
    EXPECT_FALSE(tree.exists("new.ini")) << "a change that changes nothing creates no file";

    EXPECT_TRUE(IniFiles::Update(path, setK));
    EXPECT_EQ(tree.read("new.ini"), QByteArray("[S]\r\nK=v\r\n"));
}

TEST(IniFilesTest, UnreadableFileIsNeverReplaced)
{
    TempTree tree;
    const QString folder = tree.makeDir("a-folder.ini");
    EXPECT_FALSE(IniFiles::Load(folder).has_value());
    EXPECT_TRUE(IniFiles::LoadForReading(folder).sectionNames().isEmpty());
    EXPECT_FALSE(IniFiles::Update(folder, setK));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(IniFilesTest, FailedWriteReportsFalseAndKeepsTheOldFile)
{
    TempTree tree;
    // The longest name a folder can hold: the file itself exists, but no temporary file with a
    // longer name can be made beside it, so the atomic write fails for real (also as root).
    const QString longName = QString(255 - 4, QLatin1Char('n')) + QStringLiteral(".ini");
    const QByteArray original = "; keep me\r\n[S]\r\nK=old\r\n";
    const QString path = tree.write(longName, original);
    ASSERT_EQ(tree.read(longName), original);

    EXPECT_FALSE(IniFiles::Update(path, setK));
    EXPECT_EQ(tree.read(longName), original);
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left behind";

    EXPECT_FALSE(IniFiles::Update(tree.path("no-such-folder/x.ini"), setK));
    EXPECT_FALSE(IniFiles::SaveBytes({}, "x"));
}

TEST(IniFilesTest, RefusedEditWritesNothing)
{
    TempTree tree;
    const QByteArray original = "[S]\nK=1\n";
    const QString path = tree.write("a.ini", original);
    EXPECT_FALSE(IniFiles::Update(path, [](IniDocument &document) {
        document.setValue("S", "K", "2");
        return false;
    }));
    EXPECT_EQ(tree.read("a.ini"), original);
}

// A change takes the document kept of the file rather than copying it: an edit that is refused,
// or that changes nothing, leaves the next reader the file as it is on disk, not the edit's work.
TEST(IniFilesTest, AnUpdateThatWritesNothingLeavesReadersTheFileAsItIs)
{
    TempTree tree;
    const QByteArray original = "[S]\nK=1\n[T]\nL=2\n";
    const QString path = tree.write("a.ini", original);
    ASSERT_TRUE(waitUntilSettled(path));
    ASSERT_EQ(IniFiles::LoadForReading(path).readInteger("S", "K", 0), 1);

    struct Case {
        const char *label;
        std::function<bool(IniDocument &)> edit;
        bool result;
    };
    const Case cases[] = {
        {"refused after a change", [](IniDocument &d) { return d.setValue("S", "K", "9") && false; }, false},
        {"refused after a new section", [](IniDocument &d) { return d.setValue("New", "K", "9") && false; }, false},
        {"refused after a removal", [](IniDocument &d) { return d.removeSection("T") && false; }, false},
        {"the same value again", [](IniDocument &d) { return d.setValue("S", "K", "1"); }, true},
        {"only read", [](IniDocument &d) { return d.value("T", "L").has_value(); }, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IniFiles::Update(path, c.edit), c.result) << c.label;
        const IniDocument read = IniFiles::LoadForReading(path);
        EXPECT_EQ(read.toBytes(), original) << c.label;
        EXPECT_EQ(read.readInteger("S", "K", 0), 1) << c.label;
        EXPECT_FALSE(read.hasSection("New")) << c.label;
        EXPECT_EQ(tree.read("a.ini"), original) << c.label;
    }
    ASSERT_TRUE(IniFiles::Update(path, [](IniDocument &d) { return d.setValue("S", "K", "3"); }));
    EXPECT_EQ(IniFiles::LoadForReading(path).readInteger("S", "K", 0), 3);
    EXPECT_EQ(tree.read("a.ini"), QByteArray("[S]\nK=3\n[T]\nL=2\n"));
}

TEST(IniFilesTest, GivenPermissionsReplaceTheOldOnes)
{
    TempTree tree;
    const QString path = tree.write("private.ini", "[S]\nK=1\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(IniFiles::Update(path, setK, ownerOnly));
    EXPECT_EQ(QFileInfo(path).permissions() & kModeBits, ownerOnly);
}

TEST(IniFilesTest, PlainWriteKeepsTheFilesPermissions)
{
    TempTree tree;
    const QString path = tree.write("shared.ini", "[S]\nK=1\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(IniFiles::Update(path, setK));
    EXPECT_EQ(QFileInfo(path).permissions() & kModeBits, mode);
    EXPECT_EQ(tree.read("shared.ini"), QByteArray("[S]\nK=v\n"));
}

// A change writes the file with every byte it does not touch as it was read: a mark of UTF-8,
// comments, line ends of either kind (and a lone CR), NUL bytes, lines of no known kind, another
// program's sections, a last line without an end. The text on disk is the one the program keeps for
// its next reader, and a second change, made on what the first one wrote, keeps them too.
TEST(IniFilesTest, AChangeKeepsEveryByteItDoesNotTouch)
{
    using Edit = std::function<bool(IniDocument &)>;
    const auto set = [](const char *section, const char *key, const char *value) -> Edit {
        return [=](IniDocument &d) { return d.setValue(section, key, value); };
    };
    const auto removed = [](const char *section) -> Edit {
        return [=](IniDocument &d) { return d.removeSection(section); };
    };
    struct Case {
        const char *name;
        QByteArray text;
        QList<Edit> edits; // one write each
        QByteArray expected;
    };
    static const char foreignLines[] = "[Foreign]\r\nBlob=a\0b\xff\r\n; note\r\nodd line\r\n\r\n";
    const QByteArray foreign(foreignLines, sizeof foreignLines - 1);
    const Case cases[] = {
        {"a value changed before another program's section",
         "\xEF\xBB\xBF; head\r\n[General]\r\nA=1\r\n\r\n" + foreign,
         {set("General", "A", "2")},
         "\xEF\xBB\xBF; head\r\n[General]\r\nA=2\r\n\r\n" + foreign},
        {"a key added, then another, to a section before another program's",
         "[General]\r\nA=1\r\n; lead\r\n" + foreign,
         {set("General", "B", "x"), set("general", "C", " y ")},
         "[General]\r\nA=1\r\nB=x\r\nC=\" y \"\r\n; lead\r\n" + foreign},
        {"a key added after a last line without its end, in the file's own line end",
         "[General]\nA=1\n[Other]\nB=2",
         {set("Other", "C", "3")},
         "[General]\nA=1\n[Other]\nB=2\nC=3\n"},
        {"a section added after another program's",
         foreign + "K=v",
         {set("New", "K", "v")},
         foreign + "K=v\r\n[New]\r\nK=v\r\n"},
        {"mixed line ends and a lone CR kept around a changed line",
         "[F]\rstill F\r\n[General]\nA=1\r\nB=2\n[Z]\r\n",
         {set("General", "A", "9"), set("General", "B", "8")},
         "[F]\rstill F\r\n[General]\nA=9\r\nB=8\n[Z]\r\n"},
        {"a section between two others removed, then a value set in the last",
         "[A]\r\nk=1\r\n" + foreign + "[Z]\r\nk=3\r\n",
         {removed("Foreign"), set("Z", "k", "4")},
         "[A]\r\nk=1\r\n[Z]\r\nk=4\r\n"},
        {"a value set in an empty file", "", {set("S", "K", "v")}, "[S]\r\nK=v\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        const QString path = tree.write("brisk.ini", c.text);
        ASSERT_TRUE(waitUntilSettled(path));
        ASSERT_EQ(IniFiles::ReadBytes(path), c.text);
        for (const Edit &edit : c.edits)
            ASSERT_TRUE(IniFiles::Update(path, edit));
        EXPECT_EQ(tree.read("brisk.ini").toHex(' ').toStdString(), c.expected.toHex(' ').toStdString());
        EXPECT_EQ(IniFiles::ReadBytes(path), c.expected);
        EXPECT_EQ(IniFiles::LoadForReading(path).toBytes(), c.expected);
    }
}

// A settings file of many megabytes is read once, not once per value: values read one after the
// other cost no further reading of the file while it stays as it is.
TEST(IniFilesTest, ABigFileIsReadOnceForManyValues)
{
    TempTree tree;
    QByteArray text = "[General]\r\nLineNumbers=1\r\n[Filler]\r\n";
    for (int line = 0; text.size() < 16 * 1024 * 1024; ++line)
        text += "Key" + QByteArray::number(line) + "=some value of a line that fills the file\r\n";
    text += "[Last]\r\nValue=end\r\n";
    const QString path = tree.write("brisk.ini", text);
    ASSERT_TRUE(waitUntilSettled(path));
    const qint64 before = bytesReadSoFar();
    if (before < 0)
        GTEST_SKIP() << "no read counter in /proc/self/io";
    for (int value = 0; value < 50; ++value) {
        const IniDocument document = IniFiles::LoadForReading(path);
        ASSERT_EQ(document.readInteger("General", "LineNumbers", 0), 1) << "value " << value;
        ASSERT_EQ(document.readString("Last", "Value", {}), QStringLiteral("end")) << "value " << value;
    }
    const qint64 read = bytesReadSoFar() - before;
    EXPECT_GE(read, text.size());
    EXPECT_LT(read, 2 * text.size()) << "the file was read " << double(read) / text.size() << " times";
}

// What is kept of a file never hides a change another program made: the next call sees it,
// whether the file was last read or last written by the program.
TEST(IniFilesTest, AChangeOnDiskIsSeenByTheNextCall)
{
    struct Case {
        const char *name;
        std::function<void(const QString &path, const TempTree &tree)> change;
        int expected; // the value read after the change; 0 for a file that is gone
    };
    const Case cases[] = {
        {"rewritten in place to the same size",
         [](const QString &path, const TempTree &) { rewriteInPlace(path, "[S]\r\nK=2\r\n"); }, 2},
        {"grown", [](const QString &path, const TempTree &) { rewriteInPlace(path, "[S]\r\nK=345\r\n"); }, 345},
        {"replaced by another file",
         [](const QString &path, const TempTree &tree) {
             const QString other = tree.write("other.ini", "[S]\r\nK=3\r\n");
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         },
         3},
        {"removed", [](const QString &path, const TempTree &) { ASSERT_TRUE(QFile::remove(path)); }, 0},
    };
    for (const bool lastWrittenByUs : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (lastWrittenByUs ? ", after a write" : ", after a read"));
            TempTree tree;
            const QString path = tree.write("brisk.ini", "[S]\r\nK=0\r\n");
            if (lastWrittenByUs)
                ASSERT_TRUE(
                    IniFiles::Update(path, [](IniDocument &document) { return document.setValue("S", "K", "1"); }));
            else
                rewriteInPlace(path, "[S]\r\nK=1\r\n");
            ASSERT_TRUE(waitUntilSettled(path));
            ASSERT_EQ(IniFiles::LoadForReading(path).readInteger("S", "K", 0), 1);
            ASSERT_EQ(IniFiles::LoadForReading(path).readInteger("S", "K", 0), 1);
            c.change(path, tree);
            EXPECT_EQ(IniFiles::LoadForReading(path).readInteger("S", "K", 0), c.expected);
            EXPECT_EQ(IniFiles::ReadBytes(path).value_or("(unreadable)").isEmpty(), c.expected == 0);
        }
    }
}

} // namespace

// A file another tool saved in UTF-16 (with its byte order mark) or with carriage returns alone as
// line ends is read as the text it holds; a change is written in the file's own encoding, so the
// file never holds two, and no section is added after what was read as nothing.
TEST(IniFilesTest, AFileInUtf16OrWithLoneReturnsIsReadAndWrittenAsOneText)
{
    const QString text = QStringLiteral("[General]\r\nName=Caf\u00e9\r\nShowTipOfTheDay=0\r\n");
    const auto utf16 = [&](QStringConverter::Encoding encoding, const QByteArray &mark) {
        return mark + QStringEncoder(encoding)(text);
    };
    struct Row {
        const char *name;
        QByteArray bytes;
        // The bytes of the file once Name is set to "Caf\u00e9 2".
        QByteArray written;
    };
    const QString changed = QString(text).replace(QStringLiteral("Caf\u00e9"), QStringLiteral("Caf\u00e9 2"));
    const Row rows[] = {
        {"UTF-16, little end first", utf16(QStringConverter::Utf16LE, QByteArray("\xff\xfe", 2)),
         QByteArray("\xff\xfe", 2) + QStringEncoder(QStringConverter::Utf16LE)(changed)},
        {"UTF-16, big end first", utf16(QStringConverter::Utf16BE, QByteArray("\xfe\xff", 2)),
         QByteArray("\xfe\xff", 2) + QStringEncoder(QStringConverter::Utf16BE)(changed)},
        {"carriage returns alone", "[General]\rName=Caf\xc3\xa9\rShowTipOfTheDay=0\r",
         "[General]\r\nName=Caf\xc3\xa9 2\r\nShowTipOfTheDay=0\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempTree tree;
        const QString path = tree.write("brisk.ini", row.bytes);
        const IniDocument read = IniFiles::LoadForReading(path);
        EXPECT_EQ(read.readString("General", "Name", QString()), QStringLiteral("Caf\u00e9"));
        EXPECT_EQ(read.readInteger("General", "ShowTipOfTheDay", 1), 0);
        // Reading changes nothing on disk; a change of one value writes the file in its encoding.
        ASSERT_TRUE(IniFiles::Update(path, [](IniDocument &) { return true; }));
        EXPECT_EQ(tree.read("brisk.ini"), row.bytes);
        ASSERT_TRUE(IniFiles::Update(path, [](IniDocument &ini) {
            ini.setString("General", "Name", QStringLiteral("Caf\u00e9 2"));
            return true;
        }));
        EXPECT_EQ(tree.read("brisk.ini"), row.written);
        EXPECT_EQ(IniFiles::LoadForReading(path).readString("General", "Name", QString()), QStringLiteral("Caf\u00e9 2"));
    }
}
