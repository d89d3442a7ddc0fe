/*
 * Implements the reversible byte scramble and the Base64 reading and writing that turn a profile
 * password into its stored text and back. EncodeProfilePassword and DecodeProfilePassword chain
 * these steps with a UTF-8 conversion at each end.
 */
#include "publishing/profiles/PasswordScrambler.h"

namespace {

enum class Direction { Scramble, Unscramble };

QByteArray walk(const QByteArray &text, const ScrambleKey &key, Direction direction)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    quint16 reg = key.start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto in = static_cast<quint8>(text[i]);
        // Example: with a start of 0x1234, the first byte is XORed with 0x12.
        const auto result = static_cast<quint8>(in ^ (reg >> 8));
        out[i] = static_cast<char>(result);
        // The register advances on the scrambled byte in both directions. That byte is the output
        // when scrambling and the input when unscrambling, so both walks see the same register
        // sequence and XOR the same bytes, which is why one undoes the other.
        const quint8 carried = direction == Direction::Scramble ? result : in;
        // Unsigned all through: the product of a large register and multiplier exceeds an int.
        reg = static_cast<quint16>((quint32(reg) + carried) * quint32(key.multiplier) + key.addend);
    }
    return out;
}

// The 6-bit value of a Base64 character; 0 for anything outside the alphabet.
int sextet(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    // '=' also lands here, so padding adds zero bits, which the byte count in Base64Decode then
    // drops.
    return 0;
}

} // namespace

QByteArray ScramblePassword(const QByteArray &text, const ScrambleKey &key)
{
    return walk(text, key, Direction::Scramble);
}

QByteArray UnscramblePassword(const QByteArray &text, const ScrambleKey &key)
{
    return walk(text, key, Direction::Unscramble);
}

QString Base64Encode(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Base64Decode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    // Example: "TQ==" gives the 24-bit group of 'T' and 'Q' followed by zeros, and the "==" ending
    // keeps one byte, 'M'.
    for (qsizetype at = 0; at + 4 <= text.size(); at += 4) {
        const quint32 group = (quint32(sextet(text[at])) << 18) | (quint32(sextet(text[at + 1])) << 12)
                              | (quint32(sextet(text[at + 2])) << 6) | quint32(sextet(text[at + 3]));
        int bytes = 3;
        if (text[at + 3] == u'=')
            bytes = text[at + 2] == u'=' ? 1 : 2;
        out += static_cast<char>(group >> 16);
        if (bytes > 1)
            out += static_cast<char>((group >> 8) & 0xff);
        if (bytes > 2)
            out += static_cast<char>(group & 0xff);
    }
    return out;
}

QString EncodeProfilePassword(const QString &password, const ScrambleKey &key)
{
    return Base64Encode(ScramblePassword(password.toUtf8(), key));
}

QString DecodeProfilePassword(const QString &stored, const ScrambleKey &key)
{
    return QString::fromUtf8(UnscramblePassword(Base64Decode(stored), key));
}
