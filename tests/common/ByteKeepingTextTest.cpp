// Settings values and file names keep their bytes through a QString, valid UTF-8 or not.
#include "common/ByteKeepingText.h"

#include <gtest/gtest.h>

TEST(ByteKeepingText, AnyBytesComeBackExactly)
{
    const QByteArray cases[] = {
        "",
        "plain ascii",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", // valid UTF-8, up to four bytes
        "caf\xe9",                                   // Latin-1
        "\xff\xfe\x80\xbf",                          // never valid
        "\xc3",                                      // cut sequence at the end
        "\xe2\x82 x",                                // cut sequence inside
        "\xc0\xaf \xe0\x80\xaf",                     // overlong forms
        "\xed\xa0\x80",                              // an encoded surrogate
        "\xf4\x90\x80\x80",                          // above U+10FFFF
        QByteArray("a\0b", 3),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(ByteKeepingText::Encode(ByteKeepingText::Decode(bytes)), bytes);
    }
    QByteArray every;
    for (int i = 0; i < 256; ++i)
        every += char(i);
    EXPECT_EQ(ByteKeepingText::Encode(ByteKeepingText::Decode(every)), every);
}

TEST(ByteKeepingText, ValidUtf8IsTheOrdinaryText)
{
    const QString text = QStringLiteral("caf\u00e9 \u20ac \U0001F600");
    EXPECT_EQ(ByteKeepingText::Decode(text.toUtf8()), text);
    EXPECT_EQ(ByteKeepingText::Encode(text), text.toUtf8());
    // An invalid byte shows as one character of its own, the rest reads normally.
    const QString latin = ByteKeepingText::Decode("caf\xe9!");
    EXPECT_EQ(latin.size(), 5);
    EXPECT_TRUE(latin.startsWith(QStringLiteral("caf")));
    EXPECT_TRUE(latin.endsWith(QLatin1Char('!')));
    // A lone surrogate that no decoding made is written as the replacement character.
    EXPECT_EQ(ByteKeepingText::Encode(QString(QChar(0xD800))), "\xef\xbf\xbd");
}
