// The readers on the largest crafted files they accept, each through the window that opens it:
// the deepest project path in the Projects page's tree, a menu file of as many items as its 4 MB
// allow in the DHTML menu designer, the largest table file in the table designer (laid out), and a
// page of 200,000 nested, unclosed image maps with every map looked up. Each must stay within its
// bound, in seconds, far below the minutes such files once took; the program fails when one does not.
#include "documents/sidepanel/ProjectMan.h"
#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "markup/dhtml/DHTMLMenuForm.h"
#include "markup/table/designer/TableWizardForm.h"
#include "platform/StartupGlobals.h"
#include "shell/sidepanel/PanelTree.h"
#include "support/CraftedFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

bool boundExceeded = false;

QString scratch(const QString &name)
{
    static const QTemporaryDir folder;
    return folder.path() + QLatin1Char('/') + name;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Times each run by the wall clock and marks the benchmark failed when a run takes longer than Bound.
template <class Run>
void timedWithin(benchmark::State &state, double boundSeconds, Run run)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!run()) {
            state.SkipWithError("the file was not opened as it should be");
            return;
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        if (seconds > boundSeconds) {
            boundExceeded = true;
            const std::string error = "took " + std::to_string(seconds) + " s, over the bound of "
                                      + std::to_string(boundSeconds) + " s";
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

void BM_ProjectOfTheDeepestPath(benchmark::State &state)
{
    const QString file = scratch(QStringLiteral("deep.vpf"));
    writeFile(file, "Deep\r\nVersion=1\r\n/root\r\nReserved\r\n/root"
                        + QByteArray("/a").repeated(TProjectMan::MaxEntryDepth - 2) + "/f.html\r\n");
    TPanelTree tree("tvProject");
    TProjectMan project;
    project.OnTreeBuilt = [&] {
        tree.Fill(project.Tree());
        tree.expandAll();
    };
    timedWithin(state, 2.0, [&] {
        const bool opened = project.OpenProject(file);
        project.Clear();
        return opened && tree.topLevelItemCount() == 0;
    });
}
BENCHMARK(BM_ProjectOfTheDeepestPath)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void openMenuOf(benchmark::State &state, int items, double boundSeconds)
{
    const QByteArray text = CraftedFiles::MenuOfItems(items);
    const QString file = scratch(QStringLiteral("menu%1.mnu").arg(items));
    writeFile(file, text);
    state.counters["bytes"] = double(text.size());
    timedWithin(state, boundSeconds, [&] {
        TfrmDHTMLMenu designer;
        return designer.openMenuFrom(file) && designer.tvMenu->topLevelItemCount() == items;
    });
}

void BM_MenuOf40000Items(benchmark::State &state)
{
    openMenuOf(state, 40000, 3.0);
}
BENCHMARK(BM_MenuOf40000Items)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// As many items as the 4 MB a menu file may have hold.
void BM_MenuOf200000Items(benchmark::State &state)
{
    openMenuOf(state, 200000, 15.0);
}
BENCHMARK(BM_MenuOf200000Items)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void openTable(benchmark::State &state, int rows, int columns)
{
    const QString file = scratch(QStringLiteral("table%1x%2.vtf").arg(rows).arg(columns));
    writeFile(file, "Velvor Table File 1\n{\"content\":[{\"table\":{\"rows\":" + QByteArray::number(rows)
                        + ",\"columns\":" + QByteArray::number(columns) + ",\"cells\":[]}}]}");
    timedWithin(state, 10.0, [&] {
        TfrmTableWizard designer;
        if (!designer.openFrom(file))
            return false;
        // Laid out as the window's editing surface lays it out before it draws it.
        designer.rvMain->document()->setTextWidth(800);
        return designer.rvMain->document()->size().height() > rows;
    });
}

// The largest table files the designer opens: 50,000 cells, long and wide.
void BM_TableOf1000By50(benchmark::State &state)
{
    openTable(state, 1000, 50);
}
BENCHMARK(BM_TableOf1000By50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_TableOf50By1000(benchmark::State &state)
{
    openTable(state, 50, 1000);
}
BENCHMARK(BM_TableOf50By1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_EveryMapOfAPageOf200000NestedMaps(benchmark::State &state)
{
    constexpr int maps = 200000;
    const QByteArray page = CraftedFiles::PageOfNestedMaps(maps);
    state.counters["bytes"] = double(page.size());
    timedWithin(state, 10.0, [&] {
        TAreawrightParser parser;
        parser.ParseMapText(page);
        int found = 0;
        for (const QByteArray &name : parser.ImageMaps)
            if (const std::optional<TMapImageInfo> info = parser.GetMapImageInfo(name)) {
                AreaMap map;
                map.StartEmptyLists();
                ImageMapParser::LoadAreas(parser, info->MapIndex, map);
                found += map.Count();
            }
        return found == maps / 10;
    });
}
BENCHMARK(BM_EveryMapOfAPageOf200000NestedMaps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Globals().ProgramFolder = QStringLiteral(VELVOR_SOURCE_DIR "/data/");
    Globals().UserFolder = scratch(QString());
    Globals().IniPath = scratch(QStringLiteral("brisk.ini"));
    Globals().WorkingFolder = Globals().UserFolder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (boundExceeded)
        std::printf("A crafted file took longer than its bound.\n");
    return boundExceeded ? 1 : 0;
}
