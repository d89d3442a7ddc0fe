// The site-map search at scale:
//  - the local walk of a 50,000-file tree, without titles beside `find DIR -type f` over the same
//    tree, and with titles read from every page beside `find ... -exec head -c 4096` reading the
//    first 4 KiB of every file of the tree, with the ratios printed at the end;
//  - the local walk (without titles) of an uneven tree of 50,000 files (branches 1 to 60 levels
//    deep, links that loop back up) beside `find DIR -name "*.*"` over it, with its ratio;
//  - the title of a 100 MB page without one: time and the growth of the peak memory;
//  - the web spider over a site of 2,001 pages served on 127.0.0.1 by Python's HTTP server, in pages
//    per second.
// Both trees live in temporary folders and are removed; the server is stopped at the end.
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/sitemap/SiteMapItems.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSearch.h"
#include "publishing/sitemap/SiteMapTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "EndServer.h"
#include "RecordingReporter.h"
#include "UnevenTree.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

// Set by main before any benchmark runs; each count is the figure a run must match, or the run is
// marked as an error.
QString localRoot;
QString hugePage;
// Files the local walk is expected to list: every file of the tree except the .css and .gif ones.
int localPages = 0;
QString unevenRoot;
int unevenPages = 0;
// Every file BuildUnevenTree reports is counted here, so `find -name "*.*"` over that tree must
// print exactly that many lines.
int unevenNamesWithDot = 0;
QString siteAddress;
int sitePages = 0;

// A file that cannot be opened is skipped silently; the tree then holds fewer files than counted
// and the walk's count check fails.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// 50 folders x 10 subfolders x 100 files; most are pages with a title, some are not listed.
void buildLocalTree(const QString &root)
{
    // Picked in turn by file % 8, so two of every eight files (.css at 3, .gif at 5) are not
    // pages; e.g. file 11 gets ".css" and is not counted.
    const char *extensions[] = {".html", ".htm", ".php", ".css", ".html", ".gif", ".txt", ".html"};
    int file = 0;
    // The root page is file 0 and a page, so the loop below starts at file 1.
    writeFile(root + QStringLiteral("/index.html"), "<title>Home</title>");
    ++localPages;
    ++file;
    for (int top = 0; top < 50; ++top) {
        for (int sub = 0; sub < 10; ++sub) {
            const QString folder = QStringLiteral("%1/section%2/part%3/").arg(root).arg(top).arg(sub);
            QDir().mkpath(folder);
            // The 50 x 10 x 100 slots hold 50,000 files, but with the root page already counted
            // the cap stops at file 49,999, so the last folder gets 99 and the tree has 50,000
            // files in all.
            for (int i = 0; i < 100 && file < 50000; ++i, ++file) {
                const QByteArray extension = extensions[file % std::size(extensions)];
                const QByteArray body = "<html><head><title>Page " + QByteArray::number(file) + "</title></head><body>"
                                        + QByteArray(400, 'x') + "</body></html>";
                writeFile(folder + QStringLiteral("page%1").arg(file) + QString::fromLatin1(extension), body);
                // The comparison adds 1 for a page and 0 for a stylesheet or image.
                localPages += extension != ".css" && extension != ".gif";
            }
        }
    }
}

// A root page linking 40 sections, each an index page linking its 49 pages.
void buildSite(const QString &root)
{
    QByteArray rootLinks;
    for (int section = 0; section < 40; ++section) {
        const QString folder = QStringLiteral("%1/s%2/").arg(root).arg(section);
        QDir().mkpath(folder);
        // Relative links ("s7/") so the spider reaches each section through the server's own
        // folder listing.
        rootLinks += "<a href=\"s" + QByteArray::number(section) + "/\">section</a>\n";
        QByteArray sectionLinks;
        for (int page = 0; page < 49; ++page) {
            const QByteArray name = "p" + QByteArray::number(page) + ".html";
            sectionLinks += "<a href=\"" + name + "\">page</a>\n";
            writeFile(folder + QString::fromLatin1(name),
                      "<html><head><title>Page " + QByteArray::number(page) + "</title></head><body>"
                          + "<a href=\"../\">home</a><a href=\"./\">up</a>" + QByteArray(600, 'x') + "</body></html>");
        }
        writeFile(folder + QStringLiteral("index.html"),
                  "<html><head><title>Section</title></head><body>" + sectionLinks + "</body></html>");
    }
    writeFile(root + QStringLiteral("/index.html"),
              "<html><head><title>Home</title></head><body>" + rootLinks + "</body></html>");
    // The root, plus each of the 40 sections' index page and 49 pages.
    sitePages = 1 + 40 * 50;
}

