// File-name checks, extension lists and relative URLs: pure text, no files involved.
#include "common/GeneralUtils.h"
#include "common/XRFiles.h"

#include <gtest/gtest.h>

using namespace GeneralUtils;

TEST(FileNames, AddTrailingBackslash)
{
    // An empty path stays empty; the separator is added only when it is missing.
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(AddTrailingBackslash("/web"), "/web/");
    EXPECT_EQ(AddTrailingBackslash("/web/"), "/web/");
    EXPECT_EQ(AddTrailingBackslash("/"), "/");
}

TEST(FileNames, ExtractFileExtTakesTheLastDotOfTheLastComponent)
{
    // Only the last component counts, so "/a.d/readme" has no extension, while ".htaccess" is
    // taken whole as one.
    const std::pair<const char *, const char *> cases[] = {
        {"/a/b.tar.gz", ".gz"},        {"page.HTML", ".HTML"}, {"readme", ""}, {"/a.d/readme", ""},
        {"/a/.htaccess", ".htaccess"}, {"name.", "."},         {"", ""},
    };
    for (const auto &[name, ext] : cases)
        EXPECT_EQ(ExtractFileExt(name), ext) << name;
}

TEST(FileNames, ExtractParenthesized)
{
    // The result runs from after the first "(" to before the last ")"; with either missing, from
    // the start or to the end, as "odd)" and "a (b) (c)" show.
    EXPECT_EQ(ExtractParenthesized("HTML Files (*.htm;*.html)"), "*.htm;*.html");
    EXPECT_EQ(ExtractParenthesized("All Files"), "All Files");
    EXPECT_EQ(ExtractParenthesized("odd)"), "odd");
    EXPECT_EQ(ExtractParenthesized("a (b) (c)"), "b) (c");
    EXPECT_EQ(ExtractParenthesized("x ()"), "");
    EXPECT_EQ(ExtractParenthesized(""), "");
}

TEST(FileNames, IsNamedFile)
{
    // Only an empty name or a bare name starting with "Untitled", in any case, counts as unnamed;
    // the same name under a folder is named.
    EXPECT_FALSE(IsNamedFile(""));
    EXPECT_FALSE(IsNamedFile("Untitled1.html"));
    EXPECT_FALSE(IsNamedFile("UNTITLED"));
    EXPECT_TRUE(IsNamedFile("MyUntitled.html"));
    EXPECT_TRUE(IsNamedFile("/home/u/Untitled1.html"));
}

TEST(FileNames, InvalidCharactersAreTheNineOfThePortableSet)
{
    // The literal stops at its terminating zero, so the loop sees exactly the nine characters.
    for (const char c : QByteArray("\\/:*?\"<>|")) {
        const QString name = QStringLiteral("a") + QLatin1Char(c) + QStringLiteral("b");
        EXPECT_TRUE(HasInvalidFileNameChars(name)) << c;
        QString removed = name;
        RemoveInvalidFileNameChars(removed);
        EXPECT_EQ(removed, "ab") << c;
        QString replaced = name;
        ReplaceInvalidFileNameChars(replaced, "_");
        EXPECT_EQ(replaced, "a_b") << c;
    }
    EXPECT_FALSE(HasInvalidFileNameChars(QString::fromUtf8("caf\xC3\xA9 #1 (x).html")));
    EXPECT_FALSE(HasInvalidFileNameChars(""));
    QString many = "<a|b>";
    // Each invalid character is replaced by the whole replacement text, so three characters give
    // three "--".
    ReplaceInvalidFileNameChars(many, "--");
    EXPECT_EQ(many, "--a--b--");
    EXPECT_TRUE(XRFiles::HasInvalidFileNameChars("x?"));
}

