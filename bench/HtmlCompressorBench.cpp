// Speed of the HTML compressor on about 50 MB of pages, and its output size next to
// html-minifier-terser's on the same files.
//
// The pages: every HTML page under /usr/share/doc (real pages that Debian packages ship, each
// compressed beside the style sheets and scripts it links), topped up to 50 MB with pages
// generated from a varied template. The comparison runs when node and the
// npm package html-minifier-terser are at hand: VELVOR_MINIFIER_DIR names the folder it was
// installed into with `npm install --prefix DIR html-minifier-terser` (default /tmp/minify);
// otherwise it is skipped with a message.
#include "publishing/compressor/HtmlCompressor.h"

#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

// Real pages are read until the total reaches this size, and generated pages then fill the rest;
// each loop tests the total before adding a page, so the corpus can pass it by up to one page.
constexpr qsizetype CorpusBytes = 50 * 1024 * 1024;

// pages and folders are parallel lists: entry i of one belongs with entry i of the other. Real
// pages come first, so any index below realPages is a page read from disk.
struct Corpus {
    QList<QByteArray> pages;
    // The folder of each real page, where the style sheets and scripts it links are read; empty
    // for a generated page.
    QStringList folders;
    // realBytes holds the real pages' total alone, taken before any generated page is added; bytes
    // is the whole corpus and serves as the input size in every percentage and speed.
    qsizetype realPages = 0;
    qint64 realBytes = 0;
    qint64 bytes = 0;
};

// Deterministic pages with what real pages hold: indentation, CR LF line ends, style and script
// blocks, tables, lists, forms, quoted attributes, comments, preformatted text, web-bot comments.
class PageGenerator
{
public:
    // Each call draws from the generator's one random engine, so the sequence of pages depends
    // only on the seed and on how many pages came before; a new PageGenerator starts the same
    // sequence over.
    QByteArray page()
    {
        QByteArray out;
        out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n";
        out += "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n";
        out += "  <title>" + words(4) + "</title>\r\n";
        out += "  <style type=\"text/css\">\r\n    body  {  font-family: Verdana, Arial;  margin: 0; }\r\n"
               "    .nav a  { color: #336699; }\r\n  </style>\r\n";
        out += "  <script type=\"text/javascript\">\r\n    function show(id)  {\r\n"
               "      var e = document.getElementById(id);  // toggle\r\n      e.style.display = \"block\";\r\n"
               "    }\r\n  </script>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n";
        out += "<!--webbot bot=\"Include\" U-Include=\"header.htm\" TAG=\"BODY\" startspan -->\r\n";
        out += "  <ul class=\"nav\">\r\n";
        // pick is inclusive at both ends, so the navigation list has 4 to 10 items.
        for (int i = 0, n = pick(4, 10); i < n; ++i)
            out += "    <li> <a href=\"" + word() + ".html\">" + words(2) + "</a> </li>\r\n";
        out += "  </ul>\r\n";
        for (int section = 0, n = pick(6, 20); section < n; ++section) {
            // Six outcomes, 0 to 5. Outcome 5 falls to default, so about one section in six has no
            // block before its heading.
            switch (pick(0, 5)) {
            case 0:
                out += "  <p align=\"center\">\r\n    <img src=\"images/" + word() + ".gif\" width=\""
                       + QByteArray::number(pick(20, 600)) + "\" height=\"" + QByteArray::number(pick(20, 400))
                       + "\" alt=\"" + words(3) + "\" border=\"0\">\r\n  </p>\r\n";
                break;
            case 1: {
                out += "  <table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\r\n";
                for (int r = 0, rows = pick(2, 12); r < rows; ++r) {
                    out += "    <tr>\r\n";
                    for (int c = 0; c < 4; ++c)
                        out += "      <td valign=\"top\"> " + words(pick(1, 5)) + " </td>\r\n";
                    out += "    </tr>\r\n";
                }
                out += "  </table>\r\n";
                break;
            }
            case 2:
                out += "  <form method=\"post\" action=\"/cgi-bin/" + word()
                       + ".cgi\">\r\n"
                         "    <input type=\"text\" name=\""
                       + word() + "\" value=\"" + word()
                       + "\" size=\"20\">\r\n"
                         "    <input type=\"submit\" value=\"Send it\">\r\n  </form>\r\n";
                break;
            case 3: out += "  <pre>\r\n    int  main()\r\n    {\r\n        return  0;\r\n    }\r\n  </pre>\r\n"; break;
            case 4: out += "  <!-- " + words(5) + " -->\r\n"; break;
            default: break;
            }
            out += "  <h2>" + words(pick(2, 6)) + "</h2>\r\n  <p>\r\n    ";
            // Named n2 because the section loop already declares n.
            for (int s = 0, n2 = pick(3, 12); s < n2; ++s) {
                // Styles 0 to 2 put markup before the sentence, and the other seven of ten leave
                // it as plain words.
                const int style = pick(0, 9);
                if (style == 0)
                    out += "<strong>" + words(2) + "</strong> ";
                else if (style == 1)
                    out += "<em>" + words(2) + "</em> ";
                else if (style == 2)
                    out += "<a href=\"http://www." + word() + ".com/" + word() + ".html\" target=\"_blank\">" + words(2)
                           + "</a> ";
                out += words(pick(6, 18)) + ".  ";
                // About one sentence in four is followed by a line break and the paragraph's
                // indentation.
                if (pick(0, 3) == 0)
                    out += "\r\n    ";
            }
            out += "\r\n  </p>\r\n";
        }
        out += "<!--webbot bot=\"Include\" endspan i-checksum=\"12345\" -->\r\n</body>\r\n</html>\r\n";
        return out;
    }

private:
    // A new distribution is made on each call and holds no state, so all randomness lives in
    // m_random.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    QByteArray word()
    {
        static const char *const vocabulary[] = {
            "site",   "page",  "editor", "server", "upload", "table", "colour", "image", "window", "folder",
            "link",   "style", "script", "list",   "form",   "menu",  "frame",  "text",  "report", "project",
            "design", "web",   "home",   "about",  "news",   "shop",  "travel", "music", "photo",  "garden"};
        // The vocabulary has 30 words, so the index is drawn from 0 to 29.
        return vocabulary[pick(0, int(std::size(vocabulary)) - 1)];
    }
    QByteArray words(int count)
    {
        QByteArray out;
        for (int i = 0; i < count; ++i) {
            // A space goes before every word but the first, so words(3) gives three words with two
            // spaces between them.
            if (i)
                out += ' ';
            out += word();
        }
        return out;
    }

