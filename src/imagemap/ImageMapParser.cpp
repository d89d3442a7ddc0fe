/*
 * Reads image-map HTML in one pass over its tags. It records img elements with a usemap, map
 * elements and the area elements inside them in page order, then moves names that have no partner
 * on the other side to BadImages or BadMaps. Look-ups by name prefer an exact spelling and fall
 * back to a caseless match, and both keep the first occurrence. LoadAreas turns the areas of one
 * map into shapes in an AreaMap and collects the areas it cannot use, which UnknownShapesText then
 * words for the user. Coordinates are read as decimal numbers, clamped and rounded to integers.
 */
#include "imagemap/ImageMapParser.h"

#include "common/HtmlEntities.h"
#include "common/HtmlTextElements.h"
#include "common/HtmlTokenizer.h"
#include "common/XRFiles.h"
#include "imagemap/AreaMap.h"
#include "platform/PromptService.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QByteArray Attribute(const HtmlToken &tag, QByteArrayView name)
{
    return HtmlEntities::decodeAttribute(tag.attributeValue(name));
}

// The names in lower case, for look-ups that ignore case.
QSet<QByteArray> CaselessNames(const QByteArrayList &names)
{
    QSet<QByteArray> set;
    for (const QByteArray &name : names)
        set.insert(HtmlTokenizer::toLower(name));
    return set;
}

// Moves every name of `from` that is not among `keep` (without regard to case) to `bad`, walking
// from the last entry.
void MoveUnmatched(QByteArrayList &from, QByteArrayList &bad, const QSet<QByteArray> &keep)
{
    // Names go to bad last first: from {A, B, C} with keep {b} gives bad {C, A} and leaves from
    // {B}.
    const auto unmatched = [&keep](const QByteArray &name) { return !keep.contains(HtmlTokenizer::toLower(name)); };
    for (qsizetype i = from.size() - 1; i >= 0; --i)
        if (unmatched(from[i]))
            bad << from[i];
    from.removeIf(unmatched);
}

} // namespace

// ---- TAreawrightParser ----

bool TAreawrightParser::ParseMapHTML(const QString &FileName)
{
    // A missing file returns false with no message and without clearing earlier results. A file
    // that exists but cannot be read clears them and reports the error.
    if (!QFileInfo::exists(FileName))
        return false;
    QByteArray html;
    QString error;
    if (!XRFiles::ReadFileText(FileName, html, &error)) {
        Clear();
        ShowPrompt({error, ApplicationTitle(), PromptIcon::Error, PromptButton::Ok});
        return false;
    }
    ParseMapText(html);
    return true;
}

void TAreawrightParser::Clear()
{
    m_areas.clear();
    m_images.clear();
    m_maps.clear();
    m_mapsByName = {};
    m_imagesByName = {};
    m_firstArea.clear();
    ImageMaps.clear();
    MapNames.clear();
    BadImages.clear();
    BadMaps.clear();
}

void TAreawrightParser::ParseMapText(QByteArrayView html)
{
    Clear();
    // Images and maps share one counter, so img, map, img numbers them 1, 2, 3. Areas outside any
    // map get index 0.
    int mapCounter = 0;
    QByteArray currentMap;
    int currentMapIndex = 0; // 0 outside every map
    HtmlTokenizer tokenizer(html);
    HtmlToken tag;
    // A map written in a textarea, an iframe or the like is text to browsers, not a map.
    HtmlTextElements textElements(HtmlTextElements::Kind::NotMarkup);
    while (tokenizer.next(tag)) {
        // Every tag inside such an element is skipped, a closing map tag included.
        if (textElements.IsText(tag))
            continue;
        if (tag.isEndTag("map")) {
            // Areas that follow before the next map tag belong to no map.
            currentMap.clear();
            currentMapIndex = 0;
        }
        // A tag cut off by the end of the page is no tag.
        if (tag.kind != HtmlTokenKind::StartTag || !tag.complete)
            continue;
        if (tag.hasName("img")) {
            // Every '#' is removed, not only a leading one. An img with no usemap is ignored and
            // takes no number.
            const QByteArray useMap = Attribute(tag, "usemap").replace('#', QByteArray());
            if (useMap.isEmpty())
                continue;
            ++mapCounter;
            // Registered before the append, so the stored position is the index of the new entry.
            m_imagesByName.Add(useMap, m_images.size());
            m_images.append({mapCounter, useMap, Attribute(tag, "src"), Attribute(tag, "border")});
            ImageMaps << useMap;
        } else if (tag.hasName("map")) {
            currentMap = Attribute(tag, "name");
            MapNames << currentMap;
            currentMapIndex = ++mapCounter;
            m_mapsByName.Add(currentMap, m_maps.size());
            m_maps.append({currentMap, currentMapIndex});
        } else if (tag.hasName("area")) {
            TMapArea area;
            area.MapIndex = currentMapIndex;
            area.OwnerMap = currentMap;
            area.Name = Attribute(tag, "name");
            area.Href = Attribute(tag, "href");
            area.Alt = Attribute(tag, "alt");
            area.Target = Attribute(tag, "target");
            area.Shape = Attribute(tag, "shape");
            area.ShapeCode = ImageMapParser::ShapeCodeOf(area.Shape);
            area.Coords = Attribute(tag, "coords");
            area.OnMouseOver = Attribute(tag, "onmouseover");
            // Each map tag takes a fresh index, so a map's areas are consecutive, and the first
            // position plus a walk while the index matches finds them all. Index 0 collects areas
            // from anywhere outside maps.
            if (!m_firstArea.contains(currentMapIndex))
                m_firstArea.insert(currentMapIndex, m_areas.size());
            m_areas.append(std::move(area));
        }
    }
    SortOutBadMaps();
}

