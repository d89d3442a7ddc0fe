#include "common/HtmlEntities.h"

#include <QString>

namespace HtmlEntities {

namespace {

struct NamedReference {
    QByteArrayView name; // between "&" and ";"
    char character;
};

constexpr NamedReference namedReferences[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

void appendUtf8(QByteArray &out, char32_t codePoint)
{
    const char32_t units[] = {codePoint};
    out += QString::fromUcs4(units, 1).toUtf8();
}

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(c | 0x20);
    if (hex && lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

bool isValidCodePoint(quint64 value)
{
    return value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// Decodes the reference at text[at] == '&' into out; returns the length consumed, 0 when none.
qsizetype decodeOne(QByteArrayView text, qsizetype at, QByteArray &out)
{
    const qsizetype n = text.size();
    qsizetype p = at + 1;
    if (p < n && text[p] == '#') {
        ++p;
        const bool hex = p < n && (text[p] == 'x' || text[p] == 'X');
        if (hex)
            ++p;
        const qsizetype digitsStart = p;
        quint64 value = 0;
        while (p < n) {
            const int digit = digitValue(text[p], hex);
            if (digit < 0)
                break;
            if (value <= 0x10FFFF)
                value = value * (hex ? 16 : 10) + quint64(digit);
            ++p;
        }
        if (p == digitsStart || !isValidCodePoint(value))
            return 0;
        if (p < n && text[p] == ';')
            ++p;
        if (value < 0x80)
            out += char(value);
        else
            appendUtf8(out, char32_t(value));
        return p - at;
    }
    for (const NamedReference &reference : namedReferences) {
        const qsizetype end = p + reference.name.size();
        if (end < n && text[end] == ';' && text.sliced(p, reference.name.size()) == reference.name) {
            out += reference.character;
            return end + 1 - at;
        }
    }
    return 0;
}

} // namespace

QByteArray decode(QByteArrayView text)
{
    qsizetype amp = text.indexOf('&');
    if (amp < 0)
        return text.toByteArray();
    QByteArray out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (amp >= 0) {
        out += text.sliced(copied, amp - copied);
        const qsizetype used = decodeOne(text, amp, out);
        if (used == 0) {
            out += '&';
            copied = amp + 1;
        } else {
            copied = amp + used;
        }
        amp = text.indexOf('&', copied);
    }
    out += text.sliced(copied);
    return out;
}

} // namespace HtmlEntities
