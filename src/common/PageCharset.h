#pragma once
// The character encoding of a page's bytes, for the one place where text leaves bytes: the visual
// editor. A page is read and written back in the charset it declares; a page that declares none is
// UTF-8 when its bytes are valid UTF-8, else windows-1252. ISO-8859-1 and US-ASCII are read as
// windows-1252, as browsers do. Decoding and encoding are exact inverses for every byte sequence
// valid in the charset; windows-1252 keeps even its five unassigned bytes.
#include <QByteArray>
#include <QString>

#include <memory>

class PageCharset
{
public:
    enum class Kind { Utf8, Windows1252, Other };

    PageCharset() = default;
    // The charset the page declares (meta charset, meta http-equiv Content-Type, or the encoding
    // of an XML declaration), when this system knows it; else chosen by the bytes as above.
    static PageCharset ForPage(const QByteArray &bytes);
    // The declared name, lower case; empty when the page declares none.
    static QByteArray DeclaredName(const QByteArray &bytes);
    // Page with every charset declaration naming the charset that Model declares, spelled as
    // Model spells it; Page as it is when Model declares none. For a page that went through a
    // program which renamed its charset while the characters came back in the page's own.
    static QByteArray DeclaringAs(const QByteArray &page, const QByteArray &model);
    // The charset a declared name (lower case) stands for; false when this system does not know it
    // or cannot read a page's markup in it.
    static bool Named(const QByteArray &declaredName, PageCharset *charset);
    static PageCharset Windows1252();

    Kind kind() const { return m_kind; }
    // "utf-8", "windows-1252" or the declared name.
    QByteArray name() const { return m_name; }

    // A UTF-8 byte-order mark at the start is not part of the text.
    QString decode(QByteArrayView bytes) const;
    // Characters the charset cannot hold become numeric character references (&#8364;); a byte
    // kept by decodeKeeping (U+DC80 to U+DCFF) becomes that byte again.
    QByteArray encode(QStringView text) const;

    // The one conversion of a document's bytes to text and back that every command, dialog and
    // the clipboard go through. Unlike decode it keeps everything: a byte-order mark is a
    // character like any other, and each byte the charset cannot read (a byte of an invalid
    // sequence) becomes U+DC00 + the byte, as ByteKeepingText does, which encode turns back into
    // that byte. So encode(decodeKeeping(b)) == b for any bytes b.
    QString decodeKeeping(QByteArrayView bytes) const;

    // The same conversion for the program's text: the UTF-8 bytes that commands and dialogs pass
    // around, in which a byte the page's charset cannot read stands as itself (ByteKeepingText).
    // Nothing is decided by how the bytes look: page bytes are always page bytes, program text is
    // always program text, and toPageBytes(toProgramText(b)) == b.
    QByteArray toProgramText(QByteArrayView pageBytes) const;
    QByteArray toPageBytes(QByteArrayView programText) const;

private:
    // decodeKeeping for a part that does not read as a whole: a character at a time.
    QString decodeKeepingPieces(QByteArrayView bytes) const;

    Kind m_kind = Kind::Utf8;
    QByteArray m_name = "utf-8";
};

// True when the bytes are valid UTF-8.
bool IsValidUtf8(QByteArrayView bytes);