void TAreawrightParser::SortOutBadMaps()
{
    // Matching ignores case, so usemap "Nav" pairs with map "nav".
    MoveUnmatched(ImageMaps, BadImages, CaselessNames(MapNames));
    MoveUnmatched(MapNames, BadMaps, CaselessNames(ImageMaps));
}

// A name written the same way wins over one that differs only in case, which the sort also kept.
std::optional<TMapImageInfo> TAreawrightParser::GetMapImageInfo(const QByteArray &MapName) const
{
    // An unknown name gives index 0, and so no info.
    std::optional<TMapImageInfo> info = MapInfo(FirstMapIndex(MapName));
    if (!info)
        return info;
    if (const TImg *image = ImageUsing(MapName)) {
        info->Src = image->Src;
        // "2px" gives 2, and a text without digits gives 0.
        info->Border = ImageMapParser::TextToInt(image->Border);
    }
    return info;
}

std::optional<TMapImageInfo> TAreawrightParser::MapInfo(int mapIndex) const
{
    std::optional<TMapImageInfo> info;
    // A negative first position gives no info at all.
    const qsizetype first = mapIndex == 0 ? -1 : FirstAreaOf(mapIndex);
    if (first < 0)
        return info;
    info.emplace();
    info->MapIndex = mapIndex;
    // Only the first default area of the map sets the default link.
    for (qsizetype i = first; i < m_areas.size() && m_areas[i].MapIndex == mapIndex; ++i)
        if (m_areas[i].ShapeCode == scDefault) {
            info->DefaultURL = m_areas[i].Href;
            break;
        }
    return info;
}

int TAreawrightParser::FirstMapIndex(const QByteArray &MapName) const
{
    const qsizetype position = m_mapsByName.Find(MapName);
    return position < 0 ? 0 : m_maps[position].MapIndex;
}

const TImg *TAreawrightParser::ImageUsing(const QByteArray &MapName) const
{
    const qsizetype position = m_imagesByName.Find(MapName);
    return position < 0 ? nullptr : &m_images[position];
}

void TAreawrightParser::FirstByName::Add(const QByteArray &name, qsizetype position)
{
    if (!exact.contains(name))
        exact.insert(name, position);
    const QByteArray lower = HtmlTokenizer::toLower(name);
    if (!caseless.contains(lower))
        caseless.insert(lower, position);
}

qsizetype TAreawrightParser::FirstByName::Find(const QByteArray &name) const
{
    // With maps "Nav" then "nav", "nav" finds the second by exact spelling and "NAV" finds the
    // first, the earliest caseless match.
    if (const auto found = exact.constFind(name); found != exact.cend())
        return *found;
    return caseless.value(HtmlTokenizer::toLower(name), -1);
}

// ---- reading areas ----