    // A fixed seed makes the generated pages identical from run to run, so output sizes stay
    // comparable between runs.
    std::mt19937 m_random{20240501};
};

// Unreadable or empty files are skipped. Each kept page records its absolute folder for the
// compressor. If /usr/share/doc yields nothing, the whole corpus is generated.
Corpus buildCorpus()
{
    Corpus corpus;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")},
                    QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext() && corpus.bytes < CorpusBytes) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            continue;
        corpus.pages << file.readAll();
        corpus.folders << QFileInfo(file.fileName()).absolutePath();
        corpus.bytes += corpus.pages.last().size();
    }
    corpus.realPages = corpus.pages.size();
    // This snapshot is the denominator printRealPages uses for the real pages' percentage.
    corpus.realBytes = corpus.bytes;
    PageGenerator generator;
    while (corpus.bytes < CorpusBytes) {
        corpus.pages << generator.page();
        // The empty folder keeps folders aligned with pages.
        corpus.folders << QString();
        corpus.bytes += corpus.pages.last().size();
    }
    return corpus;
}

// The corpus is built once, on the first call. runCompressor calls this before its timed loop, so
// the build time is not counted in any iteration.
const Corpus &corpus()
{
    static const Corpus instance = buildCorpus();
    return instance;
}

// Only these three passes are switched off. Every other option stays at HtmlCompressor's defaults.
HtmlCompressor uploadCompressor()
{
    HtmlCompressor compressor;
    compressor.Center = false;
    compressor.InvCommas = false;
    compressor.BlockquoteToUl = false;
    return compressor;
}

// Only BlockquoteToUl is set here; every other option, Center and InvCommas included, stays at its
// default.
HtmlCompressor everyPassCompressor()
{
    HtmlCompressor compressor;
    compressor.BlockquoteToUl = true;
    return compressor;
}

// Each iteration compresses every page once with its folder. DoNotOptimize keeps the result from
// being discarded.
void runCompressor(benchmark::State &state, const HtmlCompressor &compressor)
{
    const Corpus &pages = corpus();
    for (auto _ : state) {
        for (qsizetype i = 0; i < pages.pages.size(); ++i)
            benchmark::DoNotOptimize(compressor.CompressText(pages.pages[i], pages.folders[i]));
    }
    // This gives throughput in the report. For example, 3 iterations over 52,428,800 bytes counts
    // 157,286,400 bytes processed.
    state.SetBytesProcessed(state.iterations() * pages.bytes);
}

