#pragma once
// How the server profiles keep a password: its bytes (UTF-8) scrambled with a 16-bit key register,
// then written as Base64 text.
//
// Scrambling: the register starts at Key.start; each output byte is the input byte XOR the high
// byte of the register; then the register becomes (register + C) * Key.multiplier + Key.addend,
// modulo 65536, where C is the scrambled byte (the output when scrambling, the input when
// unscrambling). So the two walks undo each other and keep the length.
//
// This keeps a password out of plain sight in the store; it is no encryption. The store file itself
// is readable by its owner only.
#include <QByteArray>
#include <QString>

struct ScrambleKey {
    quint16 start = 0;
    quint16 multiplier = 0;
    quint16 addend = 0;
    bool operator==(const ScrambleKey &) const = default;
};

// The key every profile store uses unless the settings name another (UploadSettings.h).
inline constexpr ScrambleKey DefaultScrambleKey{28417, 40503, 13849};

QByteArray ScramblePassword(const QByteArray &text, const ScrambleKey &key);
QByteArray UnscramblePassword(const QByteArray &text, const ScrambleKey &key);

// Standard Base64 (RFC 4648) with "=" padding.
QString Base64Encode(const QByteArray &bytes);
// Reads groups of four characters from the start: a group ending in "=" gives two bytes, one
// ending in "==" gives one, any other three; characters after the last whole group are ignored,
// and a character outside the alphabet counts as zero bits.
QByteArray Base64Decode(const QString &text);

// The stored form of a password and back.
QString EncodeProfilePassword(const QString &password, const ScrambleKey &key);
QString DecodeProfilePassword(const QString &stored, const ScrambleKey &key);
