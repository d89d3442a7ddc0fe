#include "workspace/visual/BrowserReading.h"

#include "common/HtmlTokenizer.h"

bool TakesTextToItsEndTag(QByteArrayView name)
{
    for (const char *element : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"})
        if (name == element)
            return true;
    return false;
}

qsizetype FindEndTag(const QByteArray &lowerText, QByteArrayView name, qsizetype from)
{
    const QByteArray endTag = "</" + name.toByteArray();
    for (qsizetype at = lowerText.indexOf(endTag, from); at >= 0; at = lowerText.indexOf(endTag, at + 1)) {
        const qsizetype after = at + endTag.size();
        if (after >= lowerText.size())
            return at;
        const char c = lowerText[after];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '/' || c == '>')
            return at;
    }
    return -1;
}

bool IsRefresh(const HtmlToken &token)
{
    return token.isStartTag("meta")
           && HtmlTokenizer::equalsIgnoreCase(token.attributeValue("http-equiv").trimmed(), "refresh");
}
