// Documents in the shared source editor, as the program opens them: with their colouring, in an
// editor on the screen. Opening a 20 MB page to its coloured first screen (beside the same open
// without colouring, reading the file with cat, and the memory it takes), for a page of table rows,
// one of short lines and one of long mixed lines; one key typed at the end of a 20 MB page (beside
// one typed at its top, and one at the end of the same rows in a windows-1252 page, which the
// editor holds decoded, with opening that page against opening the UTF-8 one; the same for a
// Shift_JIS page, held decoded too, typed into at its top and its end); switching between
// two large documents and between two tiny ones; typing one character in a 5 MB line. The ratios to
// the anchors are printed at the end.
#include "RecordingReporter.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

// Under valgrind --tool=callgrind --collect-atstart=no the typing benchmarks count the
// instructions of their keys alone, a figure that a busy machine does not disturb.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELVOR_COUNT_INSTRUCTIONS() CALLGRIND_TOGGLE_COLLECT
#else
#define VELVOR_COUNT_INSTRUCTIONS()
#endif

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A page of about Size bytes: the head, then rows until the size is reached, then the end.
QString writePage(const QString &name, qsizetype size, const QByteArray &head,
                  const std::function<QByteArray(int)> &row)
{
    const QString path = folder().path() + QLatin1Char('/') + name;
    if (QFile::exists(path))
        return path;
    QByteArray html = head;
    html.reserve(size + 4096);
    for (int n = 1; html.size() < size; ++n)
        html += row(n);
    html += "</body>\r\n</html>\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(html);
    return path;
}

const QByteArray pageHead("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                          "<title>Big</title>\r\n</head>\r\n<body>\r\n");

QByteArray tableRow(int row)
{
    return "<tr><td class=\"cell\">Row " + QByteArray::number(row)
           + "</td><td><a href=\"page.html\">a link</a> and some text</td></tr>\r\n";
}

// A page of about Size bytes of table rows, CR LF line ends.
QString pageFile(const QString &name, qsizetype size)
{
    return writePage(name, size, pageHead, tableRow);
}

// The same rows, with curly quotes, an accented letter and a euro sign in each, in a page that
// declares ISO-8859-1, read as windows-1252: the editor holds it decoded, one character a byte.
QString legacyPageFile()
{
    return writePage(QStringLiteral("legacy.html"), 20 << 20,
                     "<html>\r\n<head>\r\n<meta charset=\"iso-8859-1\">\r\n</head>\r\n<body>\r\n",
                     [](int row) { return tableRow(row).replace("some text", "some \x93text\x94 caf\xe9 \x80"); });
}

// The same rows with Japanese text in each, in a page that declares Shift_JIS and holds one
// invalid sequence near its top: the editor holds it decoded, characters of one and two bytes.
QString shiftJisPageFile()
{
    return writePage(
        QStringLiteral("shift-jis.html"), 20 << 20,
        "<html>\r\n<head>\r\n<meta charset=\"shift_jis\">\r\n<!-- \x81 -->\r\n</head>\r\n<body>\r\n", [](int row) {
            // "some text" as katakana, kanji and a one-byte katakana
            return tableRow(row).replace("some text", "\x83\x65\x83\x58\x83\x67 \x93\xfa\x96{\x8c\xea \xb1");
        });
}

// A page of short paragraphs, one a line.
QString shortLinesFile()
{
    return writePage(QStringLiteral("short.html"), 20 << 20, pageHead,
                     [](int row) { return "<p>line of text " + QByteArray::number(row) + "</p>\r\n"; });
}

// A page of lines of about 6 KB, each mixing tags, attributes in every quoting, entities,
// comments, a script and a style.
QString longMixedLinesFile()
{
    return writePage(QStringLiteral("mixed.html"), 20 << 20, pageHead, [](int row) {
        const QByteArray n = QByteArray::number(row);
        QByteArray line;
        for (int piece = 0; line.size() < 6000; ++piece)
            line += "<div class=\"c" + n + "\" id='d" + QByteArray::number(piece)
                    + "' title=plain>Text &amp; more "
                      "<a href=\"page.html?a=1&amp;b=2\">link "
                    + n
                    + "</a> <!-- a note --> <b>bold</b> &#160; "
                      "<img src=x.png alt=\"\" width=10><script>var a = 1 < 2;</script><style>p { color: red }</style>"
                      "<?php echo 'x'; ?> plain words</div>";
        return line + "\r\n";
    });
}

// One line of Size bytes.
QString longLineFile(qsizetype size)
{
    const QString path = folder().path() + QStringLiteral("/line.html");
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("<p>" + QByteArray(size, 'x') + "</p>");
    }
    return path;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Main-thread CPU time, as the user feels it between keys.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The shared editor on the screen, with the program's highlighting files (or with none: no colouring).
struct Workspace {
    explicit Workspace(bool colouring = true)
    {
        SetWorkspace(&workspace);
        SetPromptHandler([](const PromptRequest &) { return PromptButton::No; });
        workspace.SynEditor()->SetParserFolder(colouring ? QStringLiteral(VELVOR_SOURCE_DIR "/data/Parsers2/")
                                                         : folder().path());
        workspace.SynEditor()->resize(1000, 700);
        workspace.SynEditor()->show();
    }
    ~Workspace()
    {
        for (int i = workspace.Count() - 1; i >= 0; --i)
            workspace.Record(i)->Modified = false;
        DocumentCloseAll();
        SetWorkspace(nullptr);
        SetPromptHandler({});
    }
    QsciScintilla *editor() const { return workspace.SynEditor()->Editor(); }
    // Draws what the editor shows now, as the window system would ask for it.
    void draw() const { editor()->viewport()->repaint(); }
    // Whether the text on the screen has its colours (the end of the last line shown is styled).
    bool firstScreenColoured() const
    {
        const long lastLine = editor()->SendScintilla(
            QsciScintilla::SCI_DOCLINEFROMVISIBLE,
            static_cast<unsigned long>(editor()->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE)
                                       + editor()->SendScintilla(QsciScintilla::SCI_LINESONSCREEN)));
        const long end = editor()->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION,
                                                 static_cast<unsigned long>(lastLine));
        return editor()->lexer() && editor()->SendScintilla(QsciScintilla::SCI_GETENDSTYLED) >= end;
    }
    DocumentWorkspace workspace;
};

