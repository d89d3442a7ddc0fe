// The menu arrays, the filled template and the menu files of the DHTML menu designer.
#include "markup/dhtml/DHTMLMenuCode.h"
#include "common/HtmlTokenizer.h"
#include "markup/dhtml/DHTMLMenuFile.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DHTMLMenu;

namespace {

MenuItem Item(const QString &text, QList<MenuItem> children = {}, QString link = QStringLiteral("http://"))
{
    MenuItem item;
    item.text = text;
    item.link = link;
    item.children = children;
    return item;
}

// One row of the table. The label is streamed on failure to name the row, the tree goes to
// BuildMenuArrays, and expected is its whole output, compared exactly.
struct ArraysCase {
    const char *label;
    MenuTree tree;
    QString expected;
};

// Each item becomes one line "Name=new Array(caption,link,"",children,height,width);" ending in
// CRLF, in tree order with a parent before its children. A root line follows an empty line and is
// not indented; a child is indented by two spaces and a grandchild by three. The name is Menu plus
// the 1-based place at each level joined by underscores, so the first child of the first root is
// Menu1_1. The fourth value counts direct children only: R has 1 although two items lie under it.
TEST(DHTMLMenuArrays, TableOfMenus)
{
    // Escaping, traced on the fourth row: the link c:\x\"y".html has each backslash doubled and
    // each quote preceded by a backslash, giving c:\\x\\\"y\".html inside the string. The fifth
    // row writes "</" as "<\/" and "<!" as "<\!". In JavaScript both escapes read back as the
    // plain characters, while the page's HTML parser no longer sees an end tag or a comment start.
    // An empty tree gives an empty string.
    const QList<ArraysCase> cases{
        {"two roots",
         {Item("Home"), Item("Links")},
         "\r\nMenu1=new Array(\"Home\",\"http://\",\"\",0,20,80);\r\n"
         "\r\nMenu2=new Array(\"Links\",\"http://\",\"\",0,20,80);\r\n"},
        {"root with two children",
         {Item("Products", {Item("A", {}, "a.html"), Item("B")})},
         "\r\nMenu1=new Array(\"Products\",\"http://\",\"\",2,20,80);\r\n"
         "  Menu1_1=new Array(\"A\",\"a.html\",\"\",0,20,80);\r\n"
         "  Menu1_2=new Array(\"B\",\"http://\",\"\",0,20,80);\r\n"},
        {"third level indented by three",
         {Item("R", {Item("S", {Item("T")})})},
         "\r\nMenu1=new Array(\"R\",\"http://\",\"\",1,20,80);\r\n"
         "  Menu1_1=new Array(\"S\",\"http://\",\"\",1,20,80);\r\n"
         "   Menu1_1_1=new Array(\"T\",\"http://\",\"\",0,20,80);\r\n"},
        {"quotes and backslashes escaped",
         {Item("Say \"hi\"", {}, "c:\\x\\\"y\".html")},
         "\r\nMenu1=new Array(\"Say \\\"hi\\\"\",\"c:\\\\x\\\\\\\"y\\\".html\",\"\",0,20,80);\r\n"},
        {"a caption or link cannot end the page's script",
         {Item("Sub </script> x", {}, "a.html?<!--x")},
         "\r\nMenu1=new Array(\"Sub <\\/script> x\",\"a.html?<\\!--x\",\"\",0,20,80);\r\n"},
        {"empty tree", {}, ""},
    };
    for (ArraysCase c : cases)
        EXPECT_EQ(BuildMenuArrays(c.tree), c.expected) << c.label;
}

// The menu code of the shipped template inside a page: whatever the captions, links and font name
// hold, the page's parser ends the script where the code ends, and the script reads them back.
TEST(DHTMLMenuCode, TypedTextsStayInsideTheScriptAndComeBackFromIt)
{
    // The source folder macro makes this read the template that ships with the program, not a
    // copy; if the file cannot be opened, the test stops here.
    QFile templateFile(QStringLiteral(VELVOR_SOURCE_DIR "/data/dhtml.dat"));
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    const QString templateText = QString::fromUtf8(templateFile.readAll());
    // Each text tries a different way out of a string or a script. They are a lower-case end tag,
    // an upper-case end tag with a space before ">", and a comment start followed by a script
    // start tag (under HTML's script parsing rules the next "</script>" then passes without ending
    // the element). Then come both quote kinds and a trailing backslash that would escape the
    // closing quote if left single. Last is U+2028, which older JavaScript counts as a line end
    // inside a string, with a non-ASCII letter that must survive the UTF-8 round trip.
    const QString typedTexts[] = {
        QStringLiteral("Sub </script> x"),
        QStringLiteral("</SCRIPT >after"),
        QStringLiteral("<!-- <script> hidden"),
        QStringLiteral("say \"hi\", it's"),
        QStringLiteral("c:\\dir\\"),
        QString::fromUtf8("line\u2028separated caf\u00e9"),
    };
    for (const QString &typed : typedTexts) {
        SCOPED_TRACE(typed.toStdString());
        // The same text goes into the root's caption and link, its child's caption and link, and
        // below into the font name: the five places read back at the end.
        MenuTree tree{Item(typed, {Item(typed, {}, typed)}, typed)};
        MenuOptions options;
        options.fontName = typed;
        // Kept as UTF-8 bytes because the tokenizer reports byte offsets; lastIndexOf on the same
        // bytes gives the matching offset of the template's own end tag.
        const QByteArray code = BuildMenuCode(templateText, tree, options).toUtf8();
        // The template brings its own script element; the page ends it at the template's end tag.
        const QByteArray before = "<html><body>";
        const QByteArray page = before + code + "<p>after</p></body></html>";
        HtmlTokenizer tokenizer(page);
        HtmlToken token;
        std::vector<qsizetype> scriptEnds;
        // Collects the offset of every script end tag the tokenizer finds in the whole page,
        // including any that typed text might have made.
        while (tokenizer.next(token))
            if (token.isEndTag("script"))
                scriptEnds.push_back(token.span.offset);
        // Exactly one end tag is allowed, at the template's last "</script>" shifted by the length
        // of before. An extra entry means typed text closed the script early; an empty or moved
        // one means the comment-start text hid the real end tag.
        EXPECT_EQ(scriptEnds, std::vector<qsizetype>{before.size() + code.lastIndexOf("</script>")});

        // The lines that hold typed text, run as the page's script would run them.
        static const QRegularExpression typedLines(QStringLiteral("^ *(Menu[0-9_]+=new Array\\(.*|var FontFamily=.*)$"),
                                                   QRegularExpression::MultilineOption);
        QString script;
        for (auto match = typedLines.globalMatch(QString::fromUtf8(code)); match.hasNext();)
            script += match.next().captured(1) + QLatin1Char('\n');
        // A fresh engine runs only the picked lines. A string ended early, or run on by a stray
        // backslash, shows as a syntax error printed with the script. Assignments without var
        // still create globals in non-strict script, so Menu1 and Menu1_1 are read from the global
        // object: index 0 is the caption, index 1 the link.
        QJSEngine engine;
        const QJSValue run = engine.evaluate(script);
        ASSERT_FALSE(run.isError()) << run.toString().toStdString() << "\n" << script.toStdString();
        const QJSValue global = engine.globalObject();
        EXPECT_EQ(global.property("Menu1").property(0).toString(), typed);
        EXPECT_EQ(global.property("Menu1").property(1).toString(), typed);
        EXPECT_EQ(global.property("Menu1_1").property(0).toString(), typed);
        EXPECT_EQ(global.property("Menu1_1").property(1).toString(), typed);
        EXPECT_EQ(global.property("FontFamily").toString(), typed);
    }
}

// BuildMenuArrays writes each item's name into the tree it is given, from the item's place: the
// first child of A's second child is Menu1_2_1. Height and width set on an item become the array's
// last two values (33 and 120 for B). CountItems counts all levels: A, a1, a2, x and B make 5.
TEST(DHTMLMenuArrays, NamesFollowPlacesAndSizesAreKept)
{
    MenuTree tree{Item("A", {Item("a1"), Item("a2", {Item("x")})}), Item("B")};
    tree[1].height = 33;
    tree[1].width = 120;
    BuildMenuArrays(tree);
    EXPECT_EQ(tree[0].children[1].children[0].name, "Menu1_2_1");
    EXPECT_EQ(tree[1].name, "Menu2");
    EXPECT_TRUE(BuildMenuArrays(tree).endsWith("Menu2=new Array(\"B\",\"http://\",\"\",0,33,120);\r\n"));
    EXPECT_EQ(CountItems(tree), 5);
}

// Hex text is six upper-case digits in red, green, blue order. Reading accepts lower case and
// gives black for text that is not hex or is empty. The stored integer holds blue in the high byte
// and red in the low one: 0x00,0x80,0xFF packs as 0xFF8000, which is 16744448, and unpacks to the
// same colour.
TEST(DHTMLMenuColors, HexBothWays)
{
    EXPECT_EQ(ColorToHex(QColor(0x00, 0x80, 0xFF)), "0080FF");
    EXPECT_EQ(ColorToHex(Qt::white), "FFFFFF");
    EXPECT_EQ(HexToColor("009CE8"), QColor(0x00, 0x9C, 0xE8));
    EXPECT_EQ(HexToColor("ff0000"), QColor(Qt::red));
    EXPECT_EQ(HexToColor("zz"), QColor(Qt::black));
    EXPECT_EQ(HexToColor(""), QColor(Qt::black));
    EXPECT_EQ(ColorToStored(QColor(0x00, 0x80, 0xFF)), 16744448);
    EXPECT_EQ(StoredToColor(16744448), QColor(0x00, 0x80, 0xFF));
}

// A template naming every placeholder once, one a line, to read each value by its name.
QString EveryPlaceholder()
{
    // The names are kept exactly as the template spells them, since a placeholder is matched by
    // its text between percent signs.
    const char *names[] = {"NoOffFirstLineMenus",
                           "LowBgColor",
                           "LowSubBgColor",
                           "HighBgColor",
                           "HighSubBgColor",
                           "FontLowColor",
                           "FontSubLowColor",
                           "FontHighColor",
                           "FontSubHighColor",
                           "BorderColor",
                           "BorderSubColor",
                           "BorderWidth",
                           "BorderBtwnElmnts",
                           "FontFamily",
                           "FontSize",
                           "FontBold",
                           "FontItalic",
                           "MenuTextCentered",
                           "MenuCentered",
                           "MenuVerticalCentered",
                           "ChildOverlap",
                           "ChildVerticalOverlap",
                           "StartTop",
                           "StartLeft",
                           "VerCorrect",
                           "HorCorrect",
                           "LeftPaddng",
                           "TopPaddng",
                           "FirstLineHorizontal",
                           "MenuFramesVertical",
                           "DissapearDelay",
                           "TakeOverBgColor",
                           "FirstLineFrame",
                           "SecLineFrame",
                           "DocTargetFrame",
                           "TargetLoc",
                           "HideTop",
                           "MenuWrap",
                           "RightToLeft",
                           "UnfoldsOnClick",
                           "WebMasterCheck",
                           "ShowArrow",
                           "arrows",
                           "KeepHilite"};
    // %menu% comes first so the built code begins with the menu arrays; the test below checks that
    // start.
    QString text = QStringLiteral("%menu%\n");
    for (const char *name : names)
        text += QStringLiteral("%1=%%1%\n").arg(QString::fromLatin1(name));
    return text;
}

// Built code uses CRLF line ends, so lines are split on it. The "=" after the name stops one name
// from matching a longer one that starts with it. "<missing>" makes an absent line fail the
// comparison with a visible value instead of an empty one.
QString ValueOf(const QString &code, const QString &name)
{
    for (const QString &line : code.split(QStringLiteral("\r\n")))
        if (line.startsWith(name + QLatin1Char('=')))
            return line.mid(name.size() + 1);
    return QStringLiteral("<missing>");
}

// NoOffFirstLineMenus counts root items only, so two roots and one child give 2. The changed
// column shows how each option is written: colours as hex, flags as 0 or 1, horzAlign 1 as
// "center", vertAlign 3 as "static". A vertical menu gives FirstLineHorizontal 0, and Light arrows
// give the tri.gif set in place of the tridark.gif set. Setting sub.background moves only
// LowSubBgColor.
TEST(DHTMLMenuCode, PlaceholdersTakeTheOptions)
{
    MenuTree tree{Item("Home"), Item("Links", {Item("x")})};
    MenuOptions o;
    const QString defaults = BuildMenuCode(EveryPlaceholder(), tree, o);
    MenuOptions changed;
    changed.sub.background = QColor(0x12, 0x34, 0x56);
    changed.borderBetween = false;
    changed.fontBold = true;
    changed.horzAlign = 1;
    changed.vertAlign = 3;
    changed.horizontal = false;
    changed.unfoldOnClick = true;
    changed.arrows = Arrows::Light;
    changed.keepHighlighted = false;
    changed.fontName = QStringLiteral("Verdana");
    const QString other = BuildMenuCode(EveryPlaceholder(), tree, changed);
    const struct {
        const char *name;
        const char *byDefault;
        const char *changed;
    } rows[] = {
        {"NoOffFirstLineMenus", "2", "2"},
        {"LowBgColor", "0080FF", "0080FF"},
        {"LowSubBgColor", "0080FF", "123456"},
        {"HighBgColor", "009CE8", "009CE8"},
        {"FontLowColor", "FFFFFF", "FFFFFF"},
        {"FontHighColor", "0000FF", "0000FF"},
        {"BorderColor", "000000", "000000"},
        {"BorderBtwnElmnts", "1", "0"},
        {"FontFamily", "Tahoma, Verdana, Arial", "Verdana"},
        {"FontBold", "0", "1"},
        {"MenuTextCentered", "left", "left"},
        {"MenuCentered", "left", "center"},
        {"MenuVerticalCentered", "top", "static"},
        {"ChildOverlap", ".2", ".2"},
        {"StartTop", "1", "1"},
        {"LeftPaddng", "3", "3"},
        {"TopPaddng", "2", "2"},
        {"FirstLineHorizontal", "1", "0"},
        {"DissapearDelay", "1000", "1000"},
        {"FirstLineFrame", "navig", "navig"},
        {"TargetLoc", "", ""},
        {"UnfoldsOnClick", "0", "1"},
        {"ShowArrow", "1", "1"},
        {"arrows", "var Arrws=['tridark.gif',5,10,'tridarkdown.gif',10,5,'tridarkleft.gif',5,10];",
         "var Arrws=['tri.gif',5,10,'tridown.gif',10,5,'trileft.gif',5,10];"},
        {"KeepHilite", "1", "0"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(ValueOf(defaults, row.name), QString::fromLatin1(row.byDefault)) << row.name;
        EXPECT_EQ(ValueOf(other, row.name), QString::fromLatin1(row.changed)) << row.name;
    }
    EXPECT_FALSE(defaults.contains(QLatin1Char('%'))) << "every placeholder is filled";
    EXPECT_TRUE(defaults.startsWith("\r\nMenu1=new Array(\"Home\""));
    // Arrows::None is the one case shown that turns ShowArrow to 0; the default arrows and Light
    // both give 1.
    MenuOptions none;
    none.arrows = Arrows::None;
    EXPECT_EQ(ValueOf(BuildMenuCode(EveryPlaceholder(), tree, none), "ShowArrow"), "0");
}

// Only the first occurrence of a placeholder is replaced; the second %FontSize% stays as written.
// Template lines are rejoined with CRLF, and the last line gets one too. An empty tree adds
// nothing, and this template holds no %menu%. ReplacePlaceholder returns false when the text lacks
// the placeholder.
TEST(DHTMLMenuCode, FirstOccurrenceOnlyAndCrLfLines)
{
    MenuTree tree;
    const QString code = BuildMenuCode(QStringLiteral("a %FontSize% b %FontSize%\nlast"), tree, MenuOptions{});
    EXPECT_EQ(code, "a 10 b %FontSize%\r\nlast\r\n");
    QString text = QStringLiteral("xx");
    EXPECT_FALSE(ReplacePlaceholder(text, "%menu%", "y"));
}

// The code is placed unchanged in a bare page whose base href is the given folder URL, so relative
// names in the code resolve against that folder; the page ends with a CRLF.
TEST(DHTMLMenuCode, PreviewPageWrapsTheCode)
{
    EXPECT_EQ(BuildPreviewPage("code\r\n", "file:///p/"),
              "<html><head><base href=\"file:///p/\"></head><body>code\r\n</body></html>\r\n");
}

// Each test gets its own temporary folder, removed with the fixture. path names a file in it, and
// write creates or overwrites one with raw bytes.
class DHTMLMenuFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Compares two trees item by item and level by level on caption, link, size and name; options are
// left to the test itself.
bool SameTree(const MenuTree &a, const MenuTree &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].link != b[i].link || a[i].height != b[i].height || a[i].width != b[i].width
            || a[i].name != b[i].name || !SameTree(a[i].children, b[i].children))
            return false;
    return true;
}

