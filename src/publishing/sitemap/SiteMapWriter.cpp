/*
 * Produces the site map as HTML bytes. The SiteMapMarkup functions escape item texts and addresses
 * and wrap a finished list in a page. TSiteMapWriter walks the tree in tree order to build that
 * list: folder nodes open a "<ul>" heading, other nodes become "<dt>" links. Nesting is kept by
 * counting open lists against each node's level. With pacing on, each node first reports Progress,
 * then lets the event loop run and sleeps.
 */
#include "publishing/sitemap/SiteMapWriter.h"

#include "publishing/sitemap/SiteMapColors.h"
#include "publishing/sitemap/SiteMapProfile.h"

#include <QCoreApplication>
#include <QThread>

#include <cctype>

namespace SiteMapMarkup {

const QByteArray StyleBlock = "  <style type=\"text/css\">\r\n"
                              "  <!--\r\n"
                              "    .mapsection {font-family: Tahoma;font-size: 12px;}\r\n"
                              "    .mapitem {font-family: Tahoma;font-size: 10px;}\r\n"
                              "  -->\r\n"
                              "  </style>\r\n";
const QByteArray InsertStartMarker = "<!-- sitemap -->";
const QByteArray InsertEndMarker = "<!-- sitemap end -->";

namespace {

const QByteArray lineBreak = "\r\n";
const QByteArray folderPicture = "<img src=\"smfolder.gif\">&nbsp;";
const QByteArray pagePicture = "<img src=\"smfile.gif\">&nbsp;";
const QByteArray picturePicture = "<img src=\"smimg.gif\">&nbsp;";

QByteArray colorAttribute(const char *name, qint32 color)
{
    return QByteArray(name) + "=\"" + SiteMapColors::ColorToHTMLHex(color).toLatin1() + '"';
}

} // namespace

// Works on code points, so a character beyond the BMP becomes one reference: "é" gives "&#233;",
// U+1F600 gives "&#128512;"; the reserve is only a first guess.
QByteArray EscapeText(const QString &text)
{
    QByteArray escaped;
    escaped.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            if (c < 0x80)
                escaped += char(c);
            else
                escaped += "&#" + QByteArray::number(c) + ';';
        }
    }
    return escaped;
}

// Works on UTF-8 bytes, one "%XX" per encoded byte; a blank gives "%20".
QByteArray EscapeUrl(const QString &url)
{
    // Addresses arrive percent-encoded per path segment (the crawl does that, where it still knows a
    // "#" or "?" in a file name from one that starts a fragment or query), so "%" and the delimiters
    // stay as they are. What can never stand in an address is encoded: blanks, controls, characters
    // beyond ASCII (as UTF-8). Quotes and angle brackets are escaped for the attribute.
    static const QByteArray kept = "-._~!#$%&'()*+,/:;=?@[]";
    static const char hexDigits[] = "0123456789ABCDEF";
    QByteArray written;
    for (const char c : url.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || kept.contains(c))
            written += c == '&' ? QByteArray("&amp;") : QByteArray(1, c);
        else if (c == '"')
            written += "&quot;";
        else if (c == '<')
            written += "&lt;";
        else if (c == '>')
            written += "&gt;";
        else
            written.append('%').append(hexDigits[byte >> 4]).append(hexDigits[byte & 0x0F]);
    }
    return written;
}

QByteArray BodyTag(const TMapProfile &profile)
{
    return "<body " + colorAttribute("bgcolor", profile.clrBackground()) + colorAttribute("text", profile.clrText())
           + colorAttribute("link", profile.clrLink()) + colorAttribute("vlink", profile.clrVisited())
           + colorAttribute("alink", profile.clrActive()) + '>' + lineBreak;
}

QByteArray BuildSiteMapPage(const TMapProfile &profile, const QByteArray &list)
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><html>" + lineBreak + "<head>" + lineBreak
           + "  <title>Site Map</title>" + lineBreak + StyleBlock + "</head>" + lineBreak + BodyTag(profile) + list
           + lineBreak + "</body>" + lineBreak + "</html>";
}

} // namespace SiteMapMarkup

TSiteMapWriter::TSiteMapWriter(QObject *parent) : QObject(parent)
{
}

// Fewer than 50 nodes give 16 ms, 51 to 199 give 6 ms, any other count 1 ms.
int TSiteMapWriter::PauseAfterNode(int nodeCount)
{
    if (nodeCount < 50)
        return 1 + 15;
    if (nodeCount > 50 && nodeCount < 200)
        return 1 + 5;
    return 1;
}

QByteArray TSiteMapWriter::BuildSiteMapHTML(const TSiteMapTree &tree, const TMapProfile &profile, bool withStyle)
{
    using namespace SiteMapMarkup;
    // Each line is appended after a CR LF, so the list begins with a line break, after the style
    // block when there is one.
    QByteArray text = withStyle ? StyleBlock : QByteArray();
    int openLists = 0;
    const auto append = [&text](int indent, const QByteArray &line) {
        text += lineBreak;
        text += QByteArray(indent, ' ');
        text += line;
    };
    // Closes nested lists until level remain open, each "</ul>" indented as its "<ul>" was.
    const auto closeDownTo = [&](int level) {
        for (; openLists > level; --openLists)
            append(2 * (openLists - 1), "</ul>");
    };

    const std::vector<TSiteMapNode *> nodes = tree.NodesInTreeOrder();
    const int pause = PauseAfterNode(int(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const TSiteMapNode &node = *nodes[i];
        const TDataRec &data = node.Data;
        emit Progress(int(i), QStringLiteral("Generating: ") + data.Text, QStringLiteral("File: ") + data.Path);
        if (m_paced) {
            // Lets the window repaint and take input while the list is built on this thread.
            QCoreApplication::processEvents();
            QThread::msleep(ulong(pause));
        }
        const int level = node.Level();
        // Trace: folder F at level 0 opens a list (openLists 1), its page at level 1 keeps it,
        // subfolder G at level 1 opens another (openLists 2); a following top-level node closes
        // both, at indent 2 then 0.
        closeDownTo(level);
        if (node.ImageIndex == smiFolder) {
            const bool picture = profile.AddImages() && !profile.NoFolderImages();
            append(2 * level, "<ul>" + (picture ? folderPicture : QByteArray()) + "<b class=\"mapsection\">"
                                  + EscapeText(data.Text) + "</b>");
            // Set, not incremented: this folder's list is now the innermost open one.
            openLists = level + 1;
        } else {
            QByteArray picture;
            if (profile.AddImages())
                picture = node.ImageIndex == smiPicture ? picturePicture : pagePicture;
            append(2 * level, "<dt>&nbsp;&nbsp;" + picture + "<a href=\"" + EscapeUrl(data.URL)
                                  + "\" class=\"mapitem\">" + EscapeText(data.Text) + "</a></dt>");
        }
    }
    closeDownTo(0);
    return text;
}
