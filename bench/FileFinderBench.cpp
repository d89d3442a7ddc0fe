// Lists two trees of 50,000 files by mask with TXRFileFinder and with `find DIR -name MASK`, in the
// same run, and prints how the two compare: an even tree (50 x 10 folders of 100 files) and an
// uneven one (branches 1 to 60 levels deep, files spread unevenly, links that loop back up). The
// trees live in temporary folders and are removed.
#include "common/XRFileFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "RecordingReporter.h"
#include "UnevenTree.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// One mask serves both listers, so the finder and `find -name` are asked for the same files and
// their counts can be checked against one expected number.
const char *const kMask = "*.html";
QString treeRoot;
// Counted while the even tree is built: four of the eight extensions are ".html", so 50 x 10 x 100
// = 50,000 files give 25,000 pages.
int expectedMatches = 0;
QString unevenRoot;
int unevenMatches = 0;

// 50 folders x 10 subfolders x 100 files; half of the files are pages.
void buildTree(const QString &root)
{
    const char *extensions[] = {".html", ".css", ".html", ".gif", ".html", ".js", ".html", ".txt"};
    int file = 0;
    for (int top = 0; top < 50; ++top) {
        for (int sub = 0; sub < 10; ++sub) {
            const QString folder = QStringLiteral("%1/section%2/part%3/").arg(root).arg(top).arg(sub);
            QDir().mkpath(folder);
            for (int i = 0; i < 100; ++i, ++file) {
                // The file number runs on across folders, so the extensions cycle every eight
                // files through the whole tree, not per folder.
                const char *extension = extensions[file % std::size(extensions)];
                const QByteArray path = QFile::encodeName(folder) + "page" + QByteArray::number(file) + extension;
                // Opening with O_CREAT and closing at once leaves an empty file; only names matter
                // to a listing by mask.
                const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                if (fd >= 0)
                    close(fd);
                expectedMatches += QByteArrayView(extension) == ".html";
            }
        }
    }
}

// Both benchmarks on one tree share this body; the root and the count it must find are passed in.
void FinderLists(benchmark::State &state, const QString &root, int expected)
{
    TXRFileFinder finder;
    finder.SetFilename(kMask);
    finder.SetLocation(root);
    int found = 0;
    qsizetype pathChars = 0;
    // The callback adds up the path lengths as well as counting, so each match does some work that
    // DoNotOptimize below keeps from being dropped.
    finder.OnFound = [&](const QString &folder, TXRFileInfo &info) {
        ++found;
        pathChars += folder.size() + info.Name.size();
    };
    for (auto _ : state) {
        // Reset on each iteration, so after the loop the count is that of a single Execute rather
        // than a sum over all of them.
        found = 0;
        finder.Execute();
    }
    benchmark::DoNotOptimize(pathChars);
    // A wrong count marks the run as an error instead of reporting a time for a listing that
    // missed or added files.
    if (found != expected)
        state.SkipWithError("the finder found a different number of files");
    state.counters["files"] = found;
}

// Each iteration starts a new find process, so its start-up is part of the time measured.
void FindCommandLists(benchmark::State &state, const QString &root, int expected)
{
    int found = 0;
    for (auto _ : state) {
        QProcess find;
        find.start(QStringLiteral("find"), {root, QStringLiteral("-name"), QString::fromLatin1(kMask)});
        find.waitForFinished(-1);
        // find prints one path per line, so the number of newlines in its output is the number of
        // matches.
        found = int(find.readAllStandardOutput().count('\n'));
    }
    if (found != expected)
        state.SkipWithError("find found a different number of files");
    state.counters["files"] = found;
}

void FinderListsTree(benchmark::State &state)
{
    FinderLists(state, treeRoot, expectedMatches);
}
BENCHMARK(FinderListsTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void FindCommandListsTree(benchmark::State &state)
{
    FindCommandLists(state, treeRoot, expectedMatches);
}
BENCHMARK(FindCommandListsTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void FinderListsUnevenTree(benchmark::State &state)
{
    FinderLists(state, unevenRoot, unevenMatches);
}
BENCHMARK(FinderListsUnevenTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void FindCommandListsUnevenTree(benchmark::State &state)
{
    FindCommandLists(state, unevenRoot, unevenMatches);
}
BENCHMARK(FindCommandListsUnevenTree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    QTemporaryDir unevenDir;
    if (!unevenDir.isValid())
        return 1;
    treeRoot = dir.path();
    buildTree(treeRoot);
    unevenRoot = unevenDir.path();
    // The uneven tree's expected count comes from the file list its builder returns, taking the
    // names that end in ".html".
    for (const QString &file : BuildUnevenTree(unevenRoot, 50000).files)
        unevenMatches += file.endsWith(QLatin1String(".html"));

    RecordingReporter reporter;
    reporter.RunAll(argc, argv);
    reporter.printRatio("FinderListsTree", "FindCommandListsTree", "TXRFileFinder / find", "the finder");
    reporter.printRatio("FinderListsUnevenTree", "FindCommandListsUnevenTree",
                        "TXRFileFinder / find, uneven tree with loops", "the finder");
    return 0; // QTemporaryDir removes the trees
}
