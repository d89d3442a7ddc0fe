#pragma once
// The client-side image-map markup of a set of areas: the img tag, the map element with one line
// per area and the default area, optionally inside a whole page. Every line ends in CR LF. Texts go
// into double-quoted attribute values escaped so that the reader gives them back as they are:
// nothing is dropped, and no text can end its value, its tag or its line.
#include "imagemap/AreawrightTypes.h"

#include <QByteArrayView>
#include <QList>

namespace ImageMapWriter {

// What the HTML pane shows while a map has no areas to write.
inline constexpr char NoAreasText[] = "No Areas have been created yet.";

struct MapMarkupOptions {
    QByteArray Title;    // written only with FullPage
    QByteArray ImageSrc; // the img tag's src
    QByteArray MapName;
    QByteArray DefaultURL; // empty: no default area
    QByteArray DefaultTarget;
    qint32 Border = 0;     // written in decimal; a negative border as 0
    bool FullPage = false; // html, head and body around the map
};

// The text as a double-quoted attribute value (HtmlEntities::encodeAttribute).
QByteArray AttributeValue(QByteArrayView text);

// `  <area ... >` for one area, without the line end: the name (when set), the shape and its
// coordinates (a circle as centre and radius), href and alt (always), the status-bar handlers (when
// there is a status text, as a script string) and the target (when set).
QByteArray AreaLine(const TAreaRec &area);

// The comment-framed img and map elements for the areas in list order, with the default area last
// when there is a default link; with FullPage, inside a page titled Title.
QByteArray MapMarkup(const QList<TAreaRec> &areas, const MapMarkupOptions &options);

} // namespace ImageMapWriter
