/*
 * Escapes the text one character at a time into a new string, so the input is never changed. For
 * example, the text a"b</c is written a\"b<\/c.
 */
#include "common/ScriptStrings.h"

namespace ScriptStrings {

QString Literal(const QString &text)
{
    QString literal;
    // Room for the text plus one eighth more for escapes. Only the starting capacity, not a limit.
    literal.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': literal += QLatin1String("\\\\"); break;
        case '\'': literal += QLatin1String("\\'"); break;
        case '"': literal += QLatin1String("\\\""); break;
        case '\r': literal += QLatin1String("\\r"); break;
        case '\n': literal += QLatin1String("\\n"); break;
        case 0x2028: literal += QLatin1String("\\u2028"); break;
        case 0x2029: literal += QLatin1String("\\u2029"); break;
        case '<': {
            // At the last character i + 1 equals the size, so the view is empty and no backslash
            // is added.
            const QStringView after = QStringView(text).sliced(i + 1);
            literal += c;
            if (after.startsWith(QLatin1Char('/')) || after.startsWith(QLatin1String("!--")))
                literal += QLatin1Char('\\');
            break;
        }
        default: literal += c;
        }
    }
    return literal;
}

} // namespace ScriptStrings