void BM_Cat20MB(benchmark::State &state)
{
    const QString path = pageFile(QStringLiteral("big.html"), 20 << 20);
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), {path});
        cat.waitForFinished(-1);
    }
}
BENCHMARK(BM_Cat20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the page until its first screen is drawn, the memory it adds, and whether the screen
// was coloured. One open beforehand, untimed, reads the file into the system's cache and makes
// what the first open of any page makes, so that each figure is the page's own.
void openPage(benchmark::State &state, const QString &path, bool colouring)
{
    Workspace ws(colouring);
    DocumentOpen(path);
    ws.draw();
    QCoreApplication::processEvents();
    DocumentClose(-1);
    QCoreApplication::processEvents();
    long growth = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        DocumentOpen(path);
        ws.draw();
        state.PauseTiming();
        // What the editor goes on with in the background (wrapping and styling the rest a part at
        // a time) is not part of the open.
        QCoreApplication::processEvents();
        growth = std::max(growth, residentKiB() - before);
        if (colouring && !ws.firstScreenColoured())
            state.SkipWithError("the first screen was drawn without its colours");
        DocumentClose(-1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = double(QFile(path).size()) / (1 << 20);
    state.counters["resident_growth_MiB"] = double(growth) / 1024;
    state.counters["growth_per_file_size"] = double(growth) * 1024 / double(QFile(path).size());
}

void BM_Open20MBWithoutColouring(benchmark::State &state)
{
    openPage(state, pageFile(QStringLiteral("big.html"), 20 << 20), false);
}
void BM_Open20MB(benchmark::State &state)
{
    openPage(state, pageFile(QStringLiteral("big.html"), 20 << 20), true);
}
void BM_Open20MBShortLines(benchmark::State &state)
{
    openPage(state, shortLinesFile(), true);
}
void BM_Open20MBLongMixedLines(benchmark::State &state)
{
    openPage(state, longMixedLinesFile(), true);
}
void BM_Open20MBLongMixedLinesWithoutColouring(benchmark::State &state)
{
    openPage(state, longMixedLinesFile(), false);
}
BENCHMARK(BM_Open20MBWithoutColouring)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Open20MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Open20MBShortLines)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Open20MBLongMixedLines)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Open20MBLongMixedLinesWithoutColouring)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
void BM_Open20MBLegacyEncoding(benchmark::State &state)
{
    openPage(state, legacyPageFile(), true);
}
BENCHMARK(BM_Open20MBLegacyEncoding)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
void BM_Open20MBShiftJis(benchmark::State &state)
{
    openPage(state, shiftJisPageFile(), true);
}
BENCHMARK(BM_Open20MBShiftJis)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A 50 MB page of the same rows, coloured: the open grows with the page's size, no faster.
void BM_Open50MB(benchmark::State &state)
{
    openPage(state, pageFile(QStringLiteral("big50.html"), 50 << 20), true);
}
BENCHMARK(BM_Open50MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Types one key into the editor and lets it draw; the main thread's CPU time it took.
double typeKey(QsciScintilla *editor, Qt::Key key, const QString &text)
{
    const double start = threadSeconds();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(editor, &press);
    QCoreApplication::sendEvent(editor, &release);
    QCoreApplication::processEvents();
    return threadSeconds() - start;
}

// One key typed at a place in a coloured 20 MB page on the screen, with what it draws; the time
// is the main thread's CPU time, what the user waits for between keys. The page is first left to
// finish what the editor does once after an open, so that each key pays only for itself: the
// first keys typed into a page just read grow the editor's text buffer (it holds the page with no
// room to spare), a copy of the whole page, and the first key away from the end moves the buffer's
// gap there; afterwards the buffer has megabytes of room. Keys typed and removed before the timed
// ones pay for that; the most one of them took is the counter first_keys_max_ms. Without them the
// one copy of a few hundred milliseconds fell into the few keys that Google Benchmark times after
// each new open and made them look ten times dearer than typing is. Then the editor wraps and
// styles the rest of the page in the background, a part at a time.
void typeAt(benchmark::State &state, const QString &path, bool atEnd)
{
    Workspace ws;
    DocumentOpen(path);
    QsciScintilla *editor = ws.editor();
    editor->SendScintilla(atEnd ? QsciScintillaBase::SCI_DOCUMENTEND : QsciScintillaBase::SCI_DOCUMENTSTART);
    ws.draw();
    QCoreApplication::processEvents();
    constexpr int WarmUpKeys = 64;
    double firstKeysMax = 0;
    for (int key = 0; key < WarmUpKeys; ++key)
        firstKeysMax = std::max(firstKeysMax, typeKey(editor, Qt::Key_A, QStringLiteral("a")));
    for (int key = 0; key < WarmUpKeys; ++key)
        firstKeysMax = std::max(firstKeysMax, typeKey(editor, Qt::Key_Backspace, QString()));
    ws.draw();
    // A key typed meanwhile may start the background work over from its line. Done when the
    // event loop has run quietly for a while.
    for (int round = 0, quiet = 0; round < 100000 && quiet < 50; ++round) {
        const double start = threadSeconds();
        QCoreApplication::processEvents();
        quiet = threadSeconds() - start < 0.0005 ? quiet + 1 : 0;
    }
    if (!ws.firstScreenColoured())
        state.SkipWithError("the page was drawn without its colours");
    for (auto _ : state) {
        VELVOR_COUNT_INSTRUCTIONS();
        const double seconds = typeKey(editor, Qt::Key_A, QStringLiteral("a"));
        VELVOR_COUNT_INSTRUCTIONS();
        state.SetIterationTime(seconds);
    }
    state.counters["first_keys_max_ms"] = firstKeysMax * 1000;
}

void BM_TypeAtTopOf20MB(benchmark::State &state)
{
    typeAt(state, pageFile(QStringLiteral("big.html"), 20 << 20), false);
}
void BM_TypeAtEndOf20MB(benchmark::State &state)
{
    typeAt(state, pageFile(QStringLiteral("big.html"), 20 << 20), true);
}
// The same in the windows-1252 page.
void BM_TypeAtEndOf20MBLegacyEncoding(benchmark::State &state)
{
    typeAt(state, legacyPageFile(), true);
}
// The same in the Shift_JIS page, at its top (where the file offsets of every line after the key
// are counted again) and at its end.
void BM_TypeAtTopOf20MBShiftJis(benchmark::State &state)
{
    typeAt(state, shiftJisPageFile(), false);
}
void BM_TypeAtEndOf20MBShiftJis(benchmark::State &state)
{
    typeAt(state, shiftJisPageFile(), true);
}
BENCHMARK(BM_TypeAtTopOf20MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TypeAtTopOf20MBShiftJis)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TypeAtEndOf20MBShiftJis)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TypeAtEndOf20MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TypeAtEndOf20MBLegacyEncoding)->Unit(benchmark::kMillisecond)->UseManualTime();

