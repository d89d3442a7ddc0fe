/*
 * Builds the client-side image-map markup as bytes. MapMarkup writes the optional page head, the
 * img tag, the map element with one AreaLine per area, the optional default area and the closing
 * tags, and every line ends in LineEnd (CR LF). AreaLine leaves the shape and coords to
 * ShapeAndCoords, and every text passes through AttributeValue before it goes between double
 * quotes.
 */
#include "imagemap/ImageMapWriter.h"

#include "common/HtmlEntities.h"
#include "common/HtmlUtils.h"
#include "imagemap/AreaGeometry.h"
#include "imagemap/StatusScript.h"

#include <QByteArrayList>

namespace ImageMapWriter {

namespace {

constexpr char LineEnd[] = "\r\n";

QByteArray Number(qint64 value)
{
    return QByteArray::number(value);
}

// Continues a shape value that the caller has already opened: it closes that quote, then writes
// the whole coords attribute. For asNone it gives only the closing quote, so the area gets
// shape="" and no coords.
QByteArray ShapeAndCoords(const TAreaRec &area)
{
    const TAreaBox &b = area.Box;
    switch (area.Shape) {
    case asRectangle:
        return "rect\" coords=\"" + Number(b.X1) + ',' + Number(b.Y1) + ',' + Number(b.X2) + ',' + Number(b.Y2) + '"';
    case asCircle: {
        const QPoint centre = AreaGeometry::BoxCentre(b);
        // A circle is its box centre and half the box width, using integer division: X1=10, X2=31
        // gives a radius of 21/2 = 10.
        return "circle\" coords=\"" + Number(centre.x()) + ',' + Number(centre.y()) + ',' + Number((b.X2 - b.X1) / 2)
               + '"';
    }
    case asPolygon: {
        QByteArrayList values;
        values.reserve(area.Points.size() * 2);
        // Each point adds x and then y, so the points (1,2) and (3,4) give "1,2,3,4".
        for (const QPoint &p : area.Points)
            values << Number(p.x()) << Number(p.y());
        return "poly\" coords=\"" + values.join(',') + '"';
    }
    case asNone: break;
    }
    return "\"";
}

QByteArray PageHead(const QByteArray &title)
{
    return QByteArray("<html>") + LineEnd + "<head>" + LineEnd + "  <title>" + title + "</title>" + LineEnd
           + "  <meta name=\"generator\" content=\"Velvor Area Wright\">" + LineEnd + "</head>" + LineEnd + "<body>"
           + LineEnd + LineEnd + "<!-- Created by Velvor Area Wright (" + HTMLUtils::VelvorWebAddress + ") -->"
           + LineEnd + LineEnd;
}

} // namespace

QByteArray AttributeValue(QByteArrayView text)
{
    return HtmlEntities::encodeAttribute(text);
}

QByteArray AreaLine(const TAreaRec &area)
{
    QByteArray line = "  <area";
    if (!area.Name.isEmpty())
        line += " name=\"" + AttributeValue(area.Name) + '"';
    // The opening quote of shape written here is closed inside ShapeAndCoords.
    line += " shape=\"" + ShapeAndCoords(area);
    // Href and alt are written even when they are empty, as href="" and alt="".
    line += " href=\"" + AttributeValue(area.Href) + "\"  alt=\"" + AttributeValue(area.Alt) + '"';
    if (!area.StatusText.isEmpty())
        line += " OnMouseOver=\"" + AttributeValue(StatusScript::Assignment(area.StatusText))
                + "\" OnMouseOut=\"window.status=''; return true\"";
    if (!area.Target.isEmpty())
        line += " target=\"" + AttributeValue(area.Target) + '"';
    return line + '>';
}

QByteArray MapMarkup(const QList<TAreaRec> &areas, const MapMarkupOptions &options)
{
    // Encoded once and used in both USEMAP and the map name, so the two match exactly.
    const QByteArray mapName = AttributeValue(options.MapName);
    QByteArray markup;
    if (options.FullPage)
        markup += PageHead(options.Title);
    markup += QByteArray("<!-- Beginning of Client Side Image Map -->") + LineEnd;
    markup += "<img src=\"" + AttributeValue(options.ImageSrc) + "\" USEMAP=\"#" + mapName
              + "\" BORDER=" + Number(qMax(0, options.Border)) + '>' + LineEnd;
    markup += "<map name=\"" + mapName + "\">" + LineEnd;
    for (const TAreaRec &area : areas)
        markup += AreaLine(area) + LineEnd;
    // The default area is written only when there is a link, and its target is then always
    // present, possibly as "".
    if (!options.DefaultURL.isEmpty())
        markup += "  <area shape=\"default\" href=\"" + AttributeValue(options.DefaultURL) + "\" target=\""
                  + AttributeValue(options.DefaultTarget) + "\">" + LineEnd;
    markup += QByteArray("</map>") + LineEnd;
    markup += QByteArray("<!-- End of Client Side Image Map -->") + LineEnd;
    if (options.FullPage)
        markup += QByteArray("</body>") + LineEnd + "</html>" + LineEnd;
    return markup;
}

} // namespace ImageMapWriter
