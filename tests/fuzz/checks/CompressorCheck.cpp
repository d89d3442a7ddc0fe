// The compressor: whatever passes are chosen, the output is never longer than the input, and every
// server block (<?...?>, <%...%>, one left open running to the end) comes out byte for byte, in order.
#include "FuzzChecks.h"

#include "publishing/compressor/HtmlCompressor.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace FuzzChecks {

namespace {

// Takes the earlier of "<?" and "<%", then searches for its own close; an unclosed block runs to
// the end. Example: in "a<?b%>c?>d" the block is "<?b%>c?>", because "%>" does not close a "<?"
// block.
QList<QByteArrayView> serverBlocks(QByteArrayView text)
{
    QList<QByteArrayView> blocks;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype php = text.indexOf("<?", at);
        const qsizetype asp = text.indexOf("<%", at);
        if (php < 0 && asp < 0)
            break;
        // The two openers differ in their second byte, so php and asp can never be equal here; the
        // earlier found one wins.
        const bool isPhp = asp < 0 || (php >= 0 && php < asp);
        const qsizetype open = isPhp ? php : asp;
        // Searching from open + 2 keeps an opener from closing itself: in "<?>" no "?>" starts at
        // or after index 2, so the block runs to the end.
        const qsizetype close = text.indexOf(isPhp ? "?>" : "%>", open + 2);
        const qsizetype end = close < 0 ? text.size() : close + 2;
        blocks.append(text.sliced(open, end - open));
        // Resuming after the close means blocks never overlap.
        at = end;
    }
    return blocks;
}

} // namespace

QString CompressorViolation(QByteArrayView input)
{
    if (input.isEmpty())
        return {};
    // The first byte chooses the passes.
    const auto passes = static_cast<unsigned char>(input.front());
    // Each bit of the first byte switches one pass, so every one of the 256 combinations can be
    // reached; for example, 0x09 turns on SimpleTags and Spaces.
    HtmlCompressor compressor;
    compressor.SimpleTags = passes & 0x01;
    compressor.Center = passes & 0x02;
    compressor.InvCommas = passes & 0x04;
    compressor.Spaces = passes & 0x08;
    compressor.Returns = passes & 0x10;
    compressor.AllReturns = passes & 0x20;
    compressor.Webbots = passes & 0x40;
    compressor.BlockquoteToUl = passes & 0x80;
    const QByteArrayView page = input.sliced(1);
    const QByteArray output = compressor.CompressText(page.toByteArray());

    // Measured against the page without its option byte.
    if (output.size() > page.size())
        return QStringLiteral("the output is longer than the input");
    // Each search starts after the previous match, so the blocks must appear in the output in
    // their source order and must not overlap.
    qsizetype from = 0;
    for (const QByteArrayView block : serverBlocks(page)) {
        const qsizetype found = QByteArrayView(output).indexOf(block, from);
        // The message is clipped to 200 bytes, with CR and LF escaped so that it stays on one
        // line.
        if (found < 0)
            return QStringLiteral("a server block changed: ")
                   + QString::fromLatin1(block.first(std::min<qsizetype>(block.size(), 200)))
                         .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                         .replace(QLatin1Char('\n'), QLatin1String("\\n"));
        from = found + block.size();
    }
    return {};
}

} // namespace FuzzChecks