TEST(FileNames, EditorExtensionListIsAPlainSubstringTest)
{
    struct Case {
        const char *name;
        const char *list;
        bool expected;
    };
    // The file's extension is lower-cased and looked for as a plain substring of the list as
    // written, so ".htm" matches inside ".html" and an upper-case list never matches.
    const Case cases[] = {
        {"a.htm", ".html;.php", true}, // ".htm" is part of ".html"
        {"A.HTML", ".html", true},
        {"a.html", ".HTM", false},
        {"readme", ".html; ;readme", false}, // no extension, whatever the list holds
        {"a.gif", ".jpg;.png", false},
        {"/x.d/y", ".d", false},
        {"a.htm", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtensionInList(c.name, c.list), c.expected) << c.name << " in " << c.list;
}

TEST(FileNames, CompanionExtensionListWantsStarExtSemicolon)
{
    struct Case {
        const char *name;
        const char *list;
        bool expected;
    };
    // Here the look-up wants "*", the extension and ";" together, in any case, so a last entry
    // without its ";" never matches.
    const Case cases[] = {
        {"x.htm", "*.htm;*.html", true},  {"x.htm", "*.html;*.htm", false}, // the last entry lacks its ";"
        {"x.HTM", "*.html;*.htm;", true}, {"x.htm", "*.HTM;", true},
        {"x.ht", "*.htm;", false},        {"x.htm", ".htm;", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XRFiles::ExtensionInList(c.name, c.list), c.expected) << c.name << " in " << c.list;
}

// The list taken apart once answers as the literal look-up does, odd lists and names included.
TEST(FileNames, ExtensionListTakenApartAnswersAsTheLiteralLookUp)
{
    // Odd lists (a bare "*", doubled stars, entries without "*.", non-ASCII letters in mixed case)
    // test that the parsed list agrees with the literal look-up everywhere.
    const QString lists[] = {"*.htm;*.html;",    "*.html;*.htm", "*.HTM;*.Php;", "*;*.a*.b;", "*.b;c;*.x;", "",
                             "*.\u00c9t\u00e9;", "**.c;"};
    const QString names[] = {"x.htm", "x.HTML", "/a.htm/x",        "x.php", "readme", "x.b",
                             "x.b;c", "x.a*.b", "x.\u00e9T\u00c9", "x.c",   "x.",     ".htm"};
    for (const QString &list : lists) {
        // The list is parsed once and then asked about every name.
        const XRFiles::TExtensionList taken(list);
        for (const QString &name : names)
            EXPECT_EQ(taken.Contains(name), XRFiles::ExtensionInList(name, list))
                << name.toStdString() << " in " << list.toStdString();
    }
}

TEST(FileNames, ExtractFileBaseName)
{
    // The folder and only the last extension are dropped: "b.tar.gz" gives "b.tar".
    EXPECT_EQ(XRFiles::ExtractFileBaseName("/a/b.tar.gz"), "b.tar");
    EXPECT_EQ(XRFiles::ExtractFileBaseName("readme"), "readme");
    EXPECT_EQ(XRFiles::ExtractFileBaseName("/a.d/readme"), "readme");
    EXPECT_EQ(XRFiles::ExtractFileBaseName("/a/page.html"), "page");
    EXPECT_EQ(XRFiles::ExtractFileBaseName(""), "");
}

TEST(FileNames, MakeRelativeURL)
{
    struct Case {
        const char *file;
        const char *base;
        const char *expected;
    };
    // One "../" is added for each base folder below the shared part: "/art/pic.gif" against
    // "/site/a/b/index.html" shares none, so three "../" come before "art/pic.gif".
    const Case cases[] = {
        {"/site/pic.gif", "/site/index.html", "pic.gif"},
        {"/site/images/pic.gif", "/site/index.html", "images/pic.gif"},
        {"/pic.gif", "/site/index.html", "../pic.gif"},
        {"/art/pic.gif", "/site/a/b/index.html", "../../../art/pic.gif"},
        {"/site/a/x/pic.gif", "/site/a/b/index.html", "../x/pic.gif"},
        {"/Site/pic.gif", "/site/index.html", "../Site/pic.gif"}, // names are case-sensitive
        {"/site/my pic.gif", "/site/index.html", "my pic.gif"},   // nothing is escaped
        {"/art/pic.gif", "", "file:///art/pic.gif"},              // untitled document
        {"/art/pic.gif", "index.html", "file:///art/pic.gif"},    // base without a folder
        {"images/pic.gif", "/site/index.html", "images/pic.gif"}, // already relative
        {"/site/pic.gif", "/index.html", "site/pic.gif"},
        {"/site/sub/", "/site/index.html", "sub/"},
        {"/site/a\\b.gif", "/site/index.html", "a/b.gif"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeRelativeURL(c.file, c.base), c.expected) << c.file << " against " << c.base;
}

TEST(FileNames, FileURLToRelativeDropsTheFilePrefix)
{
    EXPECT_EQ(FileURLToRelative("file:///site/images/a.gif", "/site/index.html"), "images/a.gif");
    EXPECT_EQ(FileURLToRelative("file:///art/a.gif", ""), "file:///art/a.gif");
    EXPECT_EQ(FileURLToRelative("file://", "/site/index.html"), "");
    EXPECT_EQ(FileURLToRelative("", "/site/index.html"), "");
}

TEST(FileNames, BoolToInt)
{
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
}
