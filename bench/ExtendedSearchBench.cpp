// Extended find and replace over a folder of 10,000 generated pages, 5% of which hold the text
// looked for, against the system's tools on the same tree in the same run: find against `rg -F`
// (and `rg -F -i` for a search ignoring case), replace against `sed -i` over the files that hold
// the text. The ratios are printed at the end; without rg the find ratios are left out with a
// message. The tree lives in a temporary folder and is removed.
#include "shell/findreplace/ExtendedSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "RecordingReporter.h"

#include <cstdio>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kHitEvery = 20; // 5% of the files
const QString kNeedle = QStringLiteral("data-velvor-marker");
const QString kOther = QStringLiteral("data-velvor-switch"); // same length: files keep their size

QString treeRoot;
bool haveRipgrep = false;
QStringList hitFiles;
int expectedHits = 0;

// A page of about 4 KB: markup with some accented text, LF or CR LF line ends.
QByteArray Page(int number, bool withNeedle)
{
    QByteArray page = "<!DOCTYPE html>\n<html>\n<head>\n<title>Page " + QByteArray::number(number)
                      + "</title>\n<meta charset=\"utf-8\">\n</head>\n<body>\n";
    for (int paragraph = 0; paragraph < 30; ++paragraph) {
        page += "<p class=\"text\">Paragraph " + QByteArray::number(paragraph)
                + " of the caf\xc3\xa9 page, with <a href=\"other.html\">a link</a> and more words.</p>\n";
        if (withNeedle && paragraph % 10 == 3)
            page += "<div " + kNeedle.toLatin1() + "=\"1\"></div>\n";
    }
    page += "</body>\n</html>\n";
    if (number % 2)
        page.replace("\n", "\r\n");
    return page;
}

void BuildTree(const QString &root)
{
    int number = 0;
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString dir = QStringLiteral("%1/section%2").arg(root).arg(folder);
        QDir().mkpath(dir);
        for (int i = 0; i < kFilesPerFolder; ++i, ++number) {
            const bool withNeedle = number % kHitEvery == 7;
            const QString path = QStringLiteral("%1/page%2.html").arg(dir).arg(i);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                continue;
            file.write(Page(number, withNeedle));
            if (withNeedle) {
                hitFiles.append(path);
                expectedHits += 3;
            }
        }
    }
}

const ExtendedSearch::FolderScope &Scope()
{
    static const ExtendedSearch::FolderScope scope{treeRoot, true, QStringLiteral("*.*")};
    return scope;
}

void Find(benchmark::State &state, bool ignoringCase)
{
    const ExtendedSearch::Pattern pattern{ignoringCase ? kNeedle.toUpper() : kNeedle, !ignoringCase};
    int hits = 0;
    for (auto _ : state)
        hits = int(ExtendedSearch::FindInFolder(Scope(), pattern).hits.size());
    if (hits != expectedHits)
        state.SkipWithError("the search found a different number of hits");
    state.counters["hits"] = hits;
}
BENCHMARK_CAPTURE(Find, MatchingCase, false)->Unit(benchmark::kMillisecond)->UseRealTime();
// The listing alone, which the find does on the calling thread before it searches the files on
// several: the part of a find that does not get faster with more cores.
void ListFiles(benchmark::State &state)
{
    qsizetype files = 0;
    for (auto _ : state)
        files = ExtendedSearch::ListFiles(Scope()).size();
    if (files != kFolders * kFilesPerFolder)
        state.SkipWithError("the listing found a different number of files");
    state.counters["files"] = double(files);
}
BENCHMARK(ListFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Find, IgnoringCase, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The number of matches rg reports ("path:count" lines), or -1 when it could not run.
int RipgrepMatches(const QStringList &extra, const QString &pattern)
{
    QProcess rg;
    rg.start(QStringLiteral("rg"),
             extra
                 + QStringList{QStringLiteral("--no-ignore"), QStringLiteral("--hidden"),
                               QStringLiteral("--count-matches"), QStringLiteral("-F"), pattern, treeRoot});
    if (!rg.waitForFinished(-1) || rg.exitStatus() != QProcess::NormalExit)
        return -1;
    int matches = 0;
    for (const QByteArray &line : rg.readAllStandardOutput().split('\n'))
        if (const qsizetype colon = line.lastIndexOf(':'); colon >= 0)
            matches += line.mid(colon + 1).toInt();
    return matches;
}

void Ripgrep(benchmark::State &state, bool ignoringCase)
{
    if (!haveRipgrep) {
        state.SkipWithError("rg is not installed");
        return;
    }
    const QStringList options = ignoringCase ? QStringList{QStringLiteral("-i")} : QStringList{};
    const QString pattern = ignoringCase ? kNeedle.toUpper() : kNeedle;
    int hits = 0;
    for (auto _ : state)
        hits = RipgrepMatches(options, pattern);
    if (hits != expectedHits)
        state.SkipWithError("rg found a different number of hits");
}
BENCHMARK_CAPTURE(Ripgrep, MatchingCase, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, IgnoringCase, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration turns the text into the other one and the next turns it back, so every run
// changes the same 500 files.
void ReplaceInFolder(benchmark::State &state)
{
    const QString backup = QDir::tempPath();
    bool forth = true;
    int changed = 0;
    for (auto _ : state) {
        const auto result = forth ? ExtendedSearch::ReplaceInFolder(Scope(), {kNeedle, true}, kOther, backup)
                                  : ExtendedSearch::ReplaceInFolder(Scope(), {kOther, true}, kNeedle, backup);
        changed = result.changedFiles;
        forth = !forth;
    }
    if (!forth)
        ExtendedSearch::ReplaceInFolder(Scope(), {kOther, true}, kNeedle, backup);
    if (changed != hitFiles.size())
        state.SkipWithError("the replace changed a different number of files");
    state.counters["files"] = changed;
}
BENCHMARK(ReplaceInFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void SedInPlace(benchmark::State &state)
{
    bool forth = true;
    bool ok = true;
    for (auto _ : state) {
        const QString script = forth ? QStringLiteral("s/%1/%2/g").arg(kNeedle, kOther)
                                     : QStringLiteral("s/%1/%2/g").arg(kOther, kNeedle);
        ok = ok && QProcess::execute(QStringLiteral("sed"), QStringList{QStringLiteral("-i"), script} + hitFiles) == 0;
        forth = !forth;
    }
    if (!forth)
        QProcess::execute(QStringLiteral("sed"),
                          QStringList{QStringLiteral("-i"), QStringLiteral("s/%1/%2/g").arg(kOther, kNeedle)}
                              + hitFiles);
    if (!ok)
        state.SkipWithError("sed failed");
}
BENCHMARK(SedInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    treeRoot = dir.path();
    BuildTree(treeRoot);
    haveRipgrep = !QStandardPaths::findExecutable(QStringLiteral("rg")).isEmpty();

    RecordingReporter reporter;
    reporter.RunAll(argc, argv);

    if (haveRipgrep) {
        reporter.printRatio("Find/MatchingCase", "Ripgrep/MatchingCase", "Extended find / rg -F");
        reporter.printRatio("Find/IgnoringCase", "Ripgrep/IgnoringCase", "Extended find ignoring case / rg -F -i");
    } else {
        std::printf("rg (ripgrep) is not installed: the find ratios are left out.\n");
    }
    reporter.printRatio("ReplaceInFolder", "SedInPlace", "Folder replace (search included) / sed -i on the hit files");
    return 0; // QTemporaryDir removes the tree
}
