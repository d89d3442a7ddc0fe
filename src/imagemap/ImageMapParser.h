#pragma once
// Reads the client-side image maps of a page: the MAP, AREA and IMG start tags in document order,
// which maps a picture uses, which maps and pictures are unusable, and, for one map, its picture
// and its areas. Attribute values are read as the page means them (HtmlEntities::decodeAttribute:
// &quot; is a quote, server blocks stay as written), which is what the writer's escaping gives back.
#include "imagemap/AreawrightTypes.h"
#include "imagemap/StatusScript.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class AreaMap;

// TMapArea::ShapeCode values.
enum TMapShapeCode : quint8 { scUnknown = 0, scDefault = 1, scRect = 2, scCircle = 3, scPoly = 4 };

// One AREA start tag.
struct TMapArea {
    int MapIndex = 0;    // the map counter at the MAP tag the area stands in; 0 outside every map
    QByteArray OwnerMap; // name of the map it stands in; empty outside every map
    QByteArray Name;
    QByteArray Href;
    QByteArray Alt;
    QByteArray Target;
    quint8 ShapeCode = scUnknown;
    QByteArray Shape; // the shape value as written, for telling which shape was not understood
    QByteArray Coords;
    QByteArray OnMouseOver;
};

// One IMG start tag with a map reference.
struct TImg {
    int MapIndex = 0;  // the map counter after this tag raised it
    QByteArray UseMap; // the usemap value without any "#"
    QByteArray Src;
    QByteArray Border; // as written
};

// One MAP start tag.
struct TMapTag {
    QByteArray Name;
    int MapIndex = 0; // the map counter after this tag raised it
};

// What GetMapImageInfo finds for a map name.
struct TMapImageInfo {
    QByteArray Src;
    int Border = 0;
    QByteArray DefaultURL;
    int MapIndex = 0;
};

class TAreawrightParser
{
public:
    // Reads the file. A missing file changes nothing and gives false. A file that cannot be read
    // leaves empty results, is reported to the user and gives false.
    bool ParseMapHTML(const QString &FileName);
    // Reads the page's bytes, replacing every earlier result.
    void ParseMapText(QByteArrayView html);

    // Moves the names of pictures without a map to BadImages and of maps without a picture to
    // BadMaps, each in reverse document order. Names match without regard to ASCII case.
    void SortOutBadMaps();

    // The picture of the first IMG using MapName (its src and its border, read as TextToInt reads it)
    // and the first map of that name, as browsers use it: its map index, and the link of its first
    // default area as DefaultURL. Nothing when that map has no AREA. A name written exactly so is
    // preferred; failing that, names match without regard to ASCII case, as SortOutBadMaps matches
    // them, so a map the sort keeps is always found.
    std::optional<TMapImageInfo> GetMapImageInfo(const QByteArray &MapName) const;

    const QList<TMapArea> &Areas() const { return m_areas; }
    // The position in Areas() of the first AREA of the map with that index (the areas of one map
    // follow each other); -1 when the map has none.
    qsizetype FirstAreaOf(int mapIndex) const { return m_firstArea.value(mapIndex, -1); }
    const QList<TImg> &Images() const { return m_images; }
    const QList<TMapTag> &Maps() const { return m_maps; }

    QByteArrayList ImageMaps; // names used by pictures that have a map of that name (duplicates kept)
    QByteArrayList MapNames;  // names of maps some picture uses
    QByteArrayList BadImages; // names used by pictures for which no map exists
    QByteArrayList BadMaps;   // names of maps no picture uses

private:
    void Clear();
    // The map index and default link of the map with that index; nothing without an AREA in it.
    std::optional<TMapImageInfo> MapInfo(int mapIndex) const;
    // The map index of the first MAP of that name, written so or else differing only in case; 0
    // when there is none.
    int FirstMapIndex(const QByteArray &MapName) const;
    // The first IMG using that map, preferring the name written exactly so.
    const TImg *ImageUsing(const QByteArray &MapName) const;

    QList<TMapArea> m_areas;
    QList<TImg> m_images;
    QList<TMapTag> m_maps;
    // Looked up by name once for each map a page uses, so found without walking the lists: a page
    // of many maps would take time in the square of their number.
    struct FirstByName {
        QHash<QByteArray, qsizetype> exact;
        QHash<QByteArray, qsizetype> caseless; // by the name in lower case
        void Add(const QByteArray &name, qsizetype position);
        // The position of the first entry of that name, written so or else differing only in
        // case; -1 for none.
        qsizetype Find(const QByteArray &name) const;
    };
    FirstByName m_mapsByName;          // positions in m_maps
    FirstByName m_imagesByName;        // positions in m_images
    QHash<int, qsizetype> m_firstArea; // by map index: position in m_areas
};

namespace ImageMapParser {

// Coordinates read from a page are held within this many pixels of the origin, so that no
// shape built from them overflows or gets a hit-test region of absurd size.
inline constexpr int CoordinateLimit = 32767;

// The number a border text stands for, as browsers read it: blanks before it are allowed, then an
// optional sign and the decimal digits that follow ("3px" and "2 " are 3 and 2); no digits give 0.
// Values beyond an int are held at its limits.
int TextToInt(QByteArrayView text);

// The numbers of a coords value: blanks, commas and semicolons separate values (a run of them
// counts once); each value is a decimal number, with fraction and exponent, rounded to whole
// pixels and held within CoordinateLimit; text after a number ends it ("10px" is 10) and a value
// that starts with no number is 0, as browsers read it. Values none of which holds a number
// ("x,y,z,w") are no coordinates at all: none, rather than an empty shape at the origin.
std::optional<QList<int>> CoordinateValues(QByteArrayView coords);

// The shape code of a shape value, ignoring case: rect or rectangle, circle or circ, poly or
// polygon, default; no value is a rectangle, anything else unknown.
quint8 ShapeCodeOf(QByteArrayView shape);

using StatusScript::ExtractStatusText;

// The shape an AREA record describes; nothing for the default area, an unknown shape, or one its
// coordinates do not make, which browsers ignore too: a rectangle of fewer than four values, a
// circle of fewer than three or with a negative radius, a polygon of fewer than three points.
// Circles become their bounding box; a last unpaired polygon value is dropped.
std::optional<TAreaGeometry> AreaShape(const TMapArea &area);

// An area LoadAreas left out: its place among the map's AREA records (1 for the first), its shape
// value ("rect" when it has none) and its link and alternative text, by which the user finds it.
struct TSkippedArea {
    int Place = 0;
    QByteArray Shape;
    QByteArray Href;
    QByteArray Alt;
    bool operator==(const TSkippedArea &) const = default;
};

// The areas LoadAreas left out, in document order: those whose shape is unknown, and those whose
// coordinates make no shape.
struct TSkippedAreas {
    QList<TSkippedArea> UnknownShapes;
    QList<TSkippedArea> WithoutShape;
    bool isEmpty() const { return UnknownShapes.isEmpty() && WithoutShape.isEmpty(); }
};

// Replaces the areas of the map by the AREA records of the map with that index (the first run of
// records carrying it) and takes the default link and target from its default area. Nothing
// happens while the map has no area lists. Gives the areas left out.
TSkippedAreas LoadAreas(const TAreawrightParser &parser, int MapIndex, AreaMap &map);

// The status-bar report of areas left out, each named by its place and its link (or alternative
// text); empty when there are none.
QString UnknownShapesText(const TSkippedAreas &skipped);

} // namespace ImageMapParser
