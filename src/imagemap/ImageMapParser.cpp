#include "imagemap/ImageMapParser.h"

#include "common/HtmlTokenizer.h"
#include "common/IniDocument.h"
#include "common/XRFiles.h"
#include "common/XRStrings.h"
#include "imagemap/AreaMap.h"
#include "platform/PromptService.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

QByteArray Attribute(const HtmlToken &tag, QByteArrayView name)
{
    return tag.attributeValue(name).toByteArray();
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return HtmlTokenizer::equalsIgnoreCase(a, b);
}

bool NameMatches(const QByteArray &name, const QByteArray &wanted, bool exact)
{
    return exact ? name == wanted : SameName(name, wanted);
}

// The names in lower case, for look-ups that ignore case.
QSet<QByteArray> CaselessNames(const QByteArrayList &names)
{
    QSet<QByteArray> set;
    for (const QByteArray &name : names)
        set.insert(HtmlTokenizer::toLower(name));
    return set;
}

quint8 ShapeCodeOf(QByteArrayView shape)
{
    if (SameName(shape, "RECT")) return scRect;
    if (SameName(shape, "CIRCLE")) return scCircle;
    if (SameName(shape, "POLY")) return scPoly;
    if (SameName(shape, "DEFAULT")) return scDefault;
    return scUnknown;
}

// Moves every name of `from` that is not among `keep` (without regard to case) to `bad`, walking
// from the last entry.
void MoveUnmatched(QByteArrayList &from, QByteArrayList &bad, const QSet<QByteArray> &keep)
{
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
    ImageMaps.clear();
    MapNames.clear();
    BadImages.clear();
    BadMaps.clear();
}

void TAreawrightParser::ParseMapText(QByteArrayView html)
{
    Clear();
    int mapCounter = 0;
    QByteArray currentMap;
    HtmlTokenizer tokenizer(html);
    HtmlToken tag;
    while (tokenizer.next(tag)) {
        // A tag cut off by the end of the page is no tag.
        if (tag.kind != HtmlTokenKind::StartTag || !tag.complete)
            continue;
        if (tag.hasName("img")) {
            const QByteArray useMap = Attribute(tag, "usemap").replace('#', QByteArray());
            if (useMap.isEmpty())
                continue;
            ++mapCounter;
            m_images.append({mapCounter, useMap, Attribute(tag, "src"), Attribute(tag, "border")});
            ImageMaps << useMap;
        } else if (tag.hasName("map")) {
            currentMap = Attribute(tag, "name");
            MapNames << currentMap;
            ++mapCounter;
        } else if (tag.hasName("area")) {
            TMapArea area;
            area.MapIndex = mapCounter;
            area.OwnerMap = currentMap;
            area.Name = Attribute(tag, "name");
            area.Href = Attribute(tag, "href");
            area.Alt = Attribute(tag, "alt");
            area.Target = Attribute(tag, "target");
            area.ShapeCode = ShapeCodeOf(tag.attributeValue("shape"));
            area.Coords = Attribute(tag, "coords");
            area.OnMouseOver = Attribute(tag, "onmouseover");
            m_areas.append(std::move(area));
        }
    }
    SortOutBadMaps();
}

void TAreawrightParser::SortOutBadMaps()
{
    MoveUnmatched(ImageMaps, BadImages, CaselessNames(MapNames));
    MoveUnmatched(MapNames, BadMaps, CaselessNames(ImageMaps));
}

// A name written the same way wins over one that differs only in case, which the sort also kept.
std::optional<TMapImageInfo> TAreawrightParser::GetMapImageInfo(const QByteArray &MapName) const
{
    for (const bool exact : {true, false}) {
        if (std::optional<TMapImageInfo> info = MapInfo(MapName, exact)) {
            if (const TImg *image = ImageUsing(MapName)) {
                info->Src = image->Src;
                info->Border = ImageMapParser::TextToInt(image->Border);
            }
            return info;
        }
    }
    return std::nullopt;
}

std::optional<TMapImageInfo> TAreawrightParser::MapInfo(const QByteArray &MapName, bool exact) const
{
    std::optional<TMapImageInfo> info;
    for (const TMapArea &area : m_areas) {
        if (!NameMatches(area.OwnerMap, MapName, exact))
            continue;
        if (!info)
            info.emplace();
        info->MapIndex = area.MapIndex;
        if (area.ShapeCode == scDefault) {
            info->DefaultURL = area.Href;
            break;
        }
    }
    return info;
}

const TImg *TAreawrightParser::ImageUsing(const QByteArray &MapName) const
{
    for (const bool exact : {true, false})
        for (const TImg &image : m_images)
            if (NameMatches(image.UseMap, MapName, exact))
                return &image;
    return nullptr;
}

// ---- reading areas ----

namespace ImageMapParser {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int Coordinate(QByteArrayView text)
{
    return std::clamp(TextToInt(text), -CoordinateLimit, CoordinateLimit);
}

} // namespace

int TextToInt(QByteArrayView text)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return ParseIniInteger(text.sliced(start).toByteArray()).value_or(0);
}

QByteArray ExtractStatusText(const QByteArray &Value)
{
    static const QByteArray assignment = "window.status";
    if (!HtmlTokenizer::equalsIgnoreCase(Value.left(assignment.size() + 2), assignment + "='"))
        return Value;
    const QByteArray text = XRStrings::TextBetween(Value, "='", "';", true);
    if (HtmlTokenizer::toLower(text).contains(assignment))
        return {};
    return text;
}

std::optional<TAreaGeometry> AreaShape(const TMapArea &area)
{
    QList<int> values;
    for (const QByteArray &value : area.Coords.split(','))
        values << Coordinate(value);
    TAreaGeometry shape;
    switch (area.ShapeCode) {
    case scRect:
        if (values.size() < 4)
            return std::nullopt;
        shape.Shape = asRectangle;
        shape.Box = {values[0], values[1], values[2], values[3]};
        return shape;
    case scCircle: {
        if (values.size() < 3)
            return std::nullopt;
        const int x = values[0], y = values[1], r = values[2];
        shape.Shape = asCircle;
        shape.Box = {x - r, y - r, x + r, y + r};
        return shape;
    }
    case scPoly:
        if (values.size() < 3)
            return std::nullopt;
        shape.Shape = asPolygon;
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            shape.Points << QPoint(values[i], values[i + 1]);
        return shape;
    default:
        return std::nullopt;
    }
}

void LoadAreas(const TAreawrightParser &parser, int MapIndex, AreaMap &map)
{
    if (!map.HasAreaLists())
        return;
    map.StartEmptyLists();
    bool inMap = false;
    for (const TMapArea &area : parser.Areas()) {
        if (area.MapIndex != MapIndex) {
            if (inMap)
                break;
            continue;
        }
        inMap = true;
        const TAreaTexts texts{area.Name, area.Href, ExtractStatusText(area.OnMouseOver), area.Alt, area.Target};
        if (area.ShapeCode == scDefault) {
            map.DefaultURL = area.Href;
            map.DefaultTarget = area.Target;
        } else if (const std::optional<TAreaGeometry> shape = AreaShape(area)) {
            map.AddArea(*shape, texts);
        }
    }
}

} // namespace ImageMapParser
