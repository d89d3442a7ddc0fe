/*
 * Turns a QuickStartOptions into HTML text. BuildPageHtml writes the new page itself, and
 * BuildQuickStartPreview writes a shorter sample page for the preview view. Both share the helpers
 * here for meta tags, link styles and body colour attributes, and both end lines with CRLF. Quotes
 * in the meta text and redirect fields are written as entities.
 */
#include "shell/newdocument/QuickStartPage.h"

#include "common/HtmlUtils.h"
#include "platform/StartupGlobals.h"

using HTMLUtils::AdjustHTMLColor;
using HTMLUtils::ColorToHTMLColor;

namespace {

const QByteArray lineEnd = "\r\n";

QByteArray hoverLine(const QColor &color)
{
    // The hover rule uses the active-link colour and drops the underline.
    return "       a:hover {text-decoration: none; color:" + ColorToHTMLColor(color) + "}" + lineEnd;
}

QByteArray linkStyles(const QuickStartOptions &o, bool withHover)
{
    // There are three cases. Without underlines a style block always appears, with the hover rule
    // added when asked. With underlines kept, a block appears only for hover. Otherwise nothing is
    // written.
    if (o.dontUnderline) {
        QByteArray block = "  <style type=\"text/css\">" + lineEnd + "  <!--" + lineEnd
                           + "       A:link {text-decoration: none;}" + lineEnd
                           + "       A:visited {text-decoration: none;}" + lineEnd;
        // The preview passes withHover as false and writes its own hover rule in the link colour.
        if (withHover && o.hover)
            block += hoverLine(o.active);
        return block + "  -->" + lineEnd + "  </style>" + lineEnd;
    }
    if (withHover && o.hover)
        return "  <style> " + lineEnd + "  <!--" + lineEnd + hoverLine(o.active) + "  -->" + lineEnd + "  </style>"
               + lineEnd;
    return {};
}

QByteArray scrollbarStyles(const QuickStartOptions &o)
{
    // Nothing is written unless custom scrollbars are on.
    if (!o.customScrollbars)
        return {};
    const QByteArray bar = ColorToHTMLColor(o.scrollbar);
    QList<std::pair<const char *, QByteArray>> lines;
    switch (o.scrollbarType) {
    case ScrollbarType::Basic: lines = {{"base", bar}}; break;
    // Flat uses the bar colour for every part except arrow, highlight and shadow; highlight and
    // shadow take the border colour.
    case ScrollbarType::Flat: {
        const QByteArray border = ColorToHTMLColor(o.border);
        lines = {{"arrow", ColorToHTMLColor(o.arrow)},
                 {"3dlight", bar},
                 {"highlight", border},
                 {"face", bar},
                 {"shadow", border},
                 {"darkshadow", bar},
                 {"track", bar}};
        break;
    }
    // Shadow derives its light and dark parts from the bar and border colours through
    // AdjustHTMLColor with +51 and -51, while face and track keep the bar colour.
    case ScrollbarType::Shadow:
        lines = {{"arrow", ColorToHTMLColor(o.arrow)},
                 {"3dlight", AdjustHTMLColor(o.scrollbar, 51)},
                 {"highlight", AdjustHTMLColor(o.border, 51)},
                 {"face", bar},
                 {"shadow", AdjustHTMLColor(o.border, -51)},
                 {"darkshadow", AdjustHTMLColor(o.scrollbar, -51)},
                 {"track", bar}};
        break;
    }
    QByteArray block = "  <style>" + lineEnd + "  body{" + lineEnd;
    // Each pair becomes one line inside the body rule, such as scrollbar-base-color for Basic.
    for (const auto &[name, color] : lines)
        block += QByteArray("  scrollbar-") + name + "-color: " + color + ";" + lineEnd;
    return block + "  }" + lineEnd + "  </style>" + lineEnd;
}

QByteArray colorAttributes(const QuickStartOptions &o)
{
    return "bgcolor=\"" + ColorToHTMLColor(o.background) + "\" text=\"" + ColorToHTMLColor(o.text) + "\" link=\""
           + ColorToHTMLColor(o.link) + "\" vlink=\"" + ColorToHTMLColor(o.visited) + "\" alink=\""
           + ColorToHTMLColor(o.active) + "\"";
}

QByteArray metaLines(const QuickStartOptions &o)
{
    return "  <meta name=\"description\" content=\"" + EscapeAttributeQuotes(o.metaDescription) + "\">" + lineEnd
           + "  <meta name=\"keywords\" content=\"" + EscapeAttributeQuotes(o.metaKeywords) + "\">" + lineEnd;
}

} // namespace

