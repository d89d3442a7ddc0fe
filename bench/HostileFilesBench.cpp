// The readers on the largest crafted files they accept, each through the window that opens it
// (and, further down, the lists that grow with what they list, at 10^3 to 10^5 or 10^6 entries, so
// that the growth of their time shows: the Projects page of that many projects and of a project of
// that many values, a menu of that many keys saved, links.ini of that many links, the Files page
// over a folder of that many files and over a folder among that many siblings, with the longest
// time the window went without answering):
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
#include "documents/URLLinks.h"
#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "markup/dhtml/DHTMLMenuForm.h"
#include "markup/table/designer/TableWizardForm.h"
#include "platform/RegistryStore.h"
#include "platform/StartupGlobals.h"
#include "shell/MainWindow.h"
#include "shell/sidepanel/FilesPage.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/ProjectsPage.h"
#include "shell/sidepanel/SidePanel.h"
#include "support/CraftedFiles.h"
#include "support/RenameLoop.h"
#include "support/WindowHolds.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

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

// A menu of Items root items saved through the designer's save (each item is five keys of one
// section and one of another: 10^3 to 10^6 keys of one section), then opened again.
void BM_MenuSavedOfItems(benchmark::State &state)
{
    const int items = int(state.range(0));
    const QString file = scratch(QStringLiteral("saved%1.mnu").arg(items));
    DHTMLMenu::MenuTree tree(items);
    for (int i = 0; i < items; ++i) {
        tree[i].text = QStringLiteral("Item %1").arg(i);
        tree[i].link = QStringLiteral("https://example.org/%1").arg(i);
    }
    TfrmDHTMLMenu designer;
    designer.setDesign(tree, DHTMLMenu::MenuOptions{});
    timedWithin(state, 10.0 * items / 200000 + 0.5, [&] {
        QFile::remove(file);
        return designer.saveMenuTo(file);
    });
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_MenuSavedOfItems)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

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

void openWindow()
{
    if (window)
        return;
    RunEditorStartup();
    Settings->ShowTipOfTheDay = false;
    window = std::make_unique<TfrmVHEditor>();
    window->show();
}

// Projects projects in the list (each with its small project file), the Projects page shown, as a
// visit of the tab shows it: the list read from the store, each entry's file looked at.
void BM_ProjectsTabOfProjects(benchmark::State &state)
{
    const int projects = int(state.range(0));
    const QString folder = scratch(QStringLiteral("projects%1").arg(projects));
    QDir().mkpath(folder);
    QByteArray store;
    for (int n = 0; n < projects; ++n) {
        const QByteArray name = "Project " + QByteArray::number(n);
        const QString file = folder + QStringLiteral("/p%1.vpf").arg(n);
        writeFile(file, name + "\r\nVersion=1\r\n/x\r\nReserved\r\n");
        store += "[Software\\Velvor Software\\Projects\\" + name + "]\r\nFile=" + file.toUtf8() + "\r\n";
    }
    writeFile(RegistryStorePath(RegistryRoot::HKEY_LOCAL_MACHINE), store);
    openWindow();
    TProjectsPage &page = *window->pnlSidePanel->Projects;
    timedWithin(state, 8.0 * projects / 100000 + 0.5, [&] {
        window->RunCommand(Cmd::FilesTab);
        window->RunCommand(Cmd::ProjectsTab);
        return page.cboProjects->count() == projects;
    });
}
BENCHMARK(BM_ProjectsTabOfProjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// One project whose key in the store holds Values values besides its file (another program's, or
// a store edited by hand), the Projects page shown as a visit of the tab shows it.
void BM_ProjectsTabOfAProjectOfValues(benchmark::State &state)
{
    const int values = int(state.range(0));
    const QString file = scratch(QStringLiteral("valued%1.vpf").arg(values));
    writeFile(file, "Valued\r\nVersion=1\r\n/x\r\nReserved\r\n");
    QByteArray store = "[Software\\Velvor Software\\Projects\\Valued]\r\n";
    for (int n = 0; n < values; ++n)
        store += "Value" + QByteArray::number(n) + "=some value\r\n";
    store += "File=" + file.toUtf8() + "\r\n";
    writeFile(RegistryStorePath(RegistryRoot::HKEY_LOCAL_MACHINE), store);
    state.counters["bytes"] = double(store.size());
    openWindow();
    TProjectsPage &page = *window->pnlSidePanel->Projects;
    timedWithin(state, 8.0 * values / 1000000 + 0.5, [&] {
        window->RunCommand(Cmd::FilesTab);
        window->RunCommand(Cmd::ProjectsTab);
        return page.cboProjects->count() == 1;
    });
}
BENCHMARK(BM_ProjectsTabOfAProjectOfValues)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// links.ini of Links links (and LinkCount at its highest), read as the start reads it, one link
// added, written as the exit writes it.
void BM_LinksFileOfLinks(benchmark::State &state)
{
    const int count = int(state.range(0));
    QByteArray text = "[Links]\r\nLinkCount=2147483647\r\n";
    for (int n = 1; n <= count; ++n)
        text += "URL" + QByteArray::number(n) + "=https://example.org/" + QByteArray::number(n) + "\r\n";
    const QString file = scratch(QStringLiteral("links%1.ini").arg(count));
    state.counters["bytes"] = double(text.size());
    timedWithin(state, 2.0 * count / 100000 + 0.5, [&] {
        writeFile(file, text);
        TURLLinks links;
        links.SetIniFile(file);
        links.AddLink(QStringLiteral("https://example.org/new"));
        return links.Links().size() == count + 1 && links.SaveLinks();
    });
}
BENCHMARK(BM_LinksFileOfLinks)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

QString folderOfFiles(int files)
{
    const QString folder = scratch(QStringLiteral("files%1").arg(files));
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(folder);
        for (int n = 0; n < files; ++n)
            writeFile(folder + QStringLiteral("/page%1.html").arg(n), "<p>page</p>\n");
    }
    return folder;
}