namespace ImageMapParser {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsCoordinateSeparator(char c)
{
    return IsBlank(c) || c == '\f' || c == ',' || c == ';';
}

qsizetype SkipDigits(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The length of the decimal number at the start of text, as browsers take one from an attribute:
// a sign, digits or a fraction, then an exponent only when digits follow its "e"; 0 when none.
qsizetype NumberLength(QByteArrayView text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const qsizetype intEnd = SkipDigits(text, at);
    const bool hasFraction = intEnd + 1 < text.size() && text[intEnd] == '.' && IsDigit(text[intEnd + 1]);
    if (intEnd == at && !hasFraction)
        return 0;
    at = hasFraction ? SkipDigits(text, intEnd + 1) : intEnd;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        qsizetype exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        const qsizetype exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent)
            at = exponentEnd;
    }
    // "12.5e3px" gives 6, "5." gives 1, ".5" gives 2, "3e" gives 1 and "-" gives 0.
    return at;
}

std::optional<int> Coordinate(QByteArrayView value)
{
    const qsizetype length = NumberLength(value);
    if (length == 0)
        return std::nullopt;
    bool ok = false;
    const double number = value.first(length).toByteArray().toDouble(&ok);
    // A number too large for a double, such as "1e999", yields 0.
    if (!ok || !std::isfinite(number))
        return 0; // one beyond any double
    // Clamped to plus or minus CoordinateLimit, then rounded half away from zero: "2.5" gives 3
    // and "-2.5" gives -3.
    return int(std::lround(std::clamp(number, double(-CoordinateLimit), double(CoordinateLimit))));
}

} // namespace

