// Fuzz target of the image-map reader: any bytes are read as a page without a crash, the sorted
// name lists agree with each other, every map the sort keeps is found, and every map read, written
// and read again gives the same areas with the same texts, whatever quotes, references or server
// blocks they hold.
#include "common/HtmlTokenizer.h"
#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "imagemap/ImageMapWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "%s: %s\n", what, detail.constData());
    std::abort();
}

bool Contains(const QByteArrayList &names, const QByteArray &name)
{
    return std::any_of(names.cbegin(), names.cend(),
                       [&name](const QByteArray &n) { return HtmlTokenizer::equalsIgnoreCase(n, name); });
}

void CheckSortedLists(const TAreawrightParser &parser)
{
    for (const QByteArray &name : parser.ImageMaps)
        if (!Contains(parser.MapNames, name))
            Fail("picture kept without its map", name);
    for (const QByteArray &name : parser.MapNames)
        if (!Contains(parser.ImageMaps, name))
            Fail("map kept without its picture", name);
    for (const QByteArray &name : parser.BadImages)
        if (Contains(parser.MapNames, name) || Contains(parser.BadMaps, name))
            Fail("picture sorted out although its map exists", name);
    for (const QByteArray &name : parser.BadMaps)
        if (Contains(parser.ImageMaps, name) || Contains(parser.BadImages, name))
            Fail("map sorted out although a picture uses it", name);
}

// The map browsers use for that name: the first MAP written so, else the first whose name differs
// only in case.
const TMapTag *FirstMap(const TAreawrightParser &parser, const QByteArray &name)
{
    const QList<TMapTag> &maps = parser.Maps();
    for (const bool exact : {true, false}) {
        const auto found = std::find_if(maps.cbegin(), maps.cend(), [&](const TMapTag &map) {
            return exact ? map.Name == name : HtmlTokenizer::equalsIgnoreCase(map.Name, name);
        });
        if (found != maps.cend())
            return &*found;
    }
    return nullptr;
}

bool HasArea(const TAreawrightParser &parser, int mapIndex)
{
    return std::any_of(parser.Areas().cbegin(), parser.Areas().cend(),
                       [mapIndex](const TMapArea &area) { return area.MapIndex == mapIndex; });
}

void CheckCoordinates(const AreaMap &map)
{
    constexpr int limit = 2 * ImageMapParser::CoordinateLimit;
    const auto inside = [](int v) { return -limit <= v && v <= limit; };
    for (const TAreaRec &area : map.Areas()) {
        const TAreaBox &b = area.Box;
        if (!inside(b.X1) || !inside(b.Y1) || !inside(b.X2) || !inside(b.Y2))
            Fail("box beyond the coordinate limit");
        for (const QPoint &p : area.Points)
            if (!inside(p.x()) || !inside(p.y()))
                Fail("point beyond the coordinate limit");
    }
}

// The areas as the markup carries them: every text as it is, except that a status text that
// assigns the status bar itself is empty, and polygons of fewer than three points gone.
AreaMap AsWritten(const AreaMap &map)
{
    AreaMap expected;
    expected.StartEmptyLists();
    for (const TAreaRec &area : map.Areas()) {
        if (area.Shape == asPolygon && area.Points.size() < 3)
            continue;
        TAreaTexts texts = area;
        if (HtmlTokenizer::toLower(texts.StatusText).contains("window.status"))
            texts.StatusText.clear();
        expected.AddArea(area, texts);
    }
    expected.DefaultURL = map.DefaultURL;
    if (!map.DefaultURL.isEmpty())
        expected.DefaultTarget = map.DefaultTarget;
    return expected;
}

void CheckRoundTrip(const AreaMap &map, const QByteArray &name)
{
    if (name.isEmpty())
        return;
    const QByteArray markup = ImageMapWriter::MapMarkup(
        map.Areas(), {"t", "p.gif", name, map.DefaultURL, map.DefaultTarget, 0, true});
    TAreawrightParser again;
    again.ParseMapText(markup);
    if (again.ImageMaps != QByteArrayList{name})
        Fail("written map not found again", markup);
    AreaMap read;
    read.StartEmptyLists();
    if (const std::optional<TMapImageInfo> info = again.GetMapImageInfo(name))
        ImageMapParser::LoadAreas(again, info->MapIndex, read);
    const AreaMap expected = AsWritten(map);
    if (read.Count() != expected.Count())
        Fail("areas lost on the way", markup);
    for (int i = 0; i < read.Count(); ++i) {
        if (static_cast<const TAreaGeometry &>(*read.Area(i)) != static_cast<const TAreaGeometry &>(*expected.Area(i)))
            Fail("shape changed on the way", markup);
        if (static_cast<const TAreaTexts &>(*read.Area(i)) != static_cast<const TAreaTexts &>(*expected.Area(i)))
            Fail("texts changed on the way", markup);
    }
    if (read.DefaultURL != expected.DefaultURL || read.DefaultTarget != expected.DefaultTarget)
        Fail("default area changed on the way", markup);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray page = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    TAreawrightParser parser;
    parser.ParseMapText(page);
    CheckSortedLists(parser);
    for (const QByteArray &name : parser.ImageMaps) {
        const std::optional<TMapImageInfo> info = parser.GetMapImageInfo(name);
        const TMapTag *first = FirstMap(parser, name);
        if (!first)
            Fail("map kept by the sort without a MAP tag", name);
        if (!info) {
            if (HasArea(parser, first->MapIndex))
                Fail("map kept by the sort but not found", name);
            continue;
        }
        if (info->MapIndex != first->MapIndex)
            Fail("not the first map of that name", name);
        AreaMap map;
        map.StartEmptyLists();
        ImageMapParser::LoadAreas(parser, info->MapIndex, map);
        CheckCoordinates(map);
        CheckRoundTrip(map, name);
    }
    return 0;
}