void switchTabs(benchmark::State &state, qsizetype size)
{
    Workspace ws;
    DocumentOpen(pageFile(QStringLiteral("a%1.html").arg(size), size));
    DocumentOpen(pageFile(QStringLiteral("b%1.html").arg(size), size));
    int next = 0;
    for (auto _ : state) {
        ws.workspace.ActivateTab(next);
        next = 1 - next;
    }
}

void BM_SwitchTabs20MB(benchmark::State &state)
{
    switchTabs(state, 20 << 20);
}
void BM_SwitchTabsTiny(benchmark::State &state)
{
    switchTabs(state, 200);
}
BENCHMARK(BM_SwitchTabs20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchTabsTiny)->Unit(benchmark::kMillisecond);

void BM_TypeInA5MBLine(benchmark::State &state)
{
    Workspace ws;
    DocumentOpen(longLineFile(5 << 20));
    QsciScintilla *editor = ws.editor();
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(2 << 20));
    QCoreApplication::processEvents();
    for (auto _ : state)
        typeKey(editor, Qt::Key_A, QStringLiteral("a"));
}
BENCHMARK(BM_TypeInA5MBLine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingReporter reporter;
    reporter.RunAll(argc, argv);
    reporter.printRatio("BM_Open20MB/iterations:5", "BM_Open20MBWithoutColouring/iterations:5",
                        "Opening a 20 MB page coloured, against uncoloured,", "the coloured open");
    reporter.printRatio("BM_Open20MBLongMixedLines/iterations:5",
                        "BM_Open20MBLongMixedLinesWithoutColouring/iterations:5",
                        "Opening a 20 MB page of long mixed lines coloured, against uncoloured,", "the coloured open");
    reporter.printRatio("BM_Open20MB/iterations:5", "BM_Cat20MB", "Opening a 20 MB page coloured, against cat,",
                        "the open");
    const double top = reporter.timeOf("BM_TypeAtTopOf20MB/manual_time");
    const double end = reporter.timeOf("BM_TypeAtEndOf20MB/manual_time");
    if (top > 0 && end > 0)
        std::printf("Key at the end of a 20 MB page: %.2f ms of main-thread CPU; at its top: %.2f ms; ratio %.2f\n",
                    end, top, end / top);
    const double legacy = reporter.timeOf("BM_TypeAtEndOf20MBLegacyEncoding/manual_time");
    if (legacy > 0 && end > 0)
        std::printf("Key at the end of a 20 MB page in windows-1252: %.2f ms; in UTF-8: %.2f ms\n", legacy, end);
    reporter.printRatio("BM_Open20MBLegacyEncoding/iterations:5", "BM_Open20MB/iterations:5",
                        "Opening a 20 MB windows-1252 page, against the UTF-8 one,", "the windows-1252 open");
    return 0;
}