// Skips leading blanks and form feeds, reads an optional sign and the digits, and stops at the
// first other character. " -12px" gives -12, "abc" gives 0, and "99999999999" saturates at the int
// maximum.
int TextToInt(QByteArrayView text)
{
    qsizetype at = 0;
    while (at < text.size() && (IsBlank(text[at]) || text[at] == '\f'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    qint64 value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min<qint64>(value * 10 + (text[at] - '0'), std::numeric_limits<int>::max());
    return int(negative ? -value : value);
}

std::optional<QList<int>> CoordinateValues(QByteArrayView coords)
{
    QList<int> values;
    bool anyNumber = false;
    qsizetype at = 0;
    for (;;) {
        while (at < coords.size() && IsCoordinateSeparator(coords[at]))
            ++at;
        // Runs of separators count as one, so "10,,20" gives {10, 20}, and an empty text gives an
        // empty list. A token with no leading number counts as 0, so "a,5" gives {0, 5}, unless no
        // token has one: "a,b" gives no list.
        if (at >= coords.size())
            return anyNumber || values.isEmpty() ? std::optional(values) : std::nullopt;
        const qsizetype start = at;
        while (at < coords.size() && !IsCoordinateSeparator(coords[at]))
            ++at;
        const std::optional<int> value = Coordinate(coords.sliced(start, at - start));
        anyNumber = anyNumber || value.has_value();
        values << value.value_or(0);
    }
}

quint8 ShapeCodeOf(QByteArrayView shape)
{
    const QByteArray name = HtmlTokenizer::toLower(shape.trimmed());
    // The shape is trimmed and lower-cased first, and a missing or empty shape counts as a
    // rectangle.
    if (name.isEmpty() || name == "rect" || name == "rectangle")
        return scRect;
    if (name == "circle" || name == "circ")
        return scCircle;
    if (name == "poly" || name == "polygon")
        return scPoly;
    if (name == "default")
        return scDefault;
    return scUnknown;
}

std::optional<TAreaGeometry> AreaShape(const TMapArea &area)
{
    const std::optional<QList<int>> read = CoordinateValues(area.Coords);
    if (!read)
        return std::nullopt;
    const QList<int> &values = *read;
    TAreaGeometry shape;
    switch (area.ShapeCode) {
    case scRect:
        // Values past the fourth are ignored, and the corners are kept in the order given.
        if (values.size() < 4)
            return std::nullopt;
        shape.Shape = asRectangle;
        shape.Box = {values[0], values[1], values[2], values[3]};
        return shape;
    case scCircle: {
        // A radius of 0 is allowed. "50,40,10" gives the box (40, 30, 60, 50).
        if (values.size() < 3 || values[2] < 0)
            return std::nullopt;
        const int x = values[0], y = values[1], r = values[2];
        shape.Shape = asCircle;
        shape.Box = {x - r, y - r, x + r, y + r};
        return shape;
    }
    case scPoly:
        // At least three points are needed. With an odd count the last value is dropped, so seven
        // values make three points.
        if (values.size() < 6)
            return std::nullopt;
        shape.Shape = asPolygon;
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            shape.Points << QPoint(values[i], values[i + 1]);
        return shape;
    default: return std::nullopt;
    }
}

TSkippedAreas LoadAreas(const TAreawrightParser &parser, int MapIndex, AreaMap &map)
{
    TSkippedAreas skipped;
    // Without area lists nothing is loaded and the report is empty. Otherwise the map's existing
    // areas are replaced.
    if (!map.HasAreaLists())
        return skipped;
    map.StartEmptyLists();
    const QList<TMapArea> &areas = parser.Areas();
    const qsizetype first = parser.FirstAreaOf(MapIndex);
    // A negative first position ends the walk at once. Otherwise it runs while the map index
    // matches.
    for (qsizetype i = first; i >= 0 && i < areas.size() && areas[i].MapIndex == MapIndex; ++i) {
        const TMapArea &area = areas[i];
        // Places count from 1 within the map, so the report can name "area 3". A blank shape is
        // reported as "rect", matching how it is read.
        const TSkippedArea left{int(i - first + 1), area.Shape.trimmed().isEmpty() ? QByteArray("rect") : area.Shape,
                                area.Href, area.Alt};
        const TAreaTexts texts{area.Name, area.Href, ExtractStatusText(area.OnMouseOver), area.Alt, area.Target};
        // Here a later default area overwrites an earlier one.
        if (area.ShapeCode == scDefault) {
            map.DefaultURL = area.Href;
            map.DefaultTarget = area.Target;
        } else if (area.ShapeCode == scUnknown) {
            skipped.UnknownShapes << left;
        } else if (const std::optional<TAreaGeometry> shape = AreaShape(area)) {
            map.AddArea(*shape, texts);
        } else {
            skipped.WithoutShape << left;
        }
    }
    return skipped;
}

namespace {

constexpr int NamedSkippedAreas = 5;  // the report names this many areas and counts the rest
constexpr int SkippedTextLength = 40; // a longer shape, link or alternative text is cut

QString ShortText(const QByteArray &text)
{
    const QString whole = QString::fromUtf8(text.simplified());
    // Runs of whitespace are collapsed. A longer text keeps 37 characters plus "...", 40 in all.
    return whole.size() <= SkippedTextLength ? whole : whole.left(SkippedTextLength - 3) + QStringLiteral("...");
}

// 'area 3 "poly" (b.html)', 'area 4 "circle" (alt: Shop)' or 'area 5 "rect"'.
QString SkippedAreaName(const TSkippedArea &area)
{
    QString name = QStringLiteral("area %1 \"%2\"").arg(QString::number(area.Place), ShortText(area.Shape));
    // The link is named in preference to the alternative text.
    if (!area.Href.trimmed().isEmpty())
        name += QStringLiteral(" (%1)").arg(ShortText(area.Href));
    else if (!area.Alt.trimmed().isEmpty())
        name += QStringLiteral(" (alt: %1)").arg(ShortText(area.Alt));
    return name;
}

// "Skipped an area <why>: area 2 ..." or "Skipped 3 areas <why>: area 2 ..., area 5 ...", the
// first few named and the rest counted.
QString SkippedText(const QList<TSkippedArea> &areas, const QString &why)
{
    if (areas.isEmpty())
        return {};
    QStringList names;
    for (qsizetype i = 0; i < areas.size() && i < NamedSkippedAreas; ++i)
        names << SkippedAreaName(areas[i]);
    // Seven areas give five names and "and 2 more".
    if (areas.size() > NamedSkippedAreas)
        names << QStringLiteral("and %1 more").arg(areas.size() - NamedSkippedAreas);
    const QString count = areas.size() == 1 ? QStringLiteral("Skipped an area")
                                            : QStringLiteral("Skipped %1 areas").arg(areas.size());
    return count + QLatin1Char(' ') + why + QStringLiteral(": ") + names.join(QStringLiteral(", "));
}

} // namespace

QString UnknownShapesText(const TSkippedAreas &skipped)
{
    QStringList parts;
    if (const QString unknown = SkippedText(skipped.UnknownShapes, QStringLiteral("of unknown shape"));
        !unknown.isEmpty())
        parts << unknown;
    if (const QString degenerate = SkippedText(skipped.WithoutShape, QStringLiteral("whose coordinates make no shape"));
        !degenerate.isEmpty())
        parts << degenerate;
    // Empty when nothing was skipped. Two reports are joined by ". " with no final period.
    return parts.join(QStringLiteral(". "));
}

} // namespace ImageMapParser