// Returns true when the search has ended, false when the ten-minute timer quit the loop first.
bool waitForSearch(TSiteMapSearch &search)
{
    QEventLoop loop;
    // Connected before Start so that a search ending during the loop is not missed.
    QObject::connect(&search, &TSiteMapSearch::SearchFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    search.Start();
    loop.exec();
    return !search.IsRunning();
}

// The same search object is run in every iteration; the count check after the loop sees only the
// last run's FilesFound.
void LocalWalk(benchmark::State &state, const QString &root, int pages, bool titles)
{
    TMapProfile profile;
    PrepareNewSiteMapProfile(profile);
    profile.SetSpiderType(mstLocal);
    profile.SetIndexPage(root + QStringLiteral("/index.html"));
    profile.SetWebsite(QStringLiteral("http://www.site.test/"));
    profile.SetUsePageTitles(titles);
    TSiteMapTree tree;
    TSiteMapSearch search(profile, tree);
    for (auto _ : state)
        if (!waitForSearch(search))
            state.SkipWithError("the walk did not end");
    // The error is marked after timing, so the times stay recorded but the reporter leaves this
    // run out of the ratios.
    if (search.FilesFound() != pages)
        state.SkipWithError("the walk listed a different number of files");
    state.counters["files"] = search.FilesFound();
    // The total over all iterations, as a rate: the benchmark library divides it by the measured
    // time.
    state.counters["files_per_s"] = benchmark::Counter(double(search.FilesFound()) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

void LocalWalkOf50000Files(benchmark::State &state)
{
    LocalWalk(state, localRoot, localPages, state.range(0) != 0);
}
// Argument 1: titles read from every page; 0: items named after their files.
BENCHMARK(LocalWalkOf50000Files)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void LocalWalkOfUnevenTree(benchmark::State &state)
{
    LocalWalk(state, unevenRoot, unevenPages, false);
}
BENCHMARK(LocalWalkOfUnevenTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void FindNamesInTheUnevenTree(benchmark::State &state)
{
    int found = 0;
    for (auto _ : state) {
        QProcess find;
        // Each output line counts as one name; find does not follow symbolic links by default, so
        // the links that loop back up do not make it loop.
        find.start(QStringLiteral("find"), {unevenRoot, QStringLiteral("-name"), QStringLiteral("*.*")});
        find.waitForFinished(-1);
        found = int(find.readAllStandardOutput().count('\n'));
    }
    if (found != unevenNamesWithDot)
        state.SkipWithError("find listed a different number of files");
    state.counters["files"] = found;
}
BENCHMARK(FindNamesInTheUnevenTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void FindListsTheSameTree(benchmark::State &state)
{
    int found = 0;
    for (auto _ : state) {
        QProcess find;
        // Lists regular files only, one per line; the count is shown but not checked.
        find.start(QStringLiteral("find"), {localRoot, QStringLiteral("-type"), QStringLiteral("f")});
        find.waitForFinished(-1);
        found = int(find.readAllStandardOutput().count('\n'));
    }
    state.counters["files"] = found;
}
BENCHMARK(FindListsTheSameTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void HeadReadsOfTheSameTree(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess find;
        // head's output is discarded so that only the reading is timed.
        find.setStandardOutputFile(QProcess::nullDevice());
        // `+` hands many files to each head, and -q drops the per-file headers.
        find.start(QStringLiteral("find"),
                   {localRoot, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-exec"),
                    QStringLiteral("head"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("4096"),
                    QStringLiteral("{}"), QStringLiteral("+")});
        find.waitForFinished(-1);
        if (find.exitCode() != 0)
            state.SkipWithError("find or head failed");
    }
}
BENCHMARK(HeadReadsOfTheSameTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Kibibytes of a line of /proc/self/status ("VmHWM:", "VmRSS:").
qint64 statusKiB(const QByteArray &key)
{
    // Returns the line's number as /proc gives it (kB), or -1 when the file or key is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void TitleOf100MBPageWithoutOne(benchmark::State &state)
{
    // Resets the peak to the present size, so the growth below is this reader's alone.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs resets the peak (VmHWM) to the present resident size, so the
    // growth measured below starts from here.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    const qint64 before = statusKiB("VmRSS:");
    QString title;
    for (auto _ : state)
        benchmark::DoNotOptimize(title = SiteMapItems::GetPageTitle(hugePage, true));
    // A page without a title is expected to be named after its file.
    if (title != QStringLiteral("huge.html"))
        state.SkipWithError("the page got a title");
    // Peak after all 20 reads minus the size before them; e.g. a peak of 1,500 KiB above the
    // earlier 1,200 KiB reports 300.
    state.counters["peak_growth_KiB"] = double(statusKiB("VmHWM:") - before);
    state.counters["file_MB"] = double(QFileInfo(hugePage).size()) / 1e6;
}
BENCHMARK(TitleOf100MBPageWithoutOne)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20);

void SpiderOf2001Pages(benchmark::State &state)
{
    TMapProfile profile;
    PrepareNewSiteMapProfile(profile);
    profile.SetSpiderType(mstWebsite);
    profile.SetWebsite(siteAddress);
    TSiteMapTree tree;
    TSiteMapSearch search(profile, tree);
    int fetched = 0;
    // Counts only successful fetches; reset each iteration, so the check after the loop is of the
    // last crawl.
    QObject::connect(&search.Fetcher(), &TFileFetcher::FetchDone, [&](bool success) { fetched += success; });
    for (auto _ : state) {
        fetched = 0;
        if (!waitForSearch(search))
            state.SkipWithError("the crawl did not end");
    }
    if (fetched != sitePages)
        state.SkipWithError("the spider fetched a different number of pages");
    state.counters["pages"] = fetched;
    state.counters["listed"] = search.FilesFound();
    state.counters["pages_per_s"] = benchmark::Counter(double(fetched) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(SpiderOf2001Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Serves a folder on 127.0.0.1 at a free port, quietly, many requests at a time.
const char *const serverScript = R"(
import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
handler = functools.partial(Quiet, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir localDir;
    QTemporaryDir siteDir;
    if (!localDir.isValid() || !siteDir.isValid())
        return 1;
    localRoot = localDir.path();
    buildLocalTree(localRoot);
    QTemporaryDir unevenDir;
    if (!unevenDir.isValid())
        return 1;
    unevenRoot = unevenDir.path();
    // Builds the uneven tree of 50,000 files and counts its files as the walk does, leaving out
    // .css and .gif.
    for (const QString &file : BuildUnevenTree(unevenRoot, 50000).files) {
        ++unevenNamesWithDot;
        unevenPages += !file.endsWith(QLatin1String(".css")) && !file.endsWith(QLatin1String(".gif"));
    }
    // Its validity is not checked; a failed open below ends the program instead.
    QTemporaryDir hugeDir;
    hugePage = hugeDir.filePath(QStringLiteral("huge.html"));
    {
        QFile huge(hugePage);
        if (!huge.open(QIODevice::WriteOnly))
            return 1;
        // 100 blocks of 1 MiB of 'x' (104,857,600 bytes) with no title anywhere.
        const QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < 100; ++i)
            huge.write(block);
    }
    buildSite(siteDir.path());

    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(serverScript), siteDir.path()});
    // The script prints its port first, flushed, so readable output means the server is listening;
    // ten seconds at most.
    if (!server.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the HTTP server did not start\n");
        return 1;
    }
    // The first line is the free port the system chose for port 0.
    siteAddress = QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(server.readLine().trimmed()));

    RecordingReporter reporter;
    // Passes the command line on, so benchmark filter flags choose which runs are made.
    reporter.RunAll(argc, argv);
    // Stopped only after every benchmark, since the spider needs it.
    EndServer(server);

    const auto timeOf = [&reporter](const std::string &name) { return reporter.timeOf(name); };
    // Names carry "/iterations:3/real_time" because of Iterations(3) and UseRealTime(); a run that
    // failed or was filtered out gives 0, and its ratio is then not printed.
    const double walkWithTitles = timeOf("LocalWalkOf50000Files/1/iterations:3/real_time");
    const double walkWithoutTitles = timeOf("LocalWalkOf50000Files/0/iterations:3/real_time");
    const double find = timeOf("FindListsTheSameTree/iterations:3/real_time");
    const double heads = timeOf("HeadReadsOfTheSameTree/iterations:3/real_time");
    if (walkWithoutTitles > 0 && find > 0)
        std::printf("local walk (no titles) / find time ratio: %.2f\n", walkWithoutTitles / find);
    if (walkWithTitles > 0 && heads > 0)
        std::printf("local walk (titles read) / reading the first 4 KiB of every file time ratio: %.2f\n",
                    walkWithTitles / heads);
    if (walkWithTitles > 0 && find > 0)
        std::printf("local walk (titles read) / find time ratio: %.2f\n", walkWithTitles / find);
    // Both uneven-tree figures come from walks without titles, so their ratio compares listing
    // alone.
    const double unevenWalk = timeOf("LocalWalkOfUnevenTree/iterations:3/real_time");
    const double unevenFind = timeOf("FindNamesInTheUnevenTree/iterations:3/real_time");
    if (unevenWalk > 0 && unevenFind > 0)
        std::printf("local walk (no titles) / find -name, uneven tree with loops, time ratio: %.2f\n",
                    unevenWalk / unevenFind);
    return 0;
}
