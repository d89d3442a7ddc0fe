#pragma once
// Writes the item tree as the site map's HTML list, and the complete page around it.
//
// Item texts come from pages on the web or on disk, so they are written as text, never as markup:
// "&", "<", ">", '"' and every character beyond ASCII become character references. Addresses come
// percent-encoded per path segment; what still cannot stand in an address (a blank, a character
// beyond ASCII) is percent-encoded, and the address is escaped for the attribute.
#include "publishing/sitemap/SiteMapTree.h"

#include <QByteArray>
#include <QObject>

class TMapProfile;

namespace SiteMapMarkup {

// Six lines, each ending in CR LF.
extern const QByteArray StyleBlock;
extern const QByteArray InsertStartMarker; // "<!-- sitemap -->"
extern const QByteArray InsertEndMarker;   // "<!-- sitemap end -->"

QByteArray EscapeText(const QString &text);
QByteArray EscapeUrl(const QString &url);
// "<body bgcolor=..." with the profile's five colours, ending in ">" CR LF.
QByteArray BodyTag(const TMapProfile &profile);
// The list inside a complete page with the style block in its head.
QByteArray BuildSiteMapPage(const TMapProfile &profile, const QByteArray &list);

} // namespace SiteMapMarkup

class TSiteMapWriter : public QObject
{
    Q_OBJECT

public:
    explicit TSiteMapWriter(QObject *parent = nullptr);

    // Paced: after each node the window's events run and the writer pauses (PauseAfterNode), so the
    // progress display moves visibly. Off, the list is built in one go.
    bool Paced() const { return m_paced; }
    void SetPaced(bool paced) { m_paced = paced; }
    // Milliseconds of the pause after each node of a tree of nodeCount nodes.
    static int PauseAfterNode(int nodeCount);

    // The list: folders as "<ul>" headings, pages and pictures as items, each line after CR LF and
    // indented two blanks a level; withStyle puts the style block in front.
    QByteArray BuildSiteMapHTML(const TSiteMapTree &tree, const TMapProfile &profile, bool withStyle);

signals:
    // Before each node: its index in tree order, "Generating: " + text and "File: " + path.
    void Progress(int index, const QString &generating, const QString &file);

private:
    bool m_paced = true;
};
