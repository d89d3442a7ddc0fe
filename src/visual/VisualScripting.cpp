#include "visual/VisualScripting.h"

QString VisualScripting::ScriptString(const QString &text)
{
    // Written by hand: a page of a megabyte goes through here on every switch.
    static constexpr char hex[] = "0123456789abcdef";
    QString literal;
    literal.reserve(text.size() + text.size() / 16 + 2);
    literal += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            literal += QLatin1Char('\\');
            literal += c;
        } else if (u == '\n') {
            literal += QLatin1String("\\n");
        } else if (u < 0x20 || u == 0x2028 || u == 0x2029 || c.isSurrogate()) {
            // Controls and line separators cannot stand in a literal; escaped surrogates keep a
            // lone one from making the script text invalid.
            literal += QLatin1String("\\u");
            for (int shift = 12; shift >= 0; shift -= 4)
                literal += QLatin1Char(hex[(u >> shift) & 0xF]);
        } else {
            literal += c;
        }
    }
    literal += QLatin1Char('"');
    return literal;
}
