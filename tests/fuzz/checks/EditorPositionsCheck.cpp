// The editor's position conversions, measured against counting the bytes one by one: a byte offset
// gives the position with every line break counted as two (program) and as one (memo) character,
// an offset inside a CR LF pair counts as the start of the pair, and each position converts back
// to its offset. The same holds after an edit, for the cache kept from before it. Converting line
// breaks gives texts of exactly the counted lengths.
#include "FuzzChecks.h"

#include "documents/editor/EditorPositions.h"

#include <array>
#include <vector>

namespace FuzzChecks {

namespace {

// The line source of the editor, whose text changes under the conversions.
class ChangingLines : public LineSource
{
public:
    explicit ChangingLines(const QByteArray &text) : m_lines(text) {}
    void change(const QByteArray &text) { m_lines = ByteLineSource(text); }
    qsizetype lineCount() const override { return m_lines.lineCount(); }
    qsizetype lineStart(qsizetype line) const override { return m_lines.lineStart(line); }
    qsizetype lineContentEnd(qsizetype line) const override { return m_lines.lineContentEnd(line); }
    qsizetype lineFromPosition(qsizetype position) const override { return m_lines.lineFromPosition(position); }
    qsizetype length() const override { return m_lines.length(); }

private:
    ByteLineSource m_lines;
};

struct Counted {
    std::vector<qsizetype> program; // before each offset, line breaks as two
    std::vector<qsizetype> memo;    // before each offset, line breaks as one
    std::vector<qsizetype> settled; // the offset moved out of a CR LF pair
};

Counted count(const QByteArray &text)
{
    const qsizetype size = text.size();
    Counted counted;
    counted.program.assign(size_t(size) + 1, 0);
    counted.memo.assign(size_t(size) + 1, 0);
    counted.settled.resize(size_t(size) + 1);
    for (qsizetype i = 0; i <= size; ++i)
        counted.settled[size_t(i)] = i;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        const bool pair = c == '\r' && i + 1 < size && text[i + 1] == '\n';
        const bool lineBreak = c == '\r' || c == '\n';
        if (pair) {
            counted.program[size_t(i) + 1] = counted.program[size_t(i)];
            counted.memo[size_t(i) + 1] = counted.memo[size_t(i)];
            counted.settled[size_t(i) + 1] = i;
            counted.program[size_t(i) + 2] = counted.program[size_t(i)] + 2;
            counted.memo[size_t(i) + 2] = counted.memo[size_t(i)] + 1;
            ++i;
            continue;
        }
        counted.program[size_t(i) + 1] = counted.program[size_t(i)] + (lineBreak ? 2 : 1);
        counted.memo[size_t(i) + 1] = counted.memo[size_t(i)] + 1;
    }
    return counted;
}

QString conversionViolation(const EditorPositions &positions, const QByteArray &text, const char *when)
{
    const Counted counted = count(text);
    const qsizetype size = text.size();
    const auto wrong = [when](const char *what, qsizetype at) {
        return QStringLiteral("%1 at %2 %3").arg(QLatin1String(what)).arg(at).arg(QLatin1String(when));
    };
    for (qsizetype raw = 0; raw <= size; ++raw) {
        const qsizetype settled = counted.settled[size_t(raw)];
        const qsizetype program = positions.programFromRaw(raw);
        const qsizetype memo = positions.memoFromRaw(raw);
        if (program != counted.program[size_t(settled)] + 1)
            return wrong("a program position differs from the count", raw);
        if (memo != counted.memo[size_t(settled)])
            return wrong("a memo position differs from the count", raw);
        if (positions.rawFromProgram(program) != settled)
            return wrong("a program position does not convert back", raw);
        if (positions.rawFromMemo(memo) != settled)
            return wrong("a memo position does not convert back", raw);
    }
    const qsizetype end = positions.programFromRaw(size);
    if (positions.programFromRaw(-1) != 1 || positions.programFromRaw(size + 3) != end)
        return wrong("an offset outside the text is not held at its edge", size);
    qsizetype previous = 0;
    for (qsizetype program = 0; program <= end + 2; ++program) {
        const qsizetype raw = positions.rawFromProgram(program);
        if (raw < previous || raw > size)
            return wrong("program positions convert out of order", program);
        previous = raw;
    }
    previous = 0;
    for (qsizetype memo = -1; memo <= counted.memo.back() + 2; ++memo) {
        const qsizetype raw = positions.rawFromMemo(memo);
        if (raw < previous || raw > size)
            return wrong("memo positions convert out of order", memo);
        previous = raw;
    }
    return {};
}

QString lineEndViolation(const QByteArray &text)
{
    const Counted counted = count(text);
    const qsizetype breaks = counted.program.back() - counted.memo.back();
    const QByteArray crlf = ConvertLineEnds(text, LineEndStyle::CrLf);
    const QByteArray lf = ConvertLineEnds(text, LineEndStyle::Lf);
    const QByteArray cr = ConvertLineEnds(text, LineEndStyle::Cr);
    if (crlf.size() != counted.program.back() || lf.size() != counted.memo.back() || cr.size() != lf.size())
        return QStringLiteral("converted line breaks change the length");
    if (CountLineFeeds(lf) != breaks || CountLineFeeds(crlf) != breaks || cr.contains('\n'))
        return QStringLiteral("converted line breaks are not all of the style");
    if (ConvertLineEnds(crlf, LineEndStyle::Lf) != lf || ConvertLineEnds(lf, LineEndStyle::CrLf) != crlf)
        return QStringLiteral("converting line breaks twice does not give the same text");
    return {};
}

} // namespace

QString EditorPositionsViolation(QByteArrayView input)
{
    if (input.size() < 3)
        return {};
    // The first three bytes describe an edit: where, how many bytes go, and what comes in.
    static const std::array<QByteArray, 8> insertions{"", "\r", "\n", "\r\n", "x", "\r\r\n", "\n\r", "ab\rc"};
    const QByteArray before = input.sliced(3).toByteArray();
    const qsizetype at = (static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8)
                         % (before.size() + 1);
    const qsizetype removed = std::min<qsizetype>(static_cast<unsigned char>(input[2]) % 8, before.size() - at);
    const QByteArray &inserted = insertions[(static_cast<unsigned char>(input[2]) >> 3) % insertions.size()];
    QByteArray after = before;
    after.replace(at, removed, inserted);

    ChangingLines lines(before);
    EditorPositions positions(lines);
    if (QString wrong = conversionViolation(positions, before, "before the edit"); !wrong.isEmpty())
        return wrong;
    lines.change(after);
    positions.textChangedAt(at);
    if (QString wrong = conversionViolation(positions, after, "after the edit"); !wrong.isEmpty())
        return wrong;
    return lineEndViolation(after);
}

} // namespace FuzzChecks