// A folder of Files files shown in the Files page: the time until the list holds them all and the
// longest the window was held meanwhile; then the same for a return to the Files tab, and for a
// file of the folder renamed a thousand times over (each name new) while it is shown.
void BM_FilesPageOfFiles(benchmark::State &state)
{
    const int files = int(state.range(0));
    const QString folder = folderOfFiles(files);
    openWindow();
    TFilesPage &page = *window->pnlSidePanel->Files;
    window->RunCommand(Cmd::FilesTab);
    const auto listed = [&](int count) {
        return [&page, count] { return page.jslFilesReport->model()->rowCount() == count; };
    };
    for (auto _ : state) {
        page.ShowFolder(scratch(QString()));
        WindowHolds shown;
        QElapsedTimer clock;
        clock.start();
        page.ShowFolder(folder);
        if (!shown.waitFor(listed(files))) {
            state.SkipWithError("the folder was not listed");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["hold_ms"] = double(shown.longestMs());

        // Back from another tab: the folder is read again, meanwhile the window answers.
        WindowHolds returned;
        window->RunCommand(Cmd::SpecialCharsTab);
        window->RunCommand(Cmd::FilesTab);
        returned.runFor(1500);
        state.counters["return_hold_ms"] = double(returned.longestMs());

        // A file renamed in a loop, each time to a new name, by another program.
        WindowHolds renamed;
        std::thread renamer([&folder] {
            QFile::rename(RenameOverAndOver(folder, QStringLiteral("page0.html"), 1000),
                          folder + QStringLiteral("/page0.html"));
        });
        renamed.runFor(500);
        renamer.join();
        const QAbstractItemModel *list = page.jslFilesReport->model();
        const bool followed = renamed.waitFor([&] {
            return list->rowCount() == files && list->index(0, 0).data().toString() == QLatin1String("page0.html");
        });
        state.counters["rename_hold_ms"] = double(renamed.longestMs());
        if (!followed)
            state.SkipWithError("the list did not follow the renames");
    }
}
BENCHMARK(BM_FilesPageOfFiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A folder whose parent holds Folders folders shown in the Files page: the time until the folder
// tree holds them all with the folder selected among them, the time until it was selected, and the
// longest the window was held meanwhile and on a return to the page (which reads the tree again).
void BM_FolderAmongSiblings(benchmark::State &state)
{
    const int folders = int(state.range(0));
    const QString parent = scratch(QStringLiteral("siblings%1").arg(folders));
    for (int n = 0; n < folders; ++n)
        QDir().mkpath(parent + QStringLiteral("/d%1").arg(n));
    const QString shown = parent + QStringLiteral("/d%1").arg(folders / 2);
    openWindow();
    TFilesPage &page = *window->pnlSidePanel->Files;
    window->RunCommand(Cmd::FilesTab);
    for (auto _ : state) {
        page.ShowFolder(scratch(QString()));
        WindowHolds held;
        QElapsedTimer clock;
        clock.start();
        page.ShowFolder(shown);
        const auto isSelected = [&] { return page.FolderOf(page.jstFiles->currentIndex()) == shown; };
        const bool selected = held.waitFor(isSelected);
        state.counters["selected_ms"] = double(clock.elapsed());
        const bool filled = held.waitFor([&] {
            const QModelIndex current = page.jstFiles->currentIndex();
            return isSelected() && page.jstFiles->model()->rowCount(current.parent()) == folders;
        });
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["hold_ms"] = double(held.longestMs());
        WindowHolds returned;
        window->RunCommand(Cmd::SpecialCharsTab);
        window->RunCommand(Cmd::FilesTab);
        returned.runFor(1500);
        state.counters["return_hold_ms"] = double(returned.longestMs());
        if (!selected || !filled)
            state.SkipWithError("the folder was not shown among its siblings");
    }
}
BENCHMARK(BM_FolderAmongSiblings)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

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