void BM_CompressUploadPasses(benchmark::State &state)
{
    runCompressor(state, uploadCompressor());
}
BENCHMARK(BM_CompressUploadPasses)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompressEveryPass(benchmark::State &state)
{
    runCompressor(state, everyPassCompressor());
}
BENCHMARK(BM_CompressEveryPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// failures is only filled in by the html-minifier-terser run. realOutputBytes and realUnchanged
// are only filled in by measureOurs.
struct Measure {
    qint64 outputBytes = 0;
    double seconds = 0;
    int failures = 0;
    // Of the real pages alone: their output, and how many came out byte for byte as they were.
    qint64 realOutputBytes = 0;
    int realUnchanged = 0;
};

// Makes one timed pass over the whole corpus. Real pages are also tallied apart, using i <
// realPages, because they come first.
Measure measureOurs(const HtmlCompressor &compressor)
{
    const Corpus &pages = corpus();
    Measure measure;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < pages.pages.size(); ++i) {
        const QByteArray output = compressor.CompressText(pages.pages[i], pages.folders[i]);
        measure.outputBytes += output.size();
        if (i < pages.realPages) {
            measure.realOutputBytes += output.size();
            // A page counts as unchanged only when the whole output equals the input byte for
            // byte.
            measure.realUnchanged += output == pages.pages[i] ? 1 : 0;
        }
    }
    measure.seconds = double(clock.nsecsElapsed()) / 1e9;
    return measure;
}

// The percentage here is taken against realBytes, not the whole corpus.
void printRealPages(const Measure &m)
{
    const Corpus &pages = corpus();
    std::printf("%-62s %11lld %7.1f%%   (%d of %lld pages unchanged)\n", "  of which the real pages",
                static_cast<long long>(m.realOutputBytes), 100.0 * double(m.realOutputBytes) / double(pages.realBytes),
                m.realUnchanged, static_cast<long long>(pages.realPages));
}

// Runs html-minifier-terser over the pages written to files; false when it cannot run.
bool measureMinifier(const QStringList &files, const QString &options, const QString &moduleFolder, Measure *measure,
                     QString *why)
{
    // Searches PATH for node; an empty result means it was not found.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        *why = QStringLiteral("node is not installed");
        return false;
    }
    // The folder and the two files in it are removed when the function returns, which is after
    // node has finished.
    QTemporaryDir work;
    const QString listPath = work.filePath(QStringLiteral("files.txt"));
    const QString scriptPath = work.filePath(QStringLiteral("minify.js"));
    QFile list(listPath);
    QFile script(scriptPath);
    if (!work.isValid() || !list.open(QIODevice::WriteOnly) || !script.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("cannot write the temporary files");
        return false;
    }
    // One path per line, which is how the script splits them.
    list.write(files.join(u'\n').toUtf8());
    list.close();
    // The script receives the module folder, the file list and the JSON options as argv[2] to
    // argv[4]. It reads pages as latin1 so its byte counts match the bytes written. It times only
    // the minify calls. A page that throws counts its input size as its output and adds one to
    // failures.
    script.write(R"(
const fs = require('fs');
const { minify } = require(process.argv[2]);
const files = fs.readFileSync(process.argv[3], 'utf8').split('\n');
const options = JSON.parse(process.argv[4]);
(async () => {
  let out = 0, seconds = 0, failures = 0;
  for (const f of files) {
    const text = fs.readFileSync(f, 'latin1');
    const start = process.hrtime.bigint();
    try { out += Buffer.byteLength(await minify(text, options), 'latin1'); }
    catch (e) { failures++; out += Buffer.byteLength(text, 'latin1'); }
    seconds += Number(process.hrtime.bigint() - start) / 1e9;
  }
  console.log(JSON.stringify({ out, seconds, failures }));
})();
)");
    script.close();
    QProcess process;
    // The argument order matches process.argv: [0] is node, [1] is the script, then 2, 3 and 4 as
    // the script reads them.
    process.start(node, {scriptPath, moduleFolder, listPath, options});
    // Waits up to 30 minutes. A timeout or a nonzero exit gives false, with the first 300
    // characters of node's error output as the reason.
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0) {
        *why = QStringLiteral("node failed: ") + QString::fromUtf8(process.readAllStandardError()).left(300);
        return false;
    }
    const QByteArray answer = process.readAllStandardOutput();
    // Finds "key": and reads up to the next comma or closing brace. For example, in
    // {"out":123,"seconds":4.5,"failures":0}, "out" gives 123, and "failures" gives 0 once the "}"
    // is cut off. A key that is missing gives 0.
    const auto number = [&](const char *key) {
        const qsizetype at = answer.indexOf(QByteArray("\"") + key + "\":");
        return at < 0 ? 0.0
                      : answer.mid(at + qsizetype(strlen(key)) + 3).split(',').first().split('}').first().toDouble();
    };
    measure->outputBytes = qint64(number("out"));
    measure->seconds = number("seconds");
    measure->failures = int(number("failures"));
    return true;
}

