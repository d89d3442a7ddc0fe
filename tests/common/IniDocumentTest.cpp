#include "common/IniDocument.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>

namespace {

struct ReadCase {
    const char *label;
    QByteArray text;
    QByteArray section;
    QByteArray key;
    std::optional<QByteArray> expected;
};

TEST(IniReadTest, FindsTheValueByTheReadingRules)
{
    const ReadCase cases[] = {
        ReadCase{"plain CR LF", "[General]\r\nA=1\r\n", "General", "A", QByteArray("1")},
        ReadCase{"plain LF", "[General]\nA=1\n", "General", "A", QByteArray("1")},
        ReadCase{"no line end at the end", "[S]\nK=v", "S", "K", QByteArray("v")},
        ReadCase{"names ignore case", "[general]\nlinenumbers=1\n", "GENERAL", "LineNumbers", QByteArray("1")},
        ReadCase{"blanks trimmed", "  [ General ]  \n\t Key \t=   some value \t\n", "General", "Key",
                 QByteArray("some value")},
        ReadCase{"caller's blanks trimmed", "[S]\nK=v\n", " S ", " K ", QByteArray("v")},
        ReadCase{"double quotes removed", "[S]\nK=\"  a b \"\n", "S", "K", QByteArray("  a b ")},
        ReadCase{"single quotes removed", "[S]\nK='x'\n", "S", "K", QByteArray("x")},
        ReadCase{"only one pair removed", "[S]\nK=\"\"x\"\"\n", "S", "K", QByteArray("\"x\"")},
        ReadCase{"unmatched quotes kept", "[S]\nK=\"x'\n", "S", "K", QByteArray("\"x'")},
        ReadCase{"lone quote kept", "[S]\nK=\"\n", "S", "K", QByteArray("\"")},
        ReadCase{"empty quotes give empty", "[S]\nK=\"\"\n", "S", "K", QByteArray("")},
        ReadCase{"value keeps later equals signs", "[S]\nK=a=b\n", "S", "K", QByteArray("a=b")},
        ReadCase{"first key wins", "[S]\nK=1\nk=2\n", "S", "K", QByteArray("1")},
        ReadCase{"first section wins", "[S]\nK=1\n[s]\nK=2\nL=3\n", "S", "K", QByteArray("1")},
        ReadCase{"later duplicate section not searched", "[S]\nK=1\n[s]\nL=3\n", "S", "L", std::nullopt},
        ReadCase{"comment is no key", "[S]\n;K=1\n", "S", "K", std::nullopt},
        ReadCase{"key before any section unreachable", "K=1\n[S]\n", "S", "K", std::nullopt},
        ReadCase{"key of another section", "[A]\nK=1\n[B]\n", "B", "K", std::nullopt},
        ReadCase{"missing section", "[A]\nK=1\n", "Z", "K", std::nullopt},
        ReadCase{"text after the bracket ignored", "[S] trailing\nK=v\n", "S", "K", QByteArray("v")},
        ReadCase{"UTF-8 mark at the start", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", QByteArray("v")},
        ReadCase{"non-ASCII names fold",
                 "[Gr\xC3\xBC\xC3\x9F"
                 "e]\n\xC3\x84=1\n",
                 "GR\xC3\x9C\xC3\x9F"
                 "E",
                 "\xC3\xA4", QByteArray("1")},
        ReadCase{"invalid UTF-8 names never alias", "[\xE9]\nK=1\n", "\xC9", "K", std::nullopt},
        ReadCase{"invalid UTF-8 names fold their ASCII letters", "[S]\nA\xE9=1\n", "S", "a\xE9", QByteArray("1")},
        ReadCase{"a non-ASCII name never matches an ASCII one", "[S]\n\xE2\x84\xAA=1\n", "S", "k", std::nullopt},
        ReadCase{"a sign that folds to a letter matches its own kind", "[S]\n\xE2\x84\xAA\xC3\xA4=1\n", "S",
                 "k\xC3\x84", QByteArray("1")},
        ReadCase{"value bytes kept raw", "[S]\nK=\xFF\x01\xE9\n", "S", "K", QByteArray("\xFF\x01\xE9")},
        ReadCase{"lone CR stays inside a line", "[S]\nK=a\rb\n", "S", "K", QByteArray("a\rb")},
    };
    for (const ReadCase &c : cases) {
        const IniDocument document = IniDocument::fromBytes(c.text);
        EXPECT_EQ(document.value(c.section, c.key), c.expected) << c.label;
        // A section read into a table for many look-ups finds keys by the same rules.
        EXPECT_EQ(document.section(c.section).value(c.key), c.expected) << c.label;
    }
}

TEST(IniIntegerTest, ParsesDecimalAndHexAndRejectsTheRest)
{
    struct Case {
        QByteArray text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"0XFF", 255},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"$G1", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseIniInteger(c.text), c.expected) << c.text.constData();
}

TEST(IniIntegerTest, TypedReadsUseTheDefaultForMissingEmptyAndJunk)
{
    const IniDocument document = IniDocument::fromBytes(
        "[N]\nplain=42\nhex=$10\npadded=  \"5\"  \nempty=\njunk=12abc\none=1\ntwo=2\nzeroone=01\nword=yes\n");
    EXPECT_EQ(document.readInteger("N", "plain", -1), 42);
    EXPECT_EQ(document.readInteger("N", "hex", -1), 16);
    EXPECT_EQ(document.readInteger("N", "padded", -1), 5);
    EXPECT_EQ(document.readInteger("N", "empty", -1), -1);
    EXPECT_EQ(document.readInteger("N", "junk", -1), -1);
    EXPECT_EQ(document.readInteger("N", "missing", -1), -1);

    EXPECT_TRUE(document.readBool("N", "one", false));
    EXPECT_FALSE(document.readBool("N", "two", true));
    EXPECT_TRUE(document.readBool("N", "zeroone", false));
    EXPECT_TRUE(document.readBool("N", "word", true));
    EXPECT_FALSE(document.readBool("N", "word", false));
    EXPECT_TRUE(document.readBool("N", "missing", true));

    EXPECT_EQ(document.readBytes("N", "empty", "dflt"), QByteArray("dflt"));
    EXPECT_EQ(document.readString("N", "missing", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(document.readString("N", "plain", {}), QStringLiteral("42"));
}

TEST(IniDocumentTest, UnchangedTextRoundTripsByteForByte)
{
    QByteArray junk(70000, '\0');
    for (char &c : junk)
        c = char(QRandomGenerator::global()->bounded(256));
    const QByteArray texts[] = {
        "",
        "\n",
        "\r\n\r\n",
        "; header comment\r\n[General]\r\nA = 1 \r\n\r\n  odd line without equals\r\n=orphan\r\n",
        "[S]\nK=v",
        "mixed\r\nends\nhere\r\n",
        "\xEF\xBB\xBF[S]\r\nK=v\r\n",
        "[S]\nK=" + QByteArray(2'000'000, 'x'),
        junk,
    };
    for (const QByteArray &text : texts)
        EXPECT_EQ(IniDocument::fromBytes(text).toBytes(), text) << text.left(40).toHex().constData();
}

TEST(IniDocumentTest, BinaryJunkReadsWithoutHarmAndStillTakesWrites)
{
    QByteArray junk("\0\0[\x01\xFF=]\n\r\r\n=\n[", 15);
    IniDocument document = IniDocument::fromBytes(junk);
    EXPECT_FALSE(document.value("S", "K").has_value());
    ASSERT_TRUE(document.setValue("S", "K", "v"));
    EXPECT_TRUE(document.toBytes().startsWith(junk));
    EXPECT_EQ(IniDocument::fromBytes(document.toBytes()).value("S", "K"), QByteArray("v"));
}

TEST(IniDocumentTest, ChangingOneValueKeepsEveryOtherLine)
{
    const QByteArray before = "; settings\r\n"
                              "[General]\r\n"
                              "  MyKey = old  \r\n"
                              "something odd\r\n"
                              "Other=2\r\n"
                              "\r\n"
                              "; the next one\r\n"
                              "[Next]\r\n"
                              "X=1";
    IniDocument document = IniDocument::fromBytes(before);
    ASSERT_TRUE(document.setValue("general", "mykey", "new"));
    ASSERT_TRUE(document.setValue("General", "Added", "a"));
    ASSERT_TRUE(document.setValue("Next", "Y", "2"));
    ASSERT_TRUE(document.setValue("Brand New", "Z", "3"));
    EXPECT_EQ(document.toBytes(), QByteArray("; settings\r\n"
                                             "[General]\r\n"
                                             "  MyKey =new\r\n"
                                             "something odd\r\n"
                                             "Other=2\r\n"
                                             "Added=a\r\n"
                                             "\r\n"
                                             "; the next one\r\n"
                                             "[Next]\r\n"
                                             "X=1\r\n"
                                             "Y=2\r\n"
                                             "[Brand New]\r\n"
                                             "Z=3\r\n"));
}

TEST(IniDocumentTest, AddedLinesFollowTheFilesLineEnds)
{
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"", "[S]\r\nK=v\r\n"},
        {"[A]\nB=1\n", "[A]\nB=1\n[S]\nK=v\n"},
        {"[A]\nB=1", "[A]\nB=1\n[S]\nK=v\n"},
        {"[A]\r\nB=1", "[A]\r\nB=1\r\n[S]\r\nK=v\r\n"},
        {"[S]\n", "[S]\nK=v\n"},
        {"[S]", "[S]\r\nK=v\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        IniDocument document = IniDocument::fromBytes(c.before);
        ASSERT_TRUE(document.setValue("S", "K", "v"));
        EXPECT_EQ(document.toBytes(), c.after) << c.before.constData();
    }
}

TEST(IniDocumentTest, EveryStorableValueReadsBackUnchanged)
{
    const QByteArray values[] = {"",
                                 "plain",
                                 "  padded  ",
                                 "\"quoted\"",
                                 "'single'",
                                 "\"half",
                                 "a\tb",
                                 "\t",
                                 "x=y",
                                 "; not a comment",
                                 QByteArray("nul\0byte", 8),
                                 "\xFF\xFE"};
    for (const QByteArray &value : values) {
        IniDocument document;
        ASSERT_TRUE(document.setValue("S", "K", value)) << value.constData();
        EXPECT_EQ(IniDocument::fromBytes(document.toBytes()).value("S", "K"), value) << value.constData();
    }
}

TEST(IniDocumentTest, RefusesNamesAndValuesThatCannotStandOnOneLine)
{
    struct Case {
        QByteArray section;
        QByteArray key;
        QByteArray value;
    };
    const Case cases[] = {
        {"S", "K", "two\nlines"}, {"S", "K", "cr\ronly"}, {"S", "K=", "v"}, {"S", "", "v"},   {"S", "  ", "v"},
        {"S]", "K", "v"},         {"S\nT", "K", "v"},     {"S", ";K", "v"}, {"S", "[K", "v"}, {"S", "K\rL", "v"},
    };
    const QByteArray original = "[S]\r\nK=1\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        IniDocument document = IniDocument::fromBytes(original);
        EXPECT_FALSE(document.setValue(c.section, c.key, c.value)) << c.key.constData();
        EXPECT_EQ(document.toBytes(), original);
    }
}

// Names written by hand that this class would not write itself stay as written and take new values.
TEST(IniDocumentTest, LinesThatAreThereTakeValuesWhateverTheirNames)
{
    struct Case {
        QByteArray text;
        QByteArray section;
        QByteArray key;
        QByteArray expected;
    };
    const Case cases[] = {
        {"[S]\r\n[K=1\r\n", "S", "[K", "[S]\r\n[K=2\r\n"},
        {"[S]\r\nK\rL=1\r\n", "S", "K\rL", "[S]\r\nK\rL=2\r\n"},
        {"[S\rT]\r\nK=1\r\n", "S\rT", "K", "[S\rT]\r\nK=2\r\n"},
        {"[S\rT]\r\nK=1\r\n", "S\rT", "New", "[S\rT]\r\nK=1\r\nNew=2\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        IniDocument document = IniDocument::fromBytes(c.text);
        EXPECT_TRUE(document.setValue(c.section, c.key, "2")) << c.text.constData();
        EXPECT_EQ(document.toBytes(), c.expected);
        EXPECT_EQ(IniDocument::fromBytes(document.toBytes()).value(c.section, c.key), QByteArray("2"));
    }
}

TEST(IniDocumentTest, AddingASectionOnlyWhenItIsMissing)
{
    IniDocument document = IniDocument::fromBytes("[A]\nK=1");
    EXPECT_TRUE(document.addSection(" a "));
    EXPECT_TRUE(document.addSection("B"));
    EXPECT_FALSE(document.addSection("C]"));
    EXPECT_EQ(document.toBytes(), QByteArray("[A]\nK=1\n[B]\n"));
}

TEST(IniDocumentTest, RemovingTakesEveryDuplicate)
{
    IniDocument document = IniDocument::fromBytes("[A]\nK=1\nk=2\nL=3\n[B]\nK=9\n[a]\nK=4\n");
    EXPECT_TRUE(document.removeKey("A", "K"));
    EXPECT_EQ(document.toBytes(), QByteArray("[A]\nL=3\n[B]\nK=9\n[a]\nK=4\n"));
    EXPECT_FALSE(document.removeKey("A", "K"));

    EXPECT_TRUE(document.removeSection("a"));
    EXPECT_EQ(document.toBytes(), QByteArray("[B]\nK=9\n"));
    EXPECT_FALSE(document.hasSection("A"));
    EXPECT_FALSE(document.removeSection("A"));
}

// A document of many sections finds each by its name, the first of a name first, also after
// sections came and went; a section written afresh goes to the end whole, or not at all.
TEST(IniDocumentTest, ManySectionsAreFoundAsSectionsComeAndGo)
{
    // Some, and so many that the list of them is made in its size: sections added beyond that
    // grow it as usual. Two sections of one name next to each other, among the many: the first wins.
    for (const int count : {100, 10000}) {
        SCOPED_TRACE(count);
        QByteArray text;
        for (int n = 0; n < count; ++n) {
            text += "[S" + QByteArray::number(n) + "]\nK=" + QByteArray::number(n) + "\n";
            if (n == count - 10)
                text += "[Twin]\nK=first\n[TWIN]\nK=second\n";
        }
        text += "[s5]\nK=second\n";
        const QByteArray last = QByteArray::number(count - 1);
        IniDocument document = IniDocument::fromBytes(text);
        EXPECT_EQ(document.value("s5", "k"), QByteArray("5"));
        EXPECT_EQ(document.value("S" + last, "K"), last);
        EXPECT_EQ(document.value("twin", "K"), QByteArray("first"));

        EXPECT_EQ(document.removeSections({"S5", " s7 ", "none"}), 3);
        EXPECT_FALSE(document.hasSection("S5"));
        EXPECT_FALSE(document.hasSection("S7"));
        EXPECT_EQ(document.value("S8", "K"), QByteArray("8"));
        EXPECT_EQ(document.value("S" + last, "K"), last);
        EXPECT_TRUE(document.setValue("S5", "K", "new"));
        EXPECT_EQ(document.value("s5", "K"), QByteArray("new"));

        EXPECT_TRUE(document.replaceSection("S9", {{"A", "1"}, {"B", " 2 "}}));
        EXPECT_EQ(document.value("S9", "K"), std::nullopt);
        EXPECT_EQ(document.value("S9", "B"), QByteArray(" 2 "));
        EXPECT_EQ(document.value("S10", "K"), QByteArray("10"));
        EXPECT_TRUE(
            document.toBytes().endsWith("[S" + last + "]\nK=" + last + "\n[S5]\nK=new\n[S9]\nA=1\nB=\" 2 \"\n"));

        const QByteArray before = document.toBytes();
        EXPECT_FALSE(document.replaceSection("S10", {{"A", "1"}, {"a", "2"}}));
        EXPECT_FALSE(document.replaceSection("S10", {{"A", "1\n"}}));
        EXPECT_FALSE(document.replaceSection("S10", {{"=", "1"}}));
        EXPECT_FALSE(document.replaceSection("S]", {}));
        EXPECT_EQ(document.toBytes(), before);

        QByteArray added;
        for (int n = 0; n < 100; ++n) {
            ASSERT_TRUE(document.setValue("New" + QByteArray::number(n), "K", "v"));
            added += "[New" + QByteArray::number(n) + "]\nK=v\n";
        }
        EXPECT_EQ(document.toBytes(), before + added);
        EXPECT_EQ(document.value("S" + last, "K"), last);
        EXPECT_EQ(document.value("new99", "K"), QByteArray("v"));
    }
}

// A document of many sections finds them by an index made once for the text read and shared by
// its copies: what one copy adds, removes or changes is found in that copy only, and each finds
// the first section of a name (in any case, also beyond ASCII) whether or not it was looked into.
TEST(IniDocumentTest, CopiesOfADocumentOfManySectionsFindTheirOwnSections)
{
    QByteArray text = "[Ärger]\nK=first\n";
    for (int n = 0; n < 200; ++n)
        text += "[S" + QByteArray::number(n) + "]\nK=" + QByteArray::number(n) + "\n";
    text += "[s7]\nK=second\n[ÄRGER]\nK=second\n[\xFF\xFEx]\nK=bytes\n";
    const IniDocument original = IniDocument::fromBytes(text);

    IniDocument added = original;
    for (int n = 0; n < 300; ++n) // enough to outgrow the index the copies share
        ASSERT_TRUE(added.setValue("New" + QByteArray::number(n), "K", QByteArray::number(n)));
    ASSERT_TRUE(added.setValue("S3", "K", "changed"));
    IniDocument removed = original;
    ASSERT_EQ(removed.removeSections({"S1", "s8"}), 2);
    ASSERT_TRUE(removed.setValue("S1", "K", "again"));

    struct Case {
        const char *label;
        const IniDocument &document;
        QByteArray section;
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"first of a name", original, "S7", QByteArray("7")},
        {"first beyond ASCII", original, "äRGER", QByteArray("first")},
        {"bytes that are not UTF-8", original, "\xFF\xFEX", QByteArray("bytes")},
        {"last", original, "S199", QByteArray("199")},
        {"not there", original, "New5", std::nullopt},
        {"unchanged in the original", original, "S3", QByteArray("3")},
        {"added", added, "new299", QByteArray("299")},
        {"added early", added, "NEW0", QByteArray("0")},
        {"changed", added, "S3", QByteArray("changed")},
        {"read after additions", added, "S150", QByteArray("150")},
        {"not added there", removed, "New5", std::nullopt},
        {"removed", removed, "S8", std::nullopt},
        {"first of a name after a removal", removed, "s7", QByteArray("7")},
        {"removed and added again", removed, "S1", QByteArray("again")},
        {"moved by a removal", removed, "S199", QByteArray("199")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.document.value(c.section, "K"), c.expected) << c.label;
    EXPECT_EQ(original.toBytes(), text);
    EXPECT_EQ(original.sectionNames().size(), 202);
    EXPECT_EQ(added.sectionNames().size(), 502);
}

// A section of many keys: K0 .. K<count - 1>, with lines around them that are no keys or that
// repeat a name, so that a key found by an index of names is the one a reading line by line finds.
QByteArray manyKeys(int count)
{
    QByteArray text = "; head\n[Other]\nK5=other\n[Big]\n";
    for (int n = 0; n < count; ++n) {
        text += "K" + QByteArray::number(n) + "=" + QByteArray::number(n) + "\n";
        if (n == 3)
            text += ";K4000=comment\n\n  \t k7 \t =  spaced  \n\xC3\x84rger=umlaut\r\nno equals\n=empty name\n";
    }
    return text + "k5=second\nK3 = second\n[big]\nLast=in a later section\n";
}

// The keys of a big section are found by an index of their names, made from the bytes read or
// from the lines once the section changed, and kept as keys come and go: each reading finds the
// first key of a name (in any case, also beyond ASCII), as a search line by line does, whether
// the section was looked into, changed, or is a copy's.
TEST(IniDocumentTest, ManyKeysOfOneSectionAreFoundAsKeysComeAndGo)
{
    for (const int count : {10, 2000}) {
        SCOPED_TRACE(count);
        const QByteArray text = manyKeys(count);
        const IniDocument original = IniDocument::fromBytes(text);
        const QByteArray last = "K" + QByteArray::number(count - 1);
        // Read first through a copy: the index it makes serves the original too.
        const IniDocument reader = original;
        EXPECT_EQ(reader.value("Big", last), QByteArray::number(count - 1));

        IniDocument changed = original;
        ASSERT_TRUE(changed.setValue("BIG", "k1", "changed"));
        for (int n = 0; n < 100; ++n)
            ASSERT_TRUE(changed.setValue("Big", "New" + QByteArray::number(n), QByteArray::number(n)));
        ASSERT_TRUE(changed.setValue("Big", "new50", "again"));
        IniDocument removed = changed;
        ASSERT_TRUE(removed.removeKey("Big", "k5"));
        ASSERT_TRUE(removed.setValue("Big", "K5", "added back"));
        ASSERT_TRUE(removed.setValue("Big", "Later", "x"));
        // A copy that adds keys to a section whose index it shares: its own, not the other's.
        IniDocument extended = changed;
        ASSERT_TRUE(extended.setValue("Big", "Extra", "1"));
        for (int n = 0; n < 4 * count; ++n) // enough to outgrow the index the copies share
            ASSERT_TRUE(extended.setValue("Big", "More" + QByteArray::number(n), "m"));

        struct Case {
            const char *label;
            const IniDocument &document;
            QByteArray key;
            std::optional<QByteArray> expected;
        };
        const Case cases[] = {
            {"first of a name", original, "k3", QByteArray("3")},
            {"later spelling of a name", original, "K5", QByteArray("5")},
            {"blanks around the name", original, "K7", QByteArray("spaced")},
            {"beyond ASCII", original, "\xC3\xA4RGER", QByteArray("umlaut")},
            {"a comment is no key", original, "K4000", std::nullopt},
            {"a line without equals is no key", original, "no equals", std::nullopt},
            {"the last", original, last, QByteArray::number(count - 1)},
            {"another section's key", original, "Last", std::nullopt},
            {"not there", original, "New0", std::nullopt},
            {"unchanged in the original", original, "K1", QByteArray("1")},
            {"changed", changed, "K1", QByteArray("changed")},
            {"added", changed, "NEW99", QByteArray("99")},
            {"added and changed", changed, "New50", QByteArray("again")},
            {"found after a change", changed, "k5", QByteArray("5")},
            {"the last after a change", changed, last, QByteArray::number(count - 1)},
            {"not added to the copy it came from", original, "New7", std::nullopt},
            {"every line of it removed, then added", removed, "K5", QByteArray("added back")},
            {"moved by a removal", removed, "New99", QByteArray("99")},
            {"added after a removal", removed, "later", QByteArray("x")},
            {"not added to the copy it came from", changed, "Later", std::nullopt},
            {"not removed from the copy it came from", changed, "K5", QByteArray("5")},
            {"added to a copy sharing the index", extended, "extra", QByteArray("1")},
            {"added to a copy after it outgrew the index", extended, "MORE" + QByteArray::number(4 * count - 1),
             QByteArray("m")},
            {"found in a copy that added keys", extended, "New99", QByteArray("99")},
            {"not added to the copy sharing its index", changed, "Extra", std::nullopt},
            {"not added to the copy sharing its index", changed, "More0", std::nullopt},
        };
        for (const Case &c : cases)
            EXPECT_EQ(c.document.value("Big", c.key), c.expected) << c.label;
        // Listed whole, each key once, in its first spelling, with the first value of its name,
        // whether the section was read from its bytes or changed since.
        for (const IniDocument *document : {&original, static_cast<const IniDocument *>(&changed)}) {
            SCOPED_TRACE(document == &original ? "read" : "changed");
            const QList<QByteArray> names = document->keyNames("big");
            const QList<std::pair<QByteArray, QByteArray>> read = document->entries("big");
            ASSERT_EQ(names.size(), count + 1 + (document == &changed ? 100 : 0));
            EXPECT_EQ(names.mid(0, 7), (QList<QByteArray>{"K0", "K1", "K2", "K3", "k7", "\xC3\x84rger", "K4"}));
            EXPECT_FALSE(names.contains("K7"));
            ASSERT_EQ(read.size(), names.size());
            for (qsizetype i = 0; i < names.size(); ++i)
                EXPECT_EQ(read[i].first, names[i]);
            EXPECT_EQ(read[1].second, document == &original ? QByteArray("1") : QByteArray("changed"));
            EXPECT_EQ(read[4].second, QByteArray("spaced"));
            EXPECT_EQ(read[7].second, QByteArray("5"));
        }
        EXPECT_EQ(original.toBytes(), text);
        EXPECT_EQ(original.value("Other", "K5"), QByteArray("other"));
        // A key added goes after the section's last key, once.
        EXPECT_TRUE(changed.toBytes().endsWith("K3 = second\nNew0=0\nNew1=1\n" + QByteArray().append([] {
            QByteArray rest;
            for (int n = 2; n < 100; ++n)
                rest += "New" + QByteArray::number(n) + "=" + (n == 50 ? QByteArray("again") : QByteArray::number(n))
                        + "\n";
            return rest;
        }()) + "[big]\nLast=in a later section\n"));
    }
}

// A section of a few long lines is large enough to be indexed: its few keys are found as well.
TEST(IniDocumentTest, FewKeysOfLongLinesAreFoundTheFirstOfANameFirst)
{
    const QByteArray longValue(300, 'v');
    QByteArray text = "[Few]\r\n";
    for (int n = 0; n < 6; ++n)
        text += "Key" + QByteArray::number(n) + "=" + longValue + QByteArray::number(n) + "\r\n";
    text += "key2=second\r\n[Next]\r\nKey0=next\r\n";
    const IniDocument document = IniDocument::fromBytes(text);
    EXPECT_EQ(document.value("few", "KEY2"), longValue + "2");
    EXPECT_EQ(document.value("Few", "Key5"), longValue + "5");
    EXPECT_EQ(document.value("Few", "Key6"), std::nullopt);
    EXPECT_EQ(document.keyNames("few"), (QList<QByteArray>{"Key0", "Key1", "Key2", "Key3", "Key4", "Key5"}));
    IniDocument changed = document;
    ASSERT_TRUE(changed.setValue("Few", "key0", "changed"));
    ASSERT_TRUE(changed.setValue("Few", "Key6", "added"));
    EXPECT_EQ(changed.value("Few", "KEY0"), QByteArray("changed"));
    EXPECT_EQ(changed.value("Few", "Key6"), QByteArray("added"));
    EXPECT_EQ(document.value("Few", "Key0"), longValue + "0");
    EXPECT_EQ(document.value("Few", "Key6"), std::nullopt);
}

// Keys written to a big section that was never changed go after its last entry while its lines
// as read stay as they are: the text comes out byte for byte as the lines give it, and every
// reading (one key, the whole section, a copy sharing the index of its keys, the document read
// from before) finds what it would find in the lines, the added keys after those read.
TEST(IniDocumentTest, KeysAddedToABigSectionAsReadFollowItsLastEntry)
{
    QByteArray keys;
    for (int n = 0; n < 3000; ++n)
        keys += "K" + QByteArray::number(n) + "=" + QByteArray::number(n) + "\r\n";
    const QByteArray next = "[Next]\r\nNew1=next\r\n";
    struct Case {
        const char *label;
        QByteArray sectionEnd; // after the keys, as read
        QByteArray written;    // the same once keys were added, "+" where they go
        QByteArray rest;       // the lines that follow the section
        bool readFirst;        // a key looked for before the writes (the index made of the bytes)
    };
    const Case cases[] = {
        {"ends with a key, looked into", "", "+", next, true},
        {"ends with a key, never looked into", "", "+", next, false},
        {"ends with a line that is no key", "no equals\r\n", "no equals\r\n+", next, true},
        {"blank line and comment before the next", "Last=1\r\n\r\n; about Next\r\n", "Last=1\r\n+\r\n; about Next\r\n",
         next, true},
        {"last of a text without a last line end", "Last=1", "Last=1\r\n+", "", true},
        {"last of a text ending in a comment", "Last=1\n;end", "Last=1\n+;end", "", false},
    };
    const auto withKeys = [&keys](const Case &c, const QByteArray &added) {
        return "; head\r\n[Big]\r\n" + keys + QByteArray(c.written).replace('+', added) + c.rest;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray text = "; head\r\n[Big]\r\n" + keys + c.sectionEnd + c.rest;
        const IniDocument original = IniDocument::fromBytes(text);
        if (c.readFirst)
            ASSERT_EQ(original.value("Big", "K2999"), QByteArray("2999"));
        IniDocument written = original;
        ASSERT_TRUE(written.setValue("Big", "New1", "a"));
        ASSERT_TRUE(written.setValue("BIG", "new2", "b"));
        ASSERT_TRUE(written.setValue("big", "NEW1", "a")); // the same value again: no change
        const IniDocument copy = written;
        ASSERT_TRUE(written.setValue("Big", "New3", " c "));

        EXPECT_EQ(written.toBytes(), withKeys(c, "New1=a\r\nnew2=b\r\nNew3=\" c \"\r\n"));
        EXPECT_EQ(copy.toBytes(), withKeys(c, "New1=a\r\nnew2=b\r\n"));
        EXPECT_EQ(original.toBytes(), text);
        for (const IniDocument *document : {static_cast<const IniDocument *>(&written), &copy}) {
            EXPECT_EQ(document->value("big", "new1"), QByteArray("a"));
            EXPECT_EQ(document->value("Big", "NEW2"), QByteArray("b"));
            EXPECT_EQ(document->value("Big", "K1500"), QByteArray("1500"));
            EXPECT_EQ(document->value("Next", "New1"),
                      c.rest.isEmpty() ? std::nullopt : std::optional<QByteArray>("next"));
        }
        EXPECT_EQ(written.value("Big", "new3"), QByteArray(" c "));
        EXPECT_EQ(copy.value("Big", "New3"), std::nullopt);
        EXPECT_EQ(original.value("Big", "New1"), std::nullopt);
        const QList<std::pair<QByteArray, QByteArray>> entries = written.entries("Big");
        ASSERT_GE(entries.size(), 3003);
        EXPECT_EQ(entries.back(), (std::pair<QByteArray, QByteArray>("New3", " c ")));
        const QList<QByteArray> firstAfterTheKeys = c.sectionEnd.startsWith("Last") ? QList<QByteArray>{"Last", "New1"}
                                                                                    : QList<QByteArray>{"New1", "new2"};
        EXPECT_EQ(written.keyNames("Big").mid(3000, 2), firstAfterTheKeys);
        EXPECT_EQ(written.isWellFormed(), !c.sectionEnd.startsWith("no equals"));

        // Changed later, a line as read and an added one, and an added key removed: each where it was.
        ASSERT_TRUE(written.setValue("Big", "k0", "zero"));
        ASSERT_TRUE(written.setValue("Big", "new2", "B"));
        ASSERT_TRUE(written.setValue("Big", "K1500", "x=y"));
        ASSERT_TRUE(written.setValue("Big", "K1500", "1500")); // and back
        const IniDocument rewritten = written;
        EXPECT_EQ(rewritten.toBytes(), withKeys(c, "New1=a\r\nnew2=B\r\nNew3=\" c \"\r\n")
                                           .replace("[Big]\r\nK0=0", "[Big]\r\nK0=zero"));
        EXPECT_EQ(rewritten.value("big", "K0"), QByteArray("zero"));
        EXPECT_EQ(rewritten.value("Big", "NEW2"), QByteArray("B"));
        EXPECT_EQ(rewritten.entries("Big").front(), (std::pair<QByteArray, QByteArray>("K0", "zero")));
        EXPECT_EQ(rewritten.keyNames("Big").size(), written.keyNames("Big").size());
        EXPECT_EQ(copy.value("Big", "K0"), QByteArray("0"));
        EXPECT_EQ(copy.toBytes(), withKeys(c, "New1=a\r\nnew2=b\r\n"));
        ASSERT_TRUE(written.removeKey("Big", "New1"));
        ASSERT_TRUE(written.setValue("Big", "New4", "d"));
        EXPECT_EQ(written.toBytes(),
                  withKeys(c, "new2=B\r\nNew3=\" c \"\r\nNew4=d\r\n").replace("[Big]\r\nK0=0", "[Big]\r\nK0=zero"));
        EXPECT_EQ(written.value("Big", "New1"), std::nullopt);
        EXPECT_EQ(written.value("Big", "NEW4"), QByteArray("d"));
        EXPECT_EQ(copy.value("Big", "New2"), QByteArray("b"));
    }
}

// The value a reading line by line finds in the section [S] of the text, by the reading rules for
// names of ASCII letters and other bytes (which fold ASCII letters only).
std::optional<QByteArray> valueReadLineByLine(const QByteArray &text, const QByteArray &key)
{
    bool inSection = false;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.contains(']')) {
            inSection = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed() == "S";
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (!inSection || trimmed.startsWith(';') || equals <= 0)
            continue;
        if (trimmed.left(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = trimmed.mid(equals + 1).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

// Big sections of random lines (names that differ only in case or blanks, comments, lines without
// "=", bytes beyond ASCII), read through the index of their keys and changed at random: every
// reading finds what a reading line by line of the text finds.
TEST(IniDocumentTest, IndexedKeysReadAsTheLinesDo)
{
    const QByteArray names[] = {"a", "A", "b", "ab", "aB", "Ab", "\xE9", "a\xE9", "A\xE9", "\xC9"};
    QRandomGenerator random(79);
    const auto name = [&] { return names[random.bounded(int(std::size(names)))]; };
    const auto blanks = [&] { return QByteArray(random.bounded(3), random.bounded(2) ? ' ' : '\t'); };
    for (int round = 0; round < 20; ++round) {
        QByteArray text = "[T]\nb=other\n[S]\r\n";
        for (int line = 0; line < 400; ++line) {
            switch (random.bounded(7)) {
            case 0: text += "; " + name() + "=comment\n"; break;
            case 1: text += blanks() + "\r\n"; break;
            case 2: text += name() + " no equals\n"; break;
            case 3: text += name() + "=" + QByteArray(random.bounded(200), 'x') + "\n"; break; // long and short lines
            default: text += blanks() + name() + blanks() + "=" + blanks() + QByteArray::number(line) + blanks() + "\n";
            }
        }
        // The section last, its last line without a line end, or another section after it.
        text += round % 2 ? QByteArray("[s2]\na=later\n") : QByteArray("last=end");
        const QByteArray roundLabel = "round " + QByteArray::number(round);
        IniDocument document = IniDocument::fromBytes(text);
        for (const QByteArray &key : names)
            ASSERT_EQ(document.value("S", key), valueReadLineByLine(text, key)) << roundLabel.constData();
        ASSERT_EQ(document.value("S", "Last"), round % 2 ? std::nullopt : std::optional<QByteArray>("end"));
        for (int change = 0; change < 30; ++change) {
            const QByteArray key = name();
            if (random.bounded(4) == 0)
                document.removeKey("S", key);
            else
                ASSERT_TRUE(document.setValue("S", key, "v" + QByteArray::number(change)));
            const QByteArray now = document.toBytes();
            for (const QByteArray &probe : names)
                ASSERT_EQ(document.value("S", probe), valueReadLineByLine(now, probe))
                    << roundLabel.constData() << " change " << change;
        }
    }
}

// Keys written one by one into one section, and read back one by one, take time in their number
// (each was once looked for through the whole section: a quarter of a million took many
// minutes). The bound is many times the time taken and only catches that.
TEST(IniDocumentTest, ManyKeysAreWrittenAndReadInAMoment)
{
    constexpr int count = 250000;
    QElapsedTimer clock;
    clock.start();
    IniDocument written;
    for (int n = 0; n < count; ++n)
        ASSERT_TRUE(written.setValue("Menu", "Item_" + QByteArray::number(n), QByteArray::number(n)));
    const IniDocument read = IniDocument::fromBytes(written.toBytes());
    for (int n = 0; n < count; n += 7)
        ASSERT_EQ(read.value("menu", "item_" + QByteArray::number(n)), QByteArray::number(n));
    IniDocument changed = read;
    for (int n = 0; n < count; n += 3)
        ASSERT_TRUE(changed.setValue("Menu", "Item_" + QByteArray::number(n), "x"));
    EXPECT_EQ(changed.value("Menu", "Item_" + QByteArray::number(count - 2)), QByteArray::number(count - 2));
    EXPECT_EQ(changed.value("Menu", "Item_" + QByteArray::number(count - 1)), QByteArray("x"));
    EXPECT_LT(clock.elapsed(), 20000);
}

// Section headers are found by looking only at a "[" that starts its line but blanks: over texts
// of the bytes that matter to it, they are the sections a reading line by line finds.
TEST(IniDocumentTest, SectionsAreTheHeaderLinesOfTheText)
{
    const char alphabet[] = {'[', ']', ' ', '\t', '\r', '\n', 'a', 'B', '=', ';', '\v'};
    QRandomGenerator random(67);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text(random.bounded(1, 60), '\0');
        for (char &c : text)
            c = alphabet[random.bounded(int(sizeof alphabet))];
        QList<QByteArray> expected;
        for (const QByteArray &line : text.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (!trimmed.startsWith('[') || !trimmed.contains(']'))
                continue;
            const QByteArray name = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
            if (std::none_of(expected.cbegin(), expected.cend(),
                             [&](const QByteArray &seen) { return seen.compare(name, Qt::CaseInsensitive) == 0; }))
                expected.append(name);
        }
        const IniDocument document = IniDocument::fromBytes(text);
        ASSERT_EQ(document.sectionNames(), expected) << text.toHex().constData();
        ASSERT_EQ(document.toBytes(), text);
        // Unchanged, it is written from the very bytes it was read from, in one piece.
        const PieceText written = document.text();
        ASSERT_EQ(written.pieces().size(), 1);
        ASSERT_EQ(written.pieces().front().data(), text.constData());
    }
}

TEST(IniDocumentTest, ListsSectionsAndKeysOnceInFirstSpelling)
{
    const IniDocument document = IniDocument::fromBytes("[One]\nA=1\nb=2\nB=3\n; c=4\n[two]\n[ONE]\nZ=1\n");
    EXPECT_EQ(document.sectionNames(), (QList<QByteArray>{"One", "two"}));
    EXPECT_EQ(document.keyNames("one"), (QList<QByteArray>{"A", "b"}));
    EXPECT_TRUE(document.keyNames("missing").isEmpty());
    EXPECT_EQ(document.section("one").keyCount(), 2);
    EXPECT_EQ(document.section("one").readInteger("B", 0), 2);
    EXPECT_EQ(document.section("missing").keyCount(), 0);
}

TEST(IniDocumentTest, WellFormedMeansOnlyKnownLineKinds)
{
    struct Case {
        QByteArray text;
        bool expected;
    };
    const Case cases[] = {
        {"", true},
        {"; c\n\n[S]\nK=v\n", true},
        {"[S]\n[T]\n", true},
        {"K=v\n[S]\n", false},
        {"[S]\nno equals\n", false},
        {"[S]\n=v\n", false},
        {"[S\nK=v\n", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IniDocument::fromBytes(c.text).isWellFormed(), c.expected) << c.text.constData();
}

} // namespace

// A document shares the bytes it was read from with its copies: neither a change to the bytes
// after the reading, nor a change to one copy, reaches the text of another.
TEST(IniDocumentTest, CopiesAndTheBytesReadFromStayApart)
{
    const QByteArray text = "; kept\r\n[General]\r\nA=1\r\n[Other]\r\nB=2\r\n";
    QByteArray bytes = text;
    const IniDocument original = IniDocument::fromBytes(bytes);
    bytes.fill('x');
    bytes.clear();
    IniDocument changed = original;
    ASSERT_TRUE(changed.setValue("General", "A", "changed"));
    ASSERT_TRUE(changed.setValue("General", "New", "3"));
    ASSERT_TRUE(changed.removeSection("Other"));
    ASSERT_TRUE(changed.setValue("Third", "C", "4"));

    EXPECT_EQ(original.toBytes(), text);
    EXPECT_EQ(original.value("General", "A"), QByteArray("1"));
    EXPECT_EQ(changed.toBytes(), QByteArray("; kept\r\n[General]\r\nA=changed\r\nNew=3\r\n[Third]\r\nC=4\r\n"));
}
