/*
 * Checks ExtendedSearch, the find-and-replace code used on open texts and on whole folders. It
 * starts with the helpers that work on a string: FindOccurrences, ReplaceOccurrences, the
 * file-type filter, and HitString with SplitHitString, which pack a path and a position into one
 * "path?position" label. ExtendedSearchFolderTest then writes files into a temporary tree and runs
 * ListFiles, FindInFolder and ReplaceInFolder over its site folder. These tests check charsets,
 * line breaks, the order of hits, stopping, link loops and files that cannot be saved.
 */
#include "shell/findreplace/ExtendedSearch.h"

#include "support/TempTree.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

using namespace ExtendedSearch;

namespace {

// Keeps only the position of each occurrence, so the cases can list plain numbers.
QList<qsizetype> Positions(const QString &text, const QString &find, bool matchCase)
{
    QList<qsizetype> positions;
    for (const Occurrence &occurrence : FindOccurrences(text, {find, matchCase}))
        positions.append(occurrence.position);
    return positions;
}

} // namespace

// Positions start at 1 and matches do not overlap. Every lone LF or CR counts as two characters,
// as CR LF would. In "x\ry\rab", each CR takes two places, so x is 1, y is 4 and the match starts
// at 7.
TEST(ExtendedSearchTest, OccurrencesArePlacedAsTheCodeEditorCountsThem)
{
    struct Case {
        const char *name;
        QString text;
        QString find;
        bool matchCase;
        QList<qsizetype> positions;
    };
    const QList<Case> cases = {
        {"two hits", "abcab", "ab", false, {1, 4}},
        {"no overlap", "aaaa", "aa", false, {1, 3}},
        {"ignoring case", "ABcab", "ab", false, {1, 4}},
        {"matching case", "ABcab", "ab", true, {4}},
        {"folding keeps positions exact", QString::fromUtf8("ääÄb"), QString::fromUtf8("äB"), false, {3}},
        {"a lone LF counts as CR LF", "x\ny ab", "ab", true, {6}},
        {"a CR LF counts as itself", "x\r\ny ab", "ab", true, {6}},
        {"a lone CR counts as CR LF", "x\ry\rab", "ab", true, {7}},
        {"a typed line break matches CR LF", "a\r\nb a\nb a\rb", "a\nb", true, {1, 6, 11}},
        {"a leading line break starts at the CR", "a\r\nb", "\nb", true, {2}},
        {"a line break does not match other text", "a b", "a\nb", true, {}},
        {"nothing to look for", "abc", "", false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Positions(c.text, c.find, c.matchCase), c.positions) << c.name;
}

// The text keeps its own line breaks, and a replacement's line breaks take the text's form.
// Replaced text is not searched again: "aaaa" gives "a" twice, then "aa".
TEST(ExtendedSearchTest, ReplacingChangesOnlyTheOccurrences)
{
    struct Case {
        const char *name;
        QString text;
        QString find;
        QString replacement;
        bool matchCase;
        QString expected;
        int count;
    };
    const QList<Case> cases = {
        {"LF text keeps LF", "a\nb ab\n", "ab", "X", true, "a\nb X\n", 1},
        {"not searched again", "aaaa", "aa", "a", true, "aa", 2},
        {"ignoring case", "Ab aB ab", "ab", "cd", false, "cd cd cd", 3},
        {"matching case", "Ab aB ab", "ab", "cd", true, "Ab aB cd", 1},
        {"replacement breaks take the text's form", "x\r\ny", "y", "1\n2", true, "x\r\n1\r\n2", 1},
        {"multi-line search over LF", "<p>\n</p>", "<p>\r\n</p>", "<br>", true, "<br>", 1},
        {"absent text gives the same text", "abc", "zz", "y", false, "abc", 0},
    };
    for (const Case &c : cases) {
        // count starts at -1, so a reported 0 proves the call wrote it.
        int count = -1;
        EXPECT_EQ(ReplaceOccurrences(c.text, {c.find, c.matchCase}, c.replacement, &count), c.expected) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

// Patterns split at ';' and keep any blank, so " *.html" selects nothing. Names are compared
// ignoring case. The expectations also show that "x*.*" selects a.txt and that a file without an
// extension fails "*.htm".
TEST(ExtendedSearchTest, FileTypesSelectTheSearchedFiles)
{
    struct Case {
        QString path;
        QString fileTypes;
        bool searched;
    };
    const QList<Case> cases =
        {
            {"/s/a.htm", "*.htm; *.html", true},
            {"/s/a.html", "*.htm; *.html", false}, // the blank stays part of the pattern
            {"/s/A.HTML", "*.htm;*.html", true},
            {"/s/a.txt", "*.htm;*.html", false},
            {"/s/a.txt", "*.*", true},
            {"/s/a.txt", "*.htm;x*.*", true},
            {"/s/noext", "*.htm", false},
            {"/s.d/page.htm", "*.HTM", true},
        };
    for (const Case &c : cases)
        EXPECT_EQ(IsSearchedFileType(c.path, c.fileTypes), c.searched) << qPrintable(c.path + " " + c.fileTypes);
}

TEST(ExtendedSearchTest, HitStringsSplitAtTheirLastMark)
{
    QString label;
    qsizetype position = 0;
    // The label splits at its last '?', so a path holding '?' comes back whole.
    ASSERT_TRUE(SplitHitString(HitString("/site/what?/page.htm", 12), &label, &position));
    EXPECT_EQ(label, "/site/what?/page.htm");
    EXPECT_EQ(position, 12);
    // Rejected labels have no '?', nothing after it, a position that is not a number, or position
    // 0.
    for (const QString &bad :
         {QStringLiteral("page.htm"), QStringLiteral("page.htm?"), QStringLiteral("p?x1"), QStringLiteral("p?0")})
        EXPECT_FALSE(SplitHitString(bad, &label, &position)) << qPrintable(bad);
}

// Each head declares its charset in a meta tag, and the folder functions read that tag.
const QByteArray ISO88592Head = "<meta charset=\"iso-8859-2\">";
const QByteArray ShiftJisHead = "<meta charset=\"shift_jis\">";
const QByteArray GB18030Head = "<meta charset=\"gb18030\">";

// Each test gets a fresh tree, and its backup folder is made when the fixture is built.
class ExtendedSearchFolderTest : public ::testing::Test
{
protected:
    TempTree tree;
    QString backup = tree.makeDir("backup");
    // The scope is always the site folder. Subfolders are searched unless the caller says
    // otherwise.
    FolderScope scope(const QString &fileTypes, bool subfolders = true) const
    {
        return {tree.path("site"), subfolders, fileTypes};
    }
};

TEST_F(ExtendedSearchFolderTest, FolderReplaceKeepsEveryOtherByte)
{
    struct Case {
        const char *file;
        QByteArray before;
        QByteArray after;
    };
    const QList<Case> cases = {
        {"site/lf.htm", "<p>old</p>\n<b>Old</b>\n", "<p>new</p>\n<b>new</b>\n"},
        {"site/crlf.htm", "<p>old</p>\r\n<i>x</i>", "<p>new</p>\r\n<i>x</i>"},
        {"site/latin1.htm", "caf\xe9 old \xfc\n", "caf\xe9 new \xfc\n"},
        {"site/utf8.htm", "\xef\xbb\xbf\xc3\xa9t\xc3\xa9 OLD\r\n", "\xef\xbb\xbf\xc3\xa9t\xc3\xa9 new\r\n"},
        {"site/sub/deep.html", "old", "new"},
        {"site/binary.htm", QByteArray("old\0old", 7), QByteArray("old\0old", 7)},
        {"site/without.htm", "nothing here\n", "nothing here\n"},
        {"site/other.txt", "old", "old"},
    };
    for (const Case &c : cases)
        tree.write(c.file, c.before);

    // The search ignores case, so "Old" and "OLD" are replaced too. That gives 6 replacements in 5
    // files: two in lf.htm and one each in crlf.htm, latin1.htm, utf8.htm and deep.html. The file
    // holding a NUL byte is skipped and named, and other.txt is outside the file types.
    const ReplaceResult result = ReplaceInFolder(scope("*.htm;*.html"), {"old", false}, "new", backup);

    for (const Case &c : cases)
        EXPECT_EQ(tree.read(c.file), c.after) << c.file;
    EXPECT_EQ(result.changedFiles, 5);
    EXPECT_EQ(result.replacements, 6);
    EXPECT_EQ(result.skippedBinary, QStringList{tree.path("site/binary.htm")});
    EXPECT_TRUE(result.failures.isEmpty()) << qPrintable(result.failures.join('\n'));
}

TEST_F(ExtendedSearchFolderTest, ALatinOneFileIsNotGivenCharactersItCannotHold)
{
    tree.write("site/latin1.htm", "caf\xe9 old\n");
    // Ł has no Latin-1 byte, so the file stays as it was, is not counted, and is named among the
    // failures.
    const ReplaceResult result = ReplaceInFolder(scope("*.htm"), {"old", true}, QString::fromUtf8("Ł"), backup);
    EXPECT_EQ(tree.read("site/latin1.htm"), "caf\xe9 old\n");
    EXPECT_EQ(result.changedFiles, 0);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(result.failures.first().contains("latin1.htm"));
}

TEST_F(ExtendedSearchFolderTest, FindInFolderLabelsHitsWithTheirPaths)
{
    tree.write("site/a.htm", "ab\nab");
    tree.write("site/b.html", "xab");
    tree.write("site/sub/c.htm", "ab");
    tree.write("site/d.txt", "ab");

    // This first run leaves out subfolders and .txt files. In "ab\nab", the LF takes two places,
    // so the second hit is at 5. In "xab" the hit is at 2.
    FindResult result = FindInFolder(scope("*.htm;*.html", false), {"AB", false});
    EXPECT_EQ(result.hits, QStringList({tree.path("site/a.htm") + "?1", tree.path("site/a.htm") + "?5",
                                        tree.path("site/b.html") + "?2"}));

    // With "*.*" and subfolders, the hits add up to 5: two in a.htm and one each in b.html, c.htm
    // and d.txt.
    result = FindInFolder(scope("*.*"), {"ab", true});
    EXPECT_EQ(result.hits.size(), 5);
    EXPECT_TRUE(result.hits.contains(tree.path("site/sub/c.htm") + "?1"));
}

// The files are searched several at a time, and a big file early in the list ends after small ones
// behind it: the hits still come in the order of the files, each file's in its own order, the same
// as searching one file after the other; a run stopped at any file keeps exactly the hits of the
// files before it.
TEST_F(ExtendedSearchFolderTest, HitsOfFilesSearchedTogetherComeInTheOrderOfTheFiles)
{
    // 240 files are spread over four folders and named with zero-padded numbers. Lines whose
    // number matches the file's modulo 3 hold "Ab ab", two hits each when case is ignored.
    for (int file = 0; file < 240; ++file) {
        QByteArray text;
        // Every seventh file is big, so its search ends well after those of the small files after it.
        const int lines = file % 7 == 0 ? 3000 : 1 + file % 5;
        for (int line = 0; line < lines; ++line)
            text += line % 3 == file % 3 ? "<p>Ab ab</p>\r\n" : "<p>nothing</p>\n";
        tree.write(QStringLiteral("site/f%1/page%2.htm").arg(file % 4).arg(file, 3, 10, QLatin1Char('0')), text);
    }
    // A file with no hits makes two neighbouring entries of hitsBefore equal.
    tree.write("site/f0/without.htm", "none\n");
    const FolderScope all = scope("*.htm");
    const Pattern pattern{"ab", false};
    // The reference list is built one file at a time, in the order of ListFiles.
    const QStringList files = ListFiles(all);
    QStringList oneAfterAnother;
    QList<int> hitsBefore; // the number of hits of the files before each file
    for (const QString &path : files) {
        hitsBefore.append(int(oneAfterAnother.size()));
        FileText text;
        ASSERT_EQ(ReadFileText(path, &text), ReadStatus::Read) << qPrintable(path);
        oneAfterAnother += FindInText(path, text.text, pattern);
    }
    // The 35 big files alone give 35 × 1000 lines × 2 = 70000 hits.
    ASSERT_GT(oneAfterAnother.size(), 10000);

    EXPECT_EQ(FindInFolder(all, pattern).hits, oneAfterAnother);

    for (const int stopAt : {0, 1, 7, 100, int(files.size()) - 1}) {
        SCOPED_TRACE(stopAt);
        QStringList stepped;
        // The callback runs as each file comes up. It gets the path, the number of files already
        // passed and the total. Returning false at the file with index stopAt stops the run before
        // that file's hits are kept.
        const FindResult stopped = FindInFolder(all, pattern, [&](const QString &path, int done, int total) {
            EXPECT_EQ(total, files.size());
            EXPECT_EQ(done, stepped.size());
            stepped.append(path);
            return done < stopAt;
        });
        EXPECT_TRUE(stopped.stopped);
        EXPECT_EQ(stepped, files.mid(0, stopAt + 1));
        // Stopping at 0 keeps no hits. Stopping at any later file keeps exactly those of the files
        // before it.
        EXPECT_EQ(stopped.hits, oneAfterAnother.mid(0, hitsBefore.at(stopAt)));
    }
}

TEST_F(ExtendedSearchFolderTest, AStoppedRunKeepsWhatItFoundAndAMissingFolderIsSaid)
{
    for (const char *name : {"site/1.htm", "site/2.htm", "site/3.htm"})
        tree.write(name, "ab");
    QStringList seen;
    // The callback returns false at the third file, so two hits are kept, but three paths were
    // seen.
    const FindResult stopped = FindInFolder(scope("*.htm"), {"ab", false}, [&](const QString &path, int done, int) {
        seen.append(path);
        return done < 2;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.hits.size(), 2);
    EXPECT_EQ(seen.size(), 3);

    // Stopping at the second file leaves one file changed and 3.htm untouched.
    const ReplaceResult replaceStopped = ReplaceInFolder(scope("*.htm"), {"ab", false}, "x", backup,
                                                         [](const QString &, int done, int) { return done < 1; });
    EXPECT_TRUE(replaceStopped.stopped);
    EXPECT_EQ(replaceStopped.changedFiles, 1);
    EXPECT_EQ(tree.read("site/3.htm"), "ab");

    // A folder that does not exist is reported through missingFolder in both find and replace.
    EXPECT_TRUE(FindInFolder({tree.path("absent"), true, "*.*"}, {"ab", false}).missingFolder);
    EXPECT_TRUE(ReplaceInFolder({tree.path("absent"), true, "*.*"}, {"ab", false}, "x", backup).missingFolder);
}

TEST_F(ExtendedSearchFolderTest, LinkLoopsAreNotFollowed)
{
    tree.write("site/sub/page.htm", "ab");
    // sub/up points back to site, which would make a loop. site/again is a second name for sub.
    ASSERT_EQ(::symlink("..", QFile::encodeName(tree.path("site/sub/up")).constData()), 0);
    ASSERT_EQ(::symlink("sub", QFile::encodeName(tree.path("site/again")).constData()), 0);
    // The folder is entered once, by whichever name comes first.
    const QStringList files = ListFiles(scope("*.*"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith("/page.htm")) << qPrintable(files.first());
}

TEST_F(ExtendedSearchFolderTest, AFileThatCannotBeSavedIsReportedAndNotCounted)
{
    // Mounting a tmpfs needs root, so the test is skipped without it or if the mount fails.
    const QByteArray mountPoint = QFile::encodeName(tree.makeDir("site/locked"));
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a read-only file system needs a mount";
    tree.write("site/locked/page.htm", "old");
    tree.write("site/free.htm", "old");
    // The files are written first and the mount is then made read-only, so the locked page exists
    // but cannot be saved.
    const bool readOnly = ::mount("tmpfs", mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    ReplaceResult result;
    if (readOnly)
        result = ReplaceInFolder(scope("*.htm"), {"old", false}, "new", backup);
    // The locked file is read before unmounting, because afterwards the folder underneath is
    // empty. The readOnly check comes after the unmount so the mount is removed even when that
    // check fails.
    const QByteArray lockedAfter = tree.read("site/locked/page.htm");
    ::umount2(mountPoint.constData(), MNT_DETACH);
    ASSERT_TRUE(readOnly);

    EXPECT_EQ(lockedAfter, "old");
    EXPECT_EQ(tree.read("site/free.htm"), "new");
    // Only free.htm counts as changed. The unsaved page is named among the failures.
    EXPECT_EQ(result.changedFiles, 1);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(result.failures.first().contains("page.htm")) << qPrintable(result.failures.first());
}

TEST_F(ExtendedSearchFolderTest, FilesAreSearchedAsCharactersWhateverTheirBytes)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString find;
        bool matchCase;
        int hits;
    };
    const QList<Case> cases = {
        {"same letters", "x Data y", "Data", true, 1},
        {"other letters when case counts", "x DATA y", "Data", true, 0},
        {"other letters ignoring case", "x dAtA y", "Data", false, 1},
        {"Kelvin sign folds onto k", "\xe2\x84\xaa", "K", false, 1},
        {"long s folds onto s", "\xc5\xbf", "S", false, 1},
        {"Latin-1 letter", "caf\xe9!", QString::fromUtf8("CAFÉ"), false, 1},
        {"UTF-8 letter", "caf\xc3\xa9!", QString::fromUtf8("café"), true, 1},
        {"a line break of another form", "a\r\nb a\rb", "a\nb", true, 2},
        {"euro sign of a windows-1252 page", "<p>5 \x80, 6 \x80</p>", QString::fromUtf8("€"), true, 2},
        {"letter of an ISO-8859-2 page", ISO88592Head + "\xa3\xf3\x64\xbc \xbf\xf3\xb3\xe6", QString::fromUtf8("ł"),
         true, 1},
        {"pound sign, the Latin-1 reading of an ISO-8859-2 letter", ISO88592Head + "\xa3\xf3\x64\xbc",
         QString::fromUtf8("£"), true, 0},
        {"Shift_JIS letters", ShiftJisHead + "\x83\x65\x83\x58\x83\x67", QString::fromUtf8("スト"), true, 1},
        {"second bytes of Shift_JIS letters are no ASCII letters", ShiftJisHead + "\x83\x65\x83\x58\x83\x67", "G",
         false, 0},
        {"GB18030 letters", GB18030Head + "\xd6\xd0\xce\xc4", QString::fromUtf8("文"), true, 1},
        {"a charset declared in an http-equiv meta",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">\xb3", QString::fromUtf8("Ł"),
         false, 1},
    };
    // Each case gets its own file. Its hits are picked out by their "path?" label prefix, so other
    // files' hits do not count.
    for (int i = 0; i < cases.size(); ++i)
        tree.write(QStringLiteral("site/%1.htm").arg(i), cases[i].bytes);
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        FolderScope one = scope(QStringLiteral("*.htm"), false);
        const QString label = tree.path(QStringLiteral("site/%1.htm").arg(i));
        const QStringList hits = FindInFolder(one, {c.find, c.matchCase}).hits.filter(label + "?");
        EXPECT_EQ(hits.size(), c.hits) << c.name;
    }
}

// Every file is written back in its own charset: the replaced characters in its bytes, every other
// byte as it was. A file whose charset cannot take the replacement, or that this system cannot
// write back exactly, is left alone and named.
TEST_F(ExtendedSearchFolderTest, FolderReplaceWritesEachFileInItsOwnCharset)
{
    // Each case runs alone in its own row folder, so a result describes exactly one file.
    struct Case {
        const char *name;
        QByteArray before;
        QString find;
        QString replacement;
        QByteArray after; // empty: left alone and named among the failures
    };
    const QList<Case> cases = {
        {"windows-1252 without a charset", "<p>5 \x80, \x93old\x94</p>\r\n", QString::fromUtf8("€"),
         QString::fromUtf8("£"), "<p>5 \xa3, \x93old\x94</p>\r\n"},
        {"ISO-8859-2", ISO88592Head + "<p>\xa3\xf3\x64\xbc \xbf\xf3\xb3\xe6</p>\n", QString::fromUtf8("żółć"),
         QString::fromUtf8("źródło"),
         ISO88592Head
             + "<p>\xa3\xf3\x64\xbc \xbc"
               "r\xf3\x64\xb3o</p>\n"},
        {"ISO-8859-2, the pound sign not in it", ISO88592Head + "<p>\xa3\xf3\x64\xbc</p>", QString::fromUtf8("£"),
         "GBP", ISO88592Head + "<p>\xa3\xf3\x64\xbc</p>"},
        {"Shift_JIS", ShiftJisHead + "<p>\x83\x65\x83\x58\x83\x67 old</p>", "old", QString::fromUtf8("ト\nテ"),
         ShiftJisHead + "<p>\x83\x65\x83\x58\x83\x67 \x83\x67\r\n\x83\x65</p>"},
        {"Shift_JIS, a letter in the middle", ShiftJisHead + "<p>\x83\x65\x83\x58\x83\x67</p>", QString::fromUtf8("ス"),
         "s", ShiftJisHead + "<p>\x83\x65s\x83\x67</p>"},
        {"GB18030", GB18030Head + "<p>\xd6\xd0\xce\xc4 \x94\x39\xfc\x36 old</p>", "old", QString::fromUtf8("文"),
         GB18030Head + "<p>\xd6\xd0\xce\xc4 \x94\x39\xfc\x36 \xce\xc4</p>"},
        {"UTF-8 with a stray byte", "<meta charset=\"utf-8\"><p>\xe9 caf\xc3\xa9 old</p>", "old",
         QString::fromUtf8("été"), "<meta charset=\"utf-8\"><p>\xe9 caf\xc3\xa9 \xc3\xa9t\xc3\xa9</p>"},
        {"ISO-8859-2, a replacement it cannot hold", ISO88592Head + "<p>old</p>", "old", QString::fromUtf8("€"), {}},
        {"a charset this system does not know", "<meta charset=\"x-unknown\"><p>\xe9 old</p>", "old", "new", {}},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const QString file = tree.write(QStringLiteral("row%1/page.htm").arg(i), c.before);
        const FolderScope row{tree.path(QStringLiteral("row%1").arg(i)), false, QStringLiteral("*.htm")};
        const ReplaceResult result = ReplaceInFolder(row, {c.find, true}, c.replacement, backup);
        // An empty after means the file must come back byte for byte.
        const QByteArray expected = c.after.isEmpty() ? c.before : c.after;
        EXPECT_EQ(tree.read(QStringLiteral("row%1/page.htm").arg(i)), expected);
        // A file with no occurrence is not counted as changed. This applies to the pound sign,
        // which ISO-8859-2 cannot hold and so never appears in that page.
        EXPECT_EQ(result.changedFiles, c.after.isEmpty() || c.after == c.before ? 0 : 1);
        if (c.after.isEmpty()) {
            ASSERT_EQ(result.failures.size(), 1);
            // Failures name the file with its full path followed by ": ".
            EXPECT_TRUE(result.failures.first().startsWith(file + ": ")) << qPrintable(result.failures.first());
        } else {
            EXPECT_TRUE(result.failures.isEmpty()) << qPrintable(result.failures.join('\n'));
        }
    }
}
