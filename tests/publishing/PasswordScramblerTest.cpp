// The stored form of profile passwords: the scrambling walk, Base64 and the key setting.
#include "publishing/profiles/PasswordScrambler.h"
#include "publishing/profiles/UploadSettings.h"

#include "ProfileStoreFixture.h"
#include "common/IniUnit.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// Turns a string of hex digits into bytes, so binary cases can be written compactly.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

} // namespace

TEST(PasswordScrambler, KeysWhoseWalkCanBeFollowedByHand)
{
    struct Case {
        const char *name;
        // The three numbers are the start value, the multiplier and the addend of a 16-bit
        // register.
        ScrambleKey key;
        QByteArray plain;
        QByteArray scrambled;
    };
    // Traced from the cases, each output byte is the input byte XOR the register's high byte. The
    // register then becomes (register + scrambled byte) * multiplier + addend, modulo 65536. For
    // "abc": 0x61 ^ 0x12 = 0x73, the register becomes 0x3400, then 0x62 ^ 0x34 = 0x56 and 0x63 ^
    // 0x34 = 0x57. In the carried case, 0x61 ^ 0x01 = 0x60, 0x160 * 0x100 leaves 0x6000, and 0x62
    // ^ 0x60 = 0x02.
    const Case cases[] = {
        // Multiplier 0: the first byte meets the start value's high byte, every later one the addend's.
        {"start and addend", {0x1200, 0, 0x3400}, "abc", hex("735657")},
        // (0x100 + C) * 0x100 leaves C in the high byte: each byte meets the previous scrambled byte,
        // in both directions.
        {"scrambled byte carried", {0x0100, 0x0100, 0}, "abcd", hex("60026105")},
        {"register stays below 256", {0, 1, 0}, "AB", "AB"},
        {"empty text", {0x1200, 0, 0x3400}, "", ""},
        // The largest key: (register + C) * multiplier goes far past what an int holds; the walk
        // is modulo 65536 all the same.
        {"largest key", {0xFFFF, 0xFFFF, 0xFFFF}, hex("ffff0041fe7f"), hex("00ffff41017f")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ScramblePassword(c.plain, c.key).toHex(), c.scrambled.toHex()) << c.name;
        EXPECT_EQ(UnscramblePassword(c.scrambled, c.key), c.plain) << c.name;
    }
}

TEST(PasswordScrambler, DefaultKeyGivesTheStoredForms)
{
    struct Case {
        QString password;
        QString stored;
    };
    // The stored form is Base64 of the scrambled bytes under the default key, and an empty
    // password stores as an empty string.
    const Case cases[] = {
        {"", ""},
        {"x", "Fw=="}, // one character: four Base64 characters ending in "=="
        {"secret", "HJ7QHH9z"},
        {"s3cret pass:@/", "HMjL3TMGFPR+U0/89Bc="},
        {QString::fromUtf8("pässwörd"), "HxbRQl5EuC7LZA=="}, // the UTF-8 bytes are scrambled
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeProfilePassword(c.password, DefaultScrambleKey), c.stored) << c.password.toStdString();
        EXPECT_EQ(DecodeProfilePassword(c.stored, DefaultScrambleKey), c.password) << c.password.toStdString();
    }
}

TEST(PasswordScrambler, EveryByteStringRoundTripsUnderAnyKey)
{
    // A fixed seed gives the same 500 keys and byte strings on every run, so a failure can be
    // repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 500; ++round) {
        const ScrambleKey key{quint16(random.bounded(65536)), quint16(random.bounded(65536)),
                              quint16(random.bounded(65536))};
        // Lengths run from 0 to 63, and the bytes cover the full range including zero.
        QByteArray bytes(random.bounded(64), '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        const QByteArray scrambled = ScramblePassword(bytes, key);
        // Scrambling keeps the length: one output byte for each input byte.
        ASSERT_EQ(scrambled.size(), bytes.size());
        ASSERT_EQ(UnscramblePassword(scrambled, key), bytes) << bytes.toHex().toStdString();
        ASSERT_EQ(Base64Decode(Base64Encode(scrambled)), scrambled);
    }
}

TEST(PasswordScrambler, Base64DecodingReadsWholeGroupsOnly)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // Decoding works in groups of four characters, and trailing characters short of a group yield
    // nothing. "+" and "/" are the values 62 and 63, and padding trims the last group to one or
    // two bytes.
    const Case
        cases[] =
            {
                {"", ""},
                {"QQ==", "A"},
                {"QUI=", "AB"},
                {"QUJD", "ABC"},
                {"QUJDRA==", "ABCD"},
                {"QUJDRA", "ABC"}, // an incomplete last group is ignored
                {"QUJDx", "ABC"},
                {"QUJ", ""},
                {"+/+/", hex("fbffbf")},
                {"!!!!", hex("000000")}, // outside the alphabet: zero bits
            };
    for (const Case &c : cases)
        EXPECT_EQ(Base64Decode(c.text).toHex(), c.bytes.toHex()) << c.text.toStdString();
}

TEST(UploadSettingsKeys, ScrambleKeyTextIsThreeNumbersUpTo65535)
{
    struct Case {
        QString text;
        bool ok;
        ScrambleKey key;
    };
    // Spaces around each number are allowed. A value above 65535, a sign, letters, the wrong count
    // or empty text set ok to false.
    const Case cases[] = {
        {"28417,40503,13849", true, DefaultScrambleKey},
        {" 1 , 2 ,3 ", true, {1, 2, 3}},
        {"0,0,65535", true, {0, 0, 65535}},
        {"0,0,65536", false, {}},
        {"1,2", false, {}},
        {"1,2,3,4", false, {}},
        {"1,-2,3", false, {}},
        {"a,b,c", false, {}},
        {"", false, {}},
    };
    for (const Case &c : cases) {
        // ok starts true, so the false cases show that the parser clears it.
        bool ok = true;
        const ScrambleKey key = UploadSettings::ParseScrambleKey(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(key, c.key) << c.text.toStdString();
        }
    }
    // Formatting writes the three numbers back comma-separated, without spaces.
    EXPECT_EQ(UploadSettings::ScrambleKeyText(DefaultScrambleKey), QStringLiteral("28417,40503,13849"));
}

using UploadSettingsTest = ProfileStoreTest;

TEST_F(UploadSettingsTest, TheSettingsFileChoosesKeyAndSwitches)
{
    // With nothing written to the settings file the defaults hold: the default key, no
    // compression, and the completion message shown.
    EXPECT_EQ(UploadSettings::ProfileScrambleKey(), DefaultScrambleKey);
    EXPECT_FALSE(UploadSettings::CompressOnUpload());
    EXPECT_TRUE(UploadSettings::ShowCompleteMessage());

    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "ScrambleKey", "1,2,3");
    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "CompressOnUpload", "1");
    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "ShowCompleteMessage", "0");
    EXPECT_EQ(UploadSettings::ProfileScrambleKey(), (ScrambleKey{1, 2, 3}));
    EXPECT_TRUE(UploadSettings::CompressOnUpload());
    EXPECT_FALSE(UploadSettings::ShowCompleteMessage());

    // Only 1 switches on; a malformed key falls back to the default.
    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "ScrambleKey", "1,2");
    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "CompressOnUpload", "2");
    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "ShowCompleteMessage", "2");
    EXPECT_EQ(UploadSettings::ProfileScrambleKey(), DefaultScrambleKey);
    EXPECT_FALSE(UploadSettings::CompressOnUpload());
    // A value other than 0 or 1 does not bring back this switch's default of true.
    EXPECT_FALSE(UploadSettings::ShowCompleteMessage());
}
