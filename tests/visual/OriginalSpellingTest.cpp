// Text rebuilt from the visual editor takes the original's spelling where it is the same text, and
// only where the browser reads that spelling the same way.
#include "visual/OriginalSpelling.h"

#include <gtest/gtest.h>

namespace {

// Builds the spelling of a UTF-8 page: `&`, `<`, `>` and U+00A0 are written as named references,
// and any other code point as its own UTF-8 bytes, as the rebuilt text spells them.
PageSpelling utf8Spelling()
{
    PageSpelling spelling;
    spelling.serialised = [](char32_t c) -> QByteArray {
        switch (c) {
        case U'&': return "&amp;";
        case U'<': return "&lt;";
        case U'>': return "&gt;";
        case U'\u00A0': return "&nbsp;";
        default: return QString::fromUcs4(&c, 1).toUtf8();
        }
    };
    // The raw UTF-8 bytes of U+00A0; the no-break space case expects these bytes kept where the
    // rebuilt text wrote `&nbsp;`.
    spelling.noBreakSpace = "\xC2\xA0";
    return spelling;
}

// One row: the original page text, the browser's rebuilt serialisation, and the merge expected
// from the two.
struct SpellingCase {
    const char *name;
    QByteArray original;
    QByteArray rebuilt; // as the browser serialises it
    QByteArray expected;
    // The bytes after the markup in the page, `</p>` unless a row sets them; with "copy;" after
    // it, a bare `&` kept from the original would join those letters, so the row expects `&amp;`
    // to stay.
    QByteArray following = "</p>";
};

TEST(OriginalSpelling, TextAlikeAtTheStartAndEndKeepsItsSpellingAndNothingReadsOtherwise)
{
    // For example, original "x &copy; y &eacute; z" against rebuilt "x © new y é z" keeps `&copy;`
    // and `&eacute;` in the alike text around the typed "new ", giving "x &copy; new y &eacute;
    // z".
    const SpellingCase cases[] = {
        {"split by a new element", "a &copy; 2020 & more &#169; &#xa9; &eacute;", "<b>a</b> © 2020 &amp; more © © é",
         "<b>a</b> &copy; 2020 & more &#169; &#xa9; &eacute;"},
        {"typed in the middle", "x &copy; y &eacute; z", "x © new y é z", "x &copy; new y &eacute; z"},
        {"a raw no-break space and a greater-than", "a\xC2\xA0" "b > c", "<i>a</i>&nbsp;b &gt; c",
         "<i>a</i>\xC2\xA0" "b > c"},
        {"a bare & split from its letters", "AT&T rocks", "AT&amp;<b>T</b> rocks", "AT&<b>T</b> rocks"},
        {"a bare & before the end of the markup", "AT&T", "<b>AT&amp;T</b>", "<b>AT&T</b>"},
        {"a bare & that the bytes after the markup would join", "say &", "<b>say</b> &amp;", "<b>say</b> &amp;",
         "copy;"},
        {"a bare & whose line break went, with the letters of a reference after it", "a &<br>copy; b",
         "a &amp;copy; b", "a &amp;copy; b"},
        {"a bare & before a reference name without ;", "x &<br>copy 1", "x &amp;copy 1", "x &amp;copy 1"},
        {"a reference this system does not know ends the comparison", "one &check; two &copy;", "one ✓ two ©",
         "one ✓ two &copy;"},
        {"a reference without its ;", "&copy 2020 &amp;", "© 2020 &amp;", "© 2020 &amp;"},
        {"a reference to the C1 range, read as windows-1252", "&#150; &pound; &#x97;", "– £ —",
         "&#150; &pound; &#x97;"},
        {"a reference to a byte windows-1252 leaves unassigned", "&#129; &pound;", "\xC2\x81 £", "\xC2\x81 &pound;"},
        {"a reference replaced by another character", "a &copy; b", "a ® b", "a ® b"},
        {"typed at two places, the text between alike", "x &copy; y &eacute; z", "xA © y é zB",
         "xA &copy; y &eacute; zB"},
        {"typed at two places around a reference this system does not know", "a &check; b &copy; c",
         "aX ✓ b © cY", "aX ✓ b &copy; cY"},
        {"typed at two places with the text between changed too", "a &copy; b", "aX ® bY", "aX ® bY"},
        {"script and comments left aside", "<!-- &copy; --> &copy; <script>a && b</script>",
         "<!-- &copy; --> <u>©</u> <script>a && b</script>", "<!-- &copy; --> <u>&copy;</u> <script>a && b</script>"},
    };
    for (const SpellingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing as std::string makes a failing row print both byte strings.
        EXPECT_EQ(WithOriginalSpelling(c.rebuilt, c.original, c.following, utf8Spelling()).toStdString(),
                  c.expected.toStdString());
    }
}

// A character the rebuilt text writes as a reference takes the original's bytes where the original
// wrote it as itself and the text is alike; only the new one keeps the reference. With
// ReferencesOnly nothing else takes the original's spelling.
TEST(OriginalSpelling, ACharacterWrittenAsAReferenceKeepsItsBytesWhereTheTextIsAlike)
{
    PageSpelling spelling = utf8Spelling();
    // The euro sign is serialised as `&euro;`; every other character is written as `utf8Spelling`
    // writes it.
    spelling.serialised = [base = spelling.serialised](char32_t c) -> QByteArray {
        return c == 0x20AC ? QByteArray("&euro;") : base(c);
    };
    // Lists the raw UTF-8 euro bytes as a spelling that `&euro;` may take back from the original.
    spelling.references = {{"\xE2\x82\xAC", "&euro;"}};
    const SpellingCase cases[] = {
        {"new after the original's own", "5 \xE2\x82\xAC x", "5 &euro; x &euro;", "5 \xE2\x82\xAC x &euro;"},
        {"new between, the original's references kept", "&copy; \xE2\x82\xAC &#8364; &euro;",
         "© &euro; new &euro; &euro;", "&copy; \xE2\x82\xAC new &#8364; &euro;"},
        {"new one at the start and a word typed at the end", "Alpha costs 5 \xE2\x82\xAC today.",
         "Alpha&euro; costs 5 &euro; todayX.", "Alpha&euro; costs 5 \xE2\x82\xAC todayX."},
    };
    for (const SpellingCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithOriginalSpelling(c.rebuilt, c.original, c.following, spelling).toStdString(),
                  c.expected.toStdString());
    }
    // With this flag, the two euro signs take the original's raw bytes. The `©` stays as rebuilt
    // though the original wrote `&copy;`, and the new "new &amp;" keeps its reference, giving "© €
    // new &amp; €".
    spelling.referencesOnly = true;
    EXPECT_EQ(WithOriginalSpelling("© &euro; new &amp; &euro;", "&copy; \xE2\x82\xAC & \xE2\x82\xAC", "", spelling)
                  .toStdString(),
              "© \xE2\x82\xAC new &amp; \xE2\x82\xAC");
}

} // namespace
