// How a page's bytes are told to be UTF-8: what the strict decoder accepts, and nothing else.
#include "common/PageCharset.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

TEST(PageCharset, Utf8IsWhatTheStrictDecoderAccepts)
{
    struct Row {
        const char *name;
        QByteArray bytes;
        bool valid;
    };
    const Row rows[] = {
        {"empty", "", true},
        {"ASCII with a NUL", QByteArray("a\0b", 3), true},
        {"euro sign", "caf\xc3\xa9 \xe2\x82\xac", true},
        {"byte order mark", "\xef\xbb\xbf<p>", true},
        {"four bytes, the last code point", "\xf4\x8f\xbf\xbf", true},
        {"windows-1252 letter", "caf\xe9", false},
        {"overlong slash", "\xc0\xaf", false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"surrogate", "\xed\xa0\x80", false},
        {"beyond the last code point", "\xf4\x90\x80\x80", false},
        {"cut short at the end", "abc\xe2\x82", false},
        {"lone continuation byte", "a\x80z", false},
        {"byte never used", "\xff", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsValidUtf8(row.bytes), row.valid);
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        (void)decoder.decode(row.bytes).operator QString();
        EXPECT_EQ(!decoder.hasError(), row.valid) << "the table disagrees with the decoder";
    }
}

// The one conversion between a page's bytes and the program's text: the characters the page's
// charset gives them, as UTF-8, and back to the same bytes; a byte the charset cannot read stands
// as itself. Whether bytes happen to form valid UTF-8 decides nothing.
TEST(PageCharset, ProgramTextIsThePagesCharactersAndComesBackAsItsBytes)
{
    const PageCharset windows1252 = PageCharset::Windows1252();
    const PageCharset utf8 = PageCharset::ForPage("<meta charset=\"utf-8\">");
    const PageCharset latin2 = PageCharset::ForPage("<meta charset=\"iso-8859-2\">");
    ASSERT_EQ(latin2.kind(), PageCharset::Kind::Other);
    const PageCharset shiftJis = PageCharset::ForPage("<meta charset=\"shift_jis\">");
    // Many lines of Shift_JIS with a first byte before a space in the middle one, so that the
    // lines around it read right while it is read a character at a time.
    QByteArray longPage;
    QByteArray longProgram;
    for (int line = 0; line < 1001; ++line) {
        longPage += line == 500 ? "\x83\x65 \x81 x\r\n" : "\x83\x65\x83\x58\x83\x67 abc\r\n";
        longProgram += line == 500 ? "\xe3\x83\x86 \x81 x\r\n" : "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88 abc\r\n";
    }
    struct Row {
        const char *name;
        const PageCharset &charset;
        QByteArray page;
        QByteArray program;
    };
    const Row rows[] = {
        {"windows-1252 bytes that form valid UTF-8", windows1252, "Fu\xdf\x93", "Fu\xc3\x9f\xe2\x80\x9c"},
        {"windows-1252 unassigned byte", windows1252, "\x81\x80", "\xc2\x81\xe2\x82\xac"},
        {"windows-1252 NUL", windows1252, QByteArray("a\0\xe9", 3), QByteArray("a\0\xc3\xa9", 4)},
        {"ISO-8859-2 letters", latin2, "\xa3\xf3" "d\xbc", "\xc5\x81\xc3\xb3" "d\xc5\xba"},
        {"UTF-8 with a byte-order mark", utf8, "\xef\xbb\xbf\xc3\xa9", "\xef\xbb\xbf\xc3\xa9"},
        {"UTF-8 four bytes", utf8, "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"UTF-8 page with an invalid byte", utf8, "caf\xe9", "caf\xe9"},
        {"plain ASCII", latin2, "<p>x</p>", "<p>x</p>"},
        {"Shift_JIS with invalid bytes on several lines and a first byte at the end", shiftJis,
         "\x83\x65\r\n\x81 x\r\nab\x83\x58\n\x83", "\xe3\x83\x86\r\n\x81 x\r\nab\xe3\x82\xb9\n\x83"},
        {"Shift_JIS, many lines and one bad byte", shiftJis, longPage, longProgram},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.charset.toProgramText(row.page), row.program);
        EXPECT_EQ(row.charset.toPageBytes(row.program), row.page);
        EXPECT_EQ(row.charset.encode(row.charset.decodeKeeping(row.page)), row.page);
    }
    // Program text a page's charset cannot hold becomes references; kept bytes stay bytes.
    EXPECT_EQ(latin2.toPageBytes("\xe2\x82\xac \xc3\xbc caf\xe9"), "&#8364; \xfc caf\xe9");
    EXPECT_EQ(windows1252.toPageBytes("\xc5\x82 caf\xe9"), "&#322; caf\xe9");
}

// A page that came back from a program which named another charset in it gets the declarations of
// the page it came from, spelled as there; the rest of its bytes stay.
TEST(PageCharset, DeclaringAsPutsBackTheModelsCharsetName)
{
    struct Row {
        const char *name;
        QByteArray page;
        QByteArray model;
        QByteArray expected;
    };
    const Row rows[] = {
        {"meta charset", "<head><meta charset=\"utf-8\"><title>x</title>", "<meta charset=\"ISO-8859-2\">",
         "<head><meta charset=\"ISO-8859-2\"><title>x</title>"},
        {"Content-Type, every declaration before the body",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><meta charset=utf-8>"
         "<body><meta charset=\"utf-8\">",
         "<meta http-equiv=content-type content='text/html;charset=Shift_JIS'>",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"><meta charset=Shift_JIS>"
         "<body><meta charset=\"utf-8\">"},
        {"XML declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html>",
         "<?xml version='1.0' encoding='GB18030'?>", "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n<html>"},
        {"a model without a declaration", "<meta charset=\"utf-8\">", "<p>caf\xe9</p>", "<meta charset=\"utf-8\">"},
        {"a page without a declaration", "<p>x</p>", "<meta charset=\"iso-8859-2\">", "<p>x</p>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PageCharset::DeclaringAs(row.page, row.model), row.expected);
    }
}
