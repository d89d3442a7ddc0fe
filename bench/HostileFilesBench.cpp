// The readers on the largest crafted files they accept, each through the window that opens it:
// the deepest project path in the Projects page's tree, projects of up to 100,000 sibling folders
// (2 MB) in that tree, a menu file of as many items as its 4 MB
// allow in the DHTML menu designer, the largest table file in the table designer (laid out), and a
// page of 200,000 nested, unclosed image maps with every map looked up. Each must stay within its
// bound, in seconds, far below the minutes such files once took; the program fails when one does not.
#include "commands/CommandNumbers.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/sidepanel/ProjectList.h"
#include "documents/sidepanel/ProjectMan.h"
#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "markup/dhtml/DHTMLMenuForm.h"
#include "markup/table/designer/TableWizardForm.h"
#include "platform/StartupGlobals.h"
#include "shell/MainWindow.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/ProjectsPage.h"
#include "shell/sidepanel/SidePanel.h"
#include "support/CraftedFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

bool boundExceeded = false;
// The main window of the benchmarks that open files through it, made when first needed and gone
// before the application object.
std::unique_ptr<TfrmVHEditor> window;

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

// One file in each of Folders sibling folders, chosen on the main window's Projects page: the tree
// gets a node for each folder, found among its siblings as it is made, and each node its picture.
// Linear: 100,000 (2 MB) within three seconds, where it once took minutes.
void BM_ProjectOfSiblingFolders(benchmark::State &state)
{
    const int folders = int(state.range(0));
    // Each size a project of its own name in the project list.
    const QByteArray text =
        CraftedFiles::ProjectOfSiblingFolders(folders).replace("Wide\r\n", "Wide " + QByteArray::number(folders) + "\r\n");
    const QString file = scratch(QStringLiteral("wide%1.vpf").arg(folders));
    writeFile(file, text);
    state.counters["bytes"] = double(text.size());
    const QString name = QStringLiteral("Wide %1").arg(folders);
    if (!window) {
        RunEditorStartup();
        Settings->ShowTipOfTheDay = false;
        window = std::make_unique<TfrmVHEditor>();
        window->show();
        window->RunCommand(Cmd::ProjectsTab);
    }
    if (!RegisterProject(file)) {
        state.SkipWithError("the project could not be listed");
        return;
    }
    TProjectsPage &page = *window->pnlSidePanel->Projects;
    page.Refresh();
    const int index = page.cboProjects->findText(name);
    timedWithin(state, 2.5 * folders / 100000 + 0.5, [&] {
        page.cboProjects->setCurrentIndex(index);
        emit page.cboProjects->activated(index);
        const QTreeWidgetItem *project = page.tvProject->topLevelItem(0);
        const bool shown = project && project->child(0)->childCount() == folders;
        page.CloseProject();
        return shown;
    });
}
BENCHMARK(BM_ProjectOfSiblingFolders)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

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
    window.reset();
    if (boundExceeded)
        std::printf("A crafted file took longer than its bound.\n");
    return boundExceeded ? 1 : 0;
}