// The percentage and the speed are both taken against the whole corpus, in decimal megabytes. For
// example, 52,428,800 bytes in 2 s prints 26.2 MB/s.
void printRow(const char *name, const Measure &m)
{
    const double input = double(corpus().bytes);
    std::printf("%-62s %11lld %7.1f%% %8.2f s %8.1f MB/s", name, static_cast<long long>(m.outputBytes),
                100.0 * double(m.outputBytes) / input, m.seconds, input / 1e6 / m.seconds);
    if (m.failures)
        std::printf("  (%d pages refused, counted unchanged)", m.failures);
    std::printf("\n");
}

// Our two rows are always printed. The minifier rows follow only if the package is found.
void compareWithMinifier()
{
    const Corpus &pages = corpus();
    std::printf("\nCorpus: %lld pages (%lld from /usr/share/doc, the rest generated), %.1f MB\n",
                static_cast<long long>(pages.pages.size()), static_cast<long long>(pages.realPages),
                double(pages.bytes) / 1e6);
    std::printf("%-62s %11s %8s %10s %13s\n", "", "output", "of input", "time", "speed");
    const Measure upload = measureOurs(uploadCompressor());
    printRow("HtmlCompressor, upload passes", upload);
    printRealPages(upload);
    const Measure everyPass = measureOurs(everyPassCompressor());
    printRow("HtmlCompressor, every pass (quotes, centre, block quotes too)", everyPass);
    printRealPages(everyPass);

    // Falls back to /tmp/minify when VELVOR_MINIFIER_DIR is not set.
    const QString folder = qEnvironmentVariable("VELVOR_MINIFIER_DIR", QStringLiteral("/tmp/minify"));
    const QString module = folder + QStringLiteral("/node_modules/html-minifier-terser");
    // The package counts as installed when its package.json exists.
    if (!QFileInfo::exists(module + QStringLiteral("/package.json"))) {
        std::printf("html-minifier-terser comparison skipped: no package in %s "
                    "(npm install --prefix DIR html-minifier-terser; VELVOR_MINIFIER_DIR=DIR)\n",
                    qPrintable(folder));
        return;
    }
    QTemporaryDir pageDir;
    QStringList files;
    // Each page is written under its index. A short write of any page abandons the whole
    // comparison.
    for (qsizetype i = 0; i < pages.pages.size(); ++i) {
        const QString path = pageDir.filePath(QStringLiteral("page%1.html").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pages.pages[i]) != pages.pages[i].size()) {
            std::printf("html-minifier-terser comparison skipped: cannot write the pages\n");
            return;
        }
        files << path;
    }
    // The second run adds removeAttributeQuotes to the first run's options, so the two rows show
    // what quote removal gains.
    const struct {
        const char *name;
        const char *options;
    } runs[] = {
        {"html-minifier-terser, collapseWhitespace+conservativeCollapse",
         R"({"collapseWhitespace":true,"conservativeCollapse":true})"},
        {"html-minifier-terser, the above + removeAttributeQuotes",
         R"({"collapseWhitespace":true,"conservativeCollapse":true,"removeAttributeQuotes":true})"},
    };
    for (const auto &run : runs) {
        Measure measure;
        QString why;
        // Each run is independent: one that cannot run skips only its own row.
        if (measureMinifier(files, QString::fromLatin1(run.options), module, &measure, &why))
            printRow(run.name, measure);
        else
            std::printf("html-minifier-terser comparison skipped: %s\n", qPrintable(why));
    }
}

} // namespace

// Extra arguments that google-benchmark does not recognise end the program with 1. The comparison
// runs after the benchmarks, whatever filter was given, and the program returns 0 once it has run.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareWithMinifier();
    return 0;
}