QByteArray EscapeAttributeQuotes(const QByteArray &text)
{
    QByteArray escaped = text;
    // Replacing single quotes first does no harm, since neither entity contains a quote; for
    // example a"b becomes a&quot;b.
    return escaped.replace("'", "&#039;").replace("\"", "&quot;");
}

QByteArray QuotedAttribute(const QByteArray &name, const QByteArray &value)
{
    // The quoting is chosen to keep the value as typed: a"b becomes background='a"b'. Only a value
    // holding both kinds of quote has its double quotes written as &quot;.
    if (!value.contains('"'))
        return name + "=\"" + value + "\"";
    if (!value.contains('\''))
        return name + "='" + value + "'";
    return name + "=\"" + QByteArray(value).replace("\"", "&quot;") + "\"";
}

QByteArray BuildPageHtml(const QuickStartOptions &o, const QDateTime &now)
{
    QByteArray page = HTMLUtils::GetDocumentHeader(o.xhtml, now);
    // Vertical bars are dropped from the title.
    page += "<head>" + lineEnd + "  <title>" + QByteArray(o.title).replace("|", "") + "</title>" + lineEnd;
    page += "  <meta name=\"generator\" content=\"" + ProductTitle.toUtf8() + " -  " + MakerWebAddress.toUtf8() + "\">"
            + lineEnd;
    if (o.redirect) {
        // The address goes in as typed; only a double quote, which would end the attribute early,
        // is written as an entity.
        page += "  <meta http-equiv=\"refresh\" content=\"" + EscapeAttributeQuotes(o.redirectSeconds)
                + "; url=" + QByteArray(o.redirectUrl).replace("\"", "&quot;") + "\">" + lineEnd;
    }
    page += metaLines(o);
    page += linkStyles(o, true);
    page += scrollbarStyles(o);
    page += "</head>" + lineEnd + "<body " + colorAttributes(o);
    // A name that is blank after trimming adds no background attribute.
    if (!o.image.trimmed().isEmpty())
        page += " " + QuotedAttribute("background", o.image);
    page += ">" + lineEnd;
    // Design mode gets an empty div in the body; code mode gets only a blank line.
    page += o.designMode ? "<div></div>" + lineEnd : lineEnd;
    return page + "</body>" + lineEnd + "</html>" + lineEnd + lineEnd;
}

QByteArray SampleLinkLine(const QColor &color, const QByteArray &text, bool underline)
{
    // The colour is given twice: simple viewers ignore the style and the body's link colours.
    const QByteArray html = ColorToHTMLColor(color);
    return "<p><a href=\"#\" style=\"color:" + html + "; text-decoration:" + (underline ? "underline" : "none")
           + "\"><font color=\"" + html + "\">" + text + "</font></a></p>" + lineEnd;
}

QByteArray BuildQuickStartPreview(const QuickStartOptions &o, const QByteArray &imageName)
{
    QByteArray page = "<html><head><title>" + QByteArray(o.title).replace("|", "") + "</title>" + lineEnd;
    page += metaLines(o);
    page += linkStyles(o, false);
    if (o.hover)
        page += "  <style>" + lineEnd + "  a:hover {color:" + ColorToHTMLColor(o.link) + "}" + lineEnd + "  </style>"
                + lineEnd;
    // The background attribute is always written here, naming the in-memory image even when no
    // picture is set.
    page += "</head>" + lineEnd + "<body " + colorAttributes(o) + " " + QuotedAttribute("background", imageName) + ">"
            + lineEnd;
    page += "<p>Page Text will look like this!</p>" + lineEnd;
    // The three sample links are underlined unless the no-underline option is on.
    page += SampleLinkLine(o.link, "Links will look like this!", !o.dontUnderline);
    page += SampleLinkLine(o.visited, "Visited Links will look like this!", !o.dontUnderline);
    page += SampleLinkLine(o.active, "Active Links will look like this!", !o.dontUnderline);
    return page + "</body></html>" + lineEnd;
}
