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