// A caption with a quote and a backslash, changed sizes on a child and a root, and options off
// their defaults must all come back from the file. The tuple compares the scalar options in one
// assertion so a failure prints them all.
TEST_F(DHTMLMenuFileTest, SaveAndOpenGiveTheSameDesign)
{
    MenuTree tree{Item("Home", {Item("A \"q\" \\", {}, "a.html"), Item("B", {Item("deep")})}), Item("Links")};
    tree[0].children[0].height = 31;
    tree[1].width = 140;
    MenuOptions o;
    o.sub.border = QColor(0x11, 0x22, 0x33);
    o.textAlign = 2;
    o.vertAlign = 1;
    o.menuTop = -5;
    o.fontName = QStringLiteral("Georgia");
    o.fontItalic = true;
    o.horizontal = false;
    o.unfoldOnClick = true;
    o.arrows = Arrows::None;
    o.keepHighlighted = false;
    QString error;
    ASSERT_TRUE(SaveMenuFile(path("m.mnu"), tree, o, error)) << error.toStdString();
    const std::optional<MenuDesign> read = LoadMenuFile(path("m.mnu"), error);
    ASSERT_TRUE(read);
    EXPECT_TRUE(SameTree(read->tree, tree));
    const MenuOptions &r = read->options;
    EXPECT_EQ(r.sub.border, o.sub.border);
    EXPECT_EQ(r.main.background, o.main.background);
    EXPECT_EQ(std::tuple(r.textAlign, r.vertAlign, r.menuTop, r.fontName, r.fontItalic, r.fontBold, r.horizontal,
                         r.unfoldOnClick, r.arrows, r.keepHighlighted, r.borderBetween, r.borderWidth),
              std::tuple(o.textAlign, o.vertAlign, o.menuTop, o.fontName, o.fontItalic, o.fontBold, o.horizontal,
                         o.unfoldOnClick, o.arrows, o.keepHighlighted, o.borderBetween, o.borderWidth));

    // Saving a smaller tree over it leaves no item of the old one behind.
    MenuTree smaller{Item("Only")};
    ASSERT_TRUE(SaveMenuFile(path("m.mnu"), smaller, o, error));
    EXPECT_TRUE(SameTree(LoadMenuFile(path("m.mnu"), error)->tree, smaller));
}

