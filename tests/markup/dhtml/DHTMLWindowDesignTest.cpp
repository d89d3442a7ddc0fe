// The parameter script, the design file and the name rules of the DHTML window designer.
#include "markup/dhtml/DHTMLWindowDesign.h"

#include <gtest/gtest.h>

using namespace DHTMLWindow;

namespace {

// The script opens "var params =" and gives one "  Name : value," line per entry in a fixed order,
// numbers bare and texts in single quotes. It ends with an Id line without a comma, then creates
// the window under its name on a last line without CRLF. Entries for shadow, dragging, resizing,
// font weight and no-wrap are left out while they hold their start values.
TEST(DHTMLWindowScript, DefaultDesign)
{
    const QString script = BuildWindowScript(DefaultDesign());
    EXPECT_TRUE(script.startsWith("var params =\r\n{\r\n  Height : 150,\r\n  Width : 200,\r\n  Top : -1,\r\n"));
    for (const char *line :
         {"\r\n  TitleColor : '#6b8ec6',\r\n", "\r\n  WindowName : 'DHTMLWindow1',\r\n",
          "\r\n  TitleBarAlign : 'left',\r\n", "\r\n  InnerBorderStyle : 'solid',\r\n",
          "\r\n  ContentHTML : '<b>Content Text<\\/b><br>This is some sample text for the content area.',\r\n",
          "\r\n  OuterBorderInactiveColor : 'transparent',\r\n  Id  : 'DHTMLWindow1'\r\n}\r\n"})
        EXPECT_TRUE(script.contains(line)) << line;
    for (const char *absent : {"Shadow", "Dragable", "Resizable", "FontWeight", "ContentNoWrap"})
        EXPECT_FALSE(script.contains(absent)) << absent;
    EXPECT_TRUE(script.endsWith("var DHTMLWindow1 = new DuvaneDHTMLWindow(params);"));
}

// Set in any order, the optional entries come after the fixed ones in this order. A font style
// choice maps 1 to weight Bold, 2 to style Italic and 3 to both lines. The check boxes write
// 'nowrap' and a bare true; cboDragable 2 gives 'HorizontalOnly' and cboResizable 3 gives 'None'.
// The window name serves as both Id and variable name.
TEST(DHTMLWindowScript, OptionalEntriesInTheirOrder)
{
    Design design = DefaultDesign();
    design["chkContentNoWrap"] = "1";
    design["chkShadow"] = "1";
    design["cboDragable"] = "2";
    design["cboResizable"] = "3";
    design["cboContentFontStyle"] = "3";
    design["cboTitleFontStyle"] = "1";
    design["cboStatusFontStyle"] = "2";
    design["aWindowName"] = "myWin";
    const QString script = BuildWindowScript(design);
    const QString tail = "  ContentNoWrap : 'nowrap',\r\n"
                         "  Shadow : true,\r\n"
                         "  Dragable : 'HorizontalOnly',\r\n"
                         "  Resizable : 'None',\r\n"
                         "  ContentFontStyle : 'Italic',\r\n"
                         "  ContentFontWeight : 'Bold',\r\n"
                         "  TitleFontWeight : 'Bold',\r\n"
                         "  StatusFontStyle : 'Italic',\r\n"
                         "  Id  : 'myWin'\r\n}\r\n"
                         "var myWin = new DuvaneDHTMLWindow(params);";
    EXPECT_TRUE(script.endsWith(tail)) << script.right(400).toStdString();
}

// Backslashes are doubled and both quote kinds escaped, so c:\dir\'x' becomes c:\\dir\\\'x\'. A
// CRLF or a lone LF becomes one <br>, and "</" and "<!" get a backslash so content cannot end or
// hide the page's script. Each case is checked on EscapeScriptText alone and again as ContentHTML
// in the built script.
TEST(DHTMLWindowScript, EscapingOfValues)
{
    const struct {
        const char *value;
        const char *escaped;
    } cases[] = {
        {"It's\r\nok", "It\\'s<br>ok"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"c:\\dir\\'x'", "c:\\\\dir\\\\\\'x\\'"},
        {"a\nb\r\nc", "a<br>b<br>c"},
        {"<b>x</b></script> <!-- y", "<b>x<\\/b><\\/script> <\\!-- y"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EscapeScriptText(c.value), QString::fromLatin1(c.escaped)) << c.value;
        Design design = DefaultDesign();
        design["aContentHTML"] = c.value;
        EXPECT_TRUE(BuildWindowScript(design).contains("  ContentHTML : '" + QString::fromLatin1(c.escaped) + "',\r\n"))
            << c.value;
    }
}

// A name must start with a letter, "_" or "$" and continue with those or digits, ASCII only, so
// the accented one fails. The JavaScript words var and new are refused, and so are window and
// params; params is the variable the built script declares itself.
TEST(DHTMLWindowName, IdentifierCheck)
{
    const struct {
        const char *name;
        bool valid;
    } cases[] = {
        {"myWin", true}, {"_w", true},      {"$w2", true},     {"DHTMLWindow1", true}, {"w_2_b", true}, {"", false},
        {"2win", false}, {"my win", false}, {"my-win", false}, {"a'b", false},         {"w()", false},  {"var", false},
        {"new", false},  {"window", false}, {"params", false}, {"caf\xc3\xa9", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidWindowName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

// A name of only spaces counts as empty, and both EffectiveWindowName and the script then use the
// start name DHTMLWindow1.
TEST(DHTMLWindowName, EmptyNameFallsBack)
{
    Design design = DefaultDesign();
    design["aWindowName"] = "   ";
    EXPECT_EQ(EffectiveWindowName(design), "DHTMLWindow1");
    EXPECT_TRUE(BuildWindowScript(design).endsWith("var DHTMLWindow1 = new DuvaneDHTMLWindow(params);"));
}

// The file starts with three comment lines, then name=value lines in a fixed order joined by CRLF,
// with none after the last. Values are stored as they are, quotes included; only line breaks are
// written as <CRLF>, which keeps each value on one line.
TEST(DHTMLWindowFile, LayoutOfTheDesignFile)
{
    Design design = DefaultDesign();
    design["aContentHTML"] = "It's\r\nok";
    design["aTitleColor"] = "it's \"red\"";
    const QString text = BuildDesignFile(design);
    EXPECT_TRUE(text.startsWith("#\r\n# Do Not Modify This File\r\n#\r\naHeight=150\r\naWidth=200\r\n"));
    EXPECT_TRUE(text.contains("\r\naTitleColor=it's \"red\"\r\n")) << "stored raw";
    EXPECT_TRUE(text.contains("\r\naOuterBorderInactiveColor=transparent\r\naContentHTML=It's<CRLF>ok\r\n"
                              "aTitleBarHTML=\r\naTitleBarText=Title Bar Text\r\naStatusBarHTML=\r\n"
                              "aStatusBarText=Status Bar Text\r\ncboDragable=0\r\n"));
    EXPECT_TRUE(text.endsWith("cboStatusFontStyle=0\r\nchkContentNoWrap=0\r\nchkShadow=0"));
}

// Line breaks, quotes and backslashes must read back unchanged. A second save of the read design
// must give the same text, so no escape is applied twice.
TEST(DHTMLWindowFile, RoundTripKeepsValuesUnchanged)
{
    Design design = DefaultDesign();
    design["aContentHTML"] = "line one\r\nIt's \"two\" \\ three";
    design["aTitleColor"] = "#123456";
    design["aCloseBoxSrc"] = "img/it's.gif";
    design["aHeight"] = "333";
    design["aInnerBorderStyle"] = "0";
    design["cboResizable"] = "2";
    design["chkShadow"] = "1";
    design["aWindowName"] = "myWin";
    QString error;
    std::optional<Design> once = ParseDesignFile(BuildDesignFile(design), error);
    ASSERT_TRUE(once) << error.toStdString();
    EXPECT_EQ(*once, design);
    // A second save and open changes nothing either: values do not grow.
    std::optional<Design> twice = ParseDesignFile(BuildDesignFile(*once), error);
    ASSERT_TRUE(twice);
    EXPECT_EQ(BuildDesignFile(*twice), BuildDesignFile(design));
}

// Lines starting with #, lines without "=" and unknown names are skipped, and LF line ends are
// accepted. Numbers outside a row's range are clamped, not refused: height 99999999999 to 10000,
// width 3 up to 15, cboDragable 17 to 3, aTop -50 to -1. The check box value yes reads as 0 rather
// than failing like the number fields in the next test. Text values such as a colour name pass as
// given.
TEST(DHTMLWindowFile, ValuesAreBoundedAndUnknownLinesIgnored)
{
    QString error;
    const std::optional<Design> design = ParseDesignFile(
        "#\nno equals sign here\nunknown=5\naHeight=99999999999\naWidth=3\naTitleFontSize=1000\n"
        "cboDragable=17\naTop=-50\nchkShadow=yes\naTitleColor=red",
        error);
    ASSERT_TRUE(design) << error.toStdString();
    EXPECT_EQ(design->value("aHeight"), "10000");
    EXPECT_EQ(design->value("aWidth"), "15");
    EXPECT_EQ(design->value("aTitleFontSize"), "100");
    EXPECT_EQ(design->value("cboDragable"), "3");
    EXPECT_EQ(design->value("aTop"), "-1");
    EXPECT_EQ(design->value("chkShadow"), "0");
    EXPECT_EQ(design->value("aTitleColor"), "red");
    EXPECT_EQ(design->value("aContentColor"), "#eff3f7") << "missing values keep their start";
}

// A value that is not a whole number, or a window name that is no valid identifier, refuses the
// whole file. The message gives the value, the name and the 1-based line, with comment lines
// counted. Text with no known line at all, binary or empty, gives the general message.
TEST(DHTMLWindowFile, CorruptFilesAreRefused)
{
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"aHeight=tall", "\"tall\" is not a whole number for aHeight (line 1)"},
        {"#\naWidth=200\ncboResizable=x", "\"x\" is not a whole number for cboResizable (line 3)"},
        {"aWindowName=my window", "\"my window\" cannot be used as a window name (line 1)"},
        {"\x89PNG binary", "It holds no DHTML window design."},
        {"", "It holds no DHTML window design."},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(ParseDesignFile(QString::fromLatin1(c.text), error)) << c.text;
        EXPECT_EQ(error, QString::fromLatin1(c.message));
    }
}

TEST(DHTMLWindowFile, NamesOfDesignAndScript)
{
    EXPECT_EQ(DesignFileName("/x/w1.dwd"), "/x/w1.dwd");
    EXPECT_EQ(DesignFileName("/x/w1.DWD"), "/x/w1.DWD");
    EXPECT_EQ(DesignFileName("/x/w1"), "/x/w1.dwd");
    EXPECT_EQ(DesignFileName("/x/w1.txt"), "/x/w1.txt.dwd");
    EXPECT_FALSE(DesignFileName("/x/w1.js"));
    EXPECT_FALSE(DesignFileName("/x/w1.JS"));
    EXPECT_EQ(ScriptFileFor("/x/w1.dwd"), "/x/w1.js");
    EXPECT_EQ(ScriptFileFor("/x/my.design.dwd"), "/x/my.design.js");
}

// With the first argument false, step 2 names DuvaneLib.js and step 3 is empty; with it true the
// library is VEDerIda.za. A design path replaces *.js with the script name made from it, w1.js,
// and step 3 then lists both script tags. Step 1 does not change. HowToExample builds a link
// calling the chosen method on the window's variable, indexed like HowToChoices, which has 8
// entries.
TEST(DHTMLWindowHowTo, StepsAndExamples)
{
    const HowTo before = BuildHowTo(false, {});
    EXPECT_EQ(before.step2,
              "Upload DuvaneLib.js, *.js, and any images files your window may use to your website folder.");
    EXPECT_TRUE(before.step3.isEmpty());
    const HowTo untitled = BuildHowTo(true, {});
    EXPECT_EQ(untitled.step2,
              "Upload VEDerIda.za, *.js, and any images files your window may use to your website folder.");
    const HowTo saved = BuildHowTo(true, "/x/w1.dwd");
    EXPECT_EQ(saved.step2,
              "Upload VEDerIda.za, w1.js, and any images files your window may use to your website folder.");
    EXPECT_EQ(saved.step3, "</html>\r\n<script language=\"JavaScript\" src=\"VEDerIda.za\"></script>\r\n"
                           "<script language=\"JavaScript\" src=\"w1.js\"></script>\r\n");
    EXPECT_EQ(saved.step1, before.step1);
    EXPECT_EQ(HowToExample(0, "myWin"), "<a href=\"JavaScript:myWin.OpenWindow()\">Open DHTML Window</a>");
    EXPECT_EQ(HowToExample(7, "w"),
              "<a href=\"JavaScript:w.UpdateTitleBarText('New Title');\">Update Title Bar Text</a>");
    EXPECT_EQ(HowToChoices().size(), 8);
}

// Each row's control name must find that very row, so no name is listed twice. Number rows need
// low below high, and a choice row's start must index into its choice list. IsScriptParam's result
// adds as 0 or 1, and 60 rows go into the script.
TEST(DHTMLWindowParams, TableIsConsistent)
{
    int scriptParams = 0;
    for (const Param &param : Params()) {
        const QString name = QString::fromLatin1(param.control);
        EXPECT_EQ(FindParam(name), &param) << "one row per control: " << param.control;
        if (param.kind == Kind::Number)
            EXPECT_LT(param.low, param.high) << param.control;
        if (!Choices(param.kind).isEmpty())
            EXPECT_LT(QString::fromLatin1(param.start).toInt(), Choices(param.kind).size()) << param.control;
        scriptParams += IsScriptParam(param);
    }
    EXPECT_EQ(scriptParams, 60);
}

} // namespace