// The file is sectioned text with CRLF lines. Items are counted over all levels and keyed by their
// 0-based place in tree order. Menu_1 holds the child's path of names joined by backslashes and
// MenuName_1 its own name, while the height and width keys carry the index with no underscore.
// MainBG is the default main background 0080FF in the integer form ColorToStored gives.
TEST_F(DHTMLMenuFileTest, StoredLayout)
{
    MenuTree tree{Item("Home", {Item("Sub")})};
    QString error;
    ASSERT_TRUE(SaveMenuFile(path("m.mnu"), tree, MenuOptions{}, error));
    QFile f(path("m.mnu"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    for (const char *line : {"[Main Colors]\r\nMainBG=16744448\r\n", "MenuCount=2\r\n", "Menu_1=Menu1\\Menu1_1\r\n",
                             "MenuName_1=Menu1_1\r\n", "MenuText_0=Home\r\n", "MenuHeight1=20\r\n", "MenuWidth0=80\r\n",
                             "Arrows=2\r\n", "MenuType=0\r\n"})
        EXPECT_TRUE(text.contains(line)) << line;
}

TEST_F(DHTMLMenuFileTest, MissingKeysTakeDefaultsAndHugeValuesAreBounded)
{
    // The count claims two billion items, but only two Menu_ keys exist. The loader builds items
    // only for paths it finds, so one root with one child comes back.
    write(path("m.mnu"), "[Options]\r\nFontSize=99999\r\nBorderWidth=-4\r\nTextAlign=7\r\n"
                         "[Menus]\r\nMenuCount=2000000000\r\nMenu_0=Menu1\r\nMenu_1=Menu1\\Menu1_1\r\n"
                         "[MenuData]\r\nMenuText_0=Top\r\nMenuText_1=Child\r\nMenuHeight1=123456789\r\n");
    QString error;
    const std::optional<MenuDesign> read = LoadMenuFile(path("m.mnu"), error);
    ASSERT_TRUE(read);
    // Bold and italic are absent from the file and read as true.
    EXPECT_TRUE(read->options.fontBold);
    EXPECT_TRUE(read->options.fontItalic);
    // Out-of-range numbers are clamped, not refused. A huge font size and item height go to their
    // maxima, a negative border width goes to 0, and text alignment 7 goes to 2.
    EXPECT_EQ(read->options.fontSize, MaxFontSize);
    EXPECT_EQ(read->options.borderWidth, 0);
    EXPECT_EQ(read->options.textAlign, 2);
    ASSERT_EQ(read->tree.size(), 1);
    ASSERT_EQ(read->tree[0].children.size(), 1);
    EXPECT_EQ(read->tree[0].children[0].text, "Child");
    EXPECT_EQ(read->tree[0].children[0].height, MaxItemSize);

    // A path nested deeper than any menu is cut at 32 levels.
    QStringList names;
    // 5000 names form one backslash path, far beyond the cut. The loop below follows the first
    // child at each level to count how many levels survive.
    for (int i = 0; i < 5000; ++i)
        names << QStringLiteral("n%1").arg(i);
    write(path("deep.mnu"), "[Menus]\r\nMenuCount=1\r\nMenu_0=" + names.join('\\').toLatin1() + "\r\n");
    const std::optional<MenuDesign> deep = LoadMenuFile(path("deep.mnu"), error);
    ASSERT_TRUE(deep);
    int depth = 0;
    for (const MenuTree *level = &deep->tree; !level->isEmpty(); level = &level->first().children)
        ++depth;
    EXPECT_EQ(depth, 32);
}

// A path's first name is the last item so named in tree order, at any level, not the last one read:
// here Y goes below B's X, which was read before A's X but comes after it in the tree.
TEST_F(DHTMLMenuFileTest, APathStartsAtTheLastItemOfItsNameInTreeOrder)
{
    // Read order is A, B, B's X, A's X, then X\Y. In tree order A's X comes before B's X, so the
    // last X in tree order is B's, and Y becomes its child although A's X was read later. Texts
    // follow the key index: MenuText_3 names A's X.
    write(path("m.mnu"), "[Menus]\r\nMenuCount=5\r\nMenu_0=A\r\nMenu_1=B\r\nMenu_2=B\\X\r\nMenu_3=A\\X\r\n"
                         "Menu_4=X\\Y\r\n[MenuData]\r\nMenuText_2=under B\r\nMenuText_3=under A\r\nMenuText_4=y\r\n");
    QString error;
    const std::optional<MenuDesign> read = LoadMenuFile(path("m.mnu"), error);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->tree.size(), 2);
    ASSERT_EQ(read->tree[0].children.size(), 1);
    EXPECT_EQ(read->tree[0].children[0].text, "under A");
    EXPECT_TRUE(read->tree[0].children[0].children.isEmpty());
    ASSERT_EQ(read->tree[1].children.size(), 1);
    ASSERT_EQ(read->tree[1].children[0].children.size(), 1);
    EXPECT_EQ(read->tree[1].children[0].children[0].text, "y");
}

TEST_F(DHTMLMenuFileTest, UnreadableOrForeignFilesAreRefused)
{
    // Four inputs are tried: a binary file with NUL bytes, a text file without sections, a folder
    // with the extension and a file that does not exist. Each gives no design and an error naming
    // the path.
    write(path("binary.mnu"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    write(path("text.mnu"), "just some words\r\nno sections\r\n");
    QDir(dir.path()).mkdir("folder.mnu");
    for (const char *name : {"binary.mnu", "text.mnu", "folder.mnu", "missing.mnu"}) {
        QString error;
        EXPECT_FALSE(LoadMenuFile(path(name), error)) << name;
        EXPECT_TRUE(error.contains(path(name))) << name;
    }
}

} // namespace
