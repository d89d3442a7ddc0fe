// Switching a 1 MB page of mixed content from the code view to the visual editor and back, with
// the real web engine on the offscreen screen: first as the user does it, through the main
// window's tabs (the whole switch and each of its two steps), then through the editor's own
// calls: the whole switch (code -> visual -> code, with and without an
// edit) and each of its parts, so that the time can be placed: preparing the page text, handing it
// to the engine, the engine's parse, the first layout, the way back, and the host page that a new
// document may need; also the first layout with the page's pictures found on disk, and the time
// until the whole page is in and laid out (a big page is shown before the part past its first
// screens comes in). Every switch timed here comes after the engine was started; the first switch
// of a run, as the user sees it from the click, is timed by FirstSwitchBench on the real program.
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"
#include "platform/pages/PageView.h"
#include "shell/MainWindow.h"
#include "visual/VisualEditor.h"

#include "BenchWindow.h"
#include "MixedPage.h"
#include "OffscreenPageEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <unistd.h>

namespace {

struct Bench {
    QByteArray page = mixedPage(1024 * 1024);
    TVisualEditor editor;
    QTemporaryDir folder; // the page's folder, with its pictures
    Bench()
    {
        editor.resize(1000, 800);
        editor.show();
        // Starts the page engine, as the first visit of the visual view does.
        editor.LoadSource("<html><body></body></html>");
        editor.NewDocument();
        // A small GIF for every picture the page names.
        static const QByteArray gif = QByteArray::fromBase64(
            "R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
        QDir(folder.path()).mkpath(QStringLiteral("images"));
        for (int i = 0; i < 3; ++i) {
            QFile file(folder.filePath(QStringLiteral("images/p%1.gif").arg(i)));
            if (file.open(QIODevice::WriteOnly))
                file.write(gif);
        }
    }
};

// Made in main once the application exists, and gone before it ends.
Bench *current = nullptr;

Bench &bench()
{
    return *current;
}

// The real main window, over the program's data files and a private user folder, with the page
// opened from a file beside its pictures; its pages are changed through the page control's tabs,
// as a click on a tab changes them.
struct WindowBench {
    QTemporaryDir home;
    QString file;
    std::unique_ptr<TfrmVHEditor> window;

    WindowBench(const Bench &b)
    {
        window = OpenBenchWindow(home);
        file = b.folder.filePath(QStringLiteral("page.php"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(b.page);
        out.close();
        DocumentOpen(file);
    }

    // The page control to the page, and what the change leaves queued done; for the visual editor
    // also the first layout of what it shows. True when the page is shown.
    bool showPage(int page)
    {
        window->pcEditor->setCurrentIndex(page);
        if (page == WorkspaceHost::VisualPage)
            inPage(QStringLiteral("document.body.offsetHeight"));
        QCoreApplication::processEvents();
        return window->pcEditor->currentIndex() == page;
    }
    // A big page comes in slice by slice after it shows; this brings the rest in and lays it out, as
    // it is after the user has been in the visual view for a few seconds.
    void wholePageIn() { inPage(QStringLiteral("while (velvor.loadMore()); document.body.offsetHeight")); }
    // Runs the script in the page and waits for it. Like the editor's own slices it is no call of
    // the program's that may change the page (those go through Evaluate, which the way back then
    // has to ask the page about).
    void inPage(const QString &script)
    {
        QEventLoop loop;
        window->VisualEditor->View()->runJavaScript(script, [&loop](const QVariant &) { loop.quit(); });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QByteArray codeText() const { return window->SynEditor->Text(); }
};

WindowBench *currentWindow = nullptr;

WindowBench &windowBench()
{
    if (!currentWindow)
        currentWindow = new WindowBench(bench());
    return *currentWindow;
}

// Code view to visual editor: a new document, the page loaded, and what is shown laid out.
void enterVisual(Bench &b)
{
    b.editor.NewDocument();
    b.editor.LoadSource(b.page);
    b.editor.Evaluate(QStringLiteral("document.body.offsetHeight"));
}

// Visual editor to code view: the page's bytes, and the editor emptied.
QByteArray leaveVisual(Bench &b)
{
    b.editor.StopLoad();
    const QByteArray text = b.editor.DocumentHtml();
    b.editor.NewDocument();
    return text;
}

// The whole switch, code -> visual -> code, without an edit: the figure that counts.
void BM_SwitchRoundTrip(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        enterVisual(b);
        if (leaveVisual(b) != b.page)
            state.SkipWithError("the unchanged page did not come back byte for byte");
    }
    state.counters["page bytes"] = double(b.page.size());
}

void BM_SwitchRoundTripWithOneEdit(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        enterVisual(b);
        const QList<TVisualEditor::Word> words = b.editor.Words();
        b.editor.SelectText(words[1].node, words[1].offset, int(words[1].text.size()));
        b.editor.ExecCommand(QStringLiteral("bold"));
        if (!leaveVisual(b).contains("<b>here</b>"))
            state.SkipWithError("the edit did not come back");
    }
}

void BM_CodeToVisual(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state)
        enterVisual(b);
}

// Code view to visual editor, and on until the whole page is in and laid out: at once, as when a
// command needs all of it; and slice by slice, as the program brings it in after the page shows.
void BM_CodeToVisualWholePageAtOnce(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        enterVisual(b);
        b.editor.Evaluate(QStringLiteral("while (velvor.loadMore()); document.body.offsetHeight"));
    }
}

void BM_CodeToVisualWholePageInSlices(benchmark::State &state)
{
    Bench &b = bench();
    const QString elements = QStringLiteral("document.body.getElementsByTagName('*').length");
    enterVisual(b);
    const int all = b.editor.Evaluate(QStringLiteral("while (velvor.loadMore()); ") + elements).value_or(0).toInt();
    for (auto _ : state) {
        enterVisual(b);
        while (b.editor.Evaluate(elements).value_or(all).toInt() < all)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        b.editor.Evaluate(QStringLiteral("document.body.offsetHeight"));
    }
}

void BM_VisualToCodeUnchanged(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        enterVisual(b);
        state.ResumeTiming();
        if (leaveVisual(b) != b.page)
            state.SkipWithError("the unchanged page did not come back byte for byte");
    }
}

void BM_VisualToCodeAfterOneEdit(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        enterVisual(b);
        const QList<TVisualEditor::Word> words = b.editor.Words();
        b.editor.SelectText(words[1].node, words[1].offset, int(words[1].text.size()));
        b.editor.ExecCommand(QStringLiteral("bold"));
        state.ResumeTiming();
        if (!leaveVisual(b).contains("<b>here</b>"))
            state.SkipWithError("the edit did not come back");
    }
}

// Part: the page text prepared in the program (charset, server blocks, markers) and written as
// the script literal that carries it.
void BM_PartPreparePageText(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        const VisualHandover handover(b.page);
        benchmark::DoNotOptimize(TVisualEditor::ScriptString(handover.pageText()));
    }
}

// Part: the literal handed to the engine and read there, nothing done with it.
void BM_PartHandToEngine(benchmark::State &state)
{
    Bench &b = bench();
    const QString literal = TVisualEditor::ScriptString(VisualHandover(b.page).pageText());
    for (auto _ : state)
        b.editor.Evaluate(QStringLiteral("(") + literal + QStringLiteral(").length"));
}

// Part: the engine's parse of the page text, timed inside the page.
void BM_PartParseInEngine(benchmark::State &state)
{
    Bench &b = bench();
    b.editor.Evaluate(QStringLiteral("window.benchText = ")
                      + TVisualEditor::ScriptString(VisualHandover(b.page).pageText()));
    for (auto _ : state) {
        const std::optional<QVariant> ms = b.editor.Evaluate(
            QStringLiteral("(() => { const t = performance.now(); new DOMParser().parseFromString(window.benchText, "
                           "'text/html'); return performance.now() - t; })()"));
        state.SetIterationTime(ms ? ms->toDouble() / 1000.0 : 0.0);
    }
    b.editor.Evaluate(QStringLiteral("delete window.benchText"));
}

// Part: the first layout of what the loaded page shows (the load itself not timed).
void BM_PartFirstLayout(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.editor.NewDocument();
        b.editor.LoadSource(b.page);
        state.ResumeTiming();
        b.editor.Evaluate(QStringLiteral("document.body.offsetHeight"));
    }
}

// Part: laying the page out once more from scratch (the body gets a new width), timed inside the
// page: the engine's own layout work without the first style and font resolution.
void BM_PartRelayout(benchmark::State &state)
{
    Bench &b = bench();
    enterVisual(b);
    b.editor.Evaluate(QStringLiteral("while (velvor.loadMore());"));
    int width = 900;
    for (auto _ : state) {
        const std::optional<QVariant> ms = b.editor.Evaluate(
            QStringLiteral("(() => { const t = performance.now(); document.body.style.width = '%1px'; "
                           "document.body.offsetHeight; return performance.now() - t; })()")
                .arg(width--));
        state.SetIterationTime(ms ? ms->toDouble() / 1000.0 : 0.0);
    }
    b.editor.NewDocument();
}

// Parts of the load inside the page (the engine's parse, moving the nodes into the edited
// document, the numbering of the elements, finding the end marker, reading what lies outside the
// body, the marks of comments and hidden fields, holding back what lies past the first screens,
// the first snapshot of the selection and command states, which lays out what is shown), as the
// editor's script times them; and the whole load as the program waits for it.
void BM_PartsOfTheLoad(benchmark::State &state)
{
    Bench &b = bench();
    std::map<QString, double> sums;
    for (auto _ : state) {
        state.PauseTiming();
        b.editor.NewDocument();
        state.ResumeTiming();
        b.editor.LoadSource(b.page);
        state.PauseTiming();
        const std::optional<QVariant> times = b.editor.Evaluate(QStringLiteral("velvor.loadTimes()"));
        const QVariantMap map = times ? times->toMap() : QVariantMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            sums[it.key()] += it.value().toDouble();
        state.ResumeTiming();
    }
    for (const auto &[name, sum] : sums)
        state.counters[(name + QStringLiteral(" ms")).toStdString()] = sum / double(state.iterations());
}

// Part: an empty document after a page, as the way back ends.
void BM_PartNewDocument(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.editor.LoadSource(b.page);
        state.ResumeTiming();
        b.editor.NewDocument();
    }
}

// Code view to visual editor with the page's folder as base, so that its pictures load from disk.
void BM_CodeToVisualWithPictures(benchmark::State &state)
{
    Bench &b = bench();
    b.editor.SetBaseUrl(b.folder.path() + QLatin1Char('/'));
    for (auto _ : state)
        enterVisual(b);
    b.editor.SetBaseUrl(QString());
}

// The real switch, as the user makes it, through the main window's Visual Editor and Code Editor
// tabs: code -> visual -> code without an edit (the figure that counts), and each step alone. The
// way back is timed twice: at once, and after the whole page came in.
void BM_WindowSwitchRoundTrip(benchmark::State &state)
{
    WindowBench &w = windowBench();
    for (auto _ : state) {
        if (!w.showPage(WorkspaceHost::VisualPage) || !w.showPage(WorkspaceHost::CodePage))
            state.SkipWithError("the page did not change");
        state.PauseTiming();
        if (w.codeText() != bench().page)
            state.SkipWithError("the unchanged page did not come back byte for byte");
        state.ResumeTiming();
    }
}

void BM_WindowCodeToVisual(benchmark::State &state)
{
    WindowBench &w = windowBench();
    for (auto _ : state) {
        if (!w.showPage(WorkspaceHost::VisualPage))
            state.SkipWithError("the page did not change");
        state.PauseTiming();
        w.showPage(WorkspaceHost::CodePage);
        state.ResumeTiming();
    }
}

// Visual -> code with no edit, right after entering the visual view or once all of the page is in:
// the document's own bytes come back.
void timeVisualToCodeUnchanged(benchmark::State &state, bool wholePageIn)
{
    WindowBench &w = windowBench();
    for (auto _ : state) {
        state.PauseTiming();
        w.showPage(WorkspaceHost::VisualPage);
        if (wholePageIn)
            w.wholePageIn();
        state.ResumeTiming();
        if (!w.showPage(WorkspaceHost::CodePage))
            state.SkipWithError("the page did not change");
        state.PauseTiming();
        if (w.codeText() != bench().page)
            state.SkipWithError("the unchanged page did not come back byte for byte");
        state.ResumeTiming();
    }
}

void BM_WindowVisualToCodeUnchanged(benchmark::State &state)
{
    timeVisualToCodeUnchanged(state, false);
}

void BM_WindowVisualToCodeUnchangedWholePageIn(benchmark::State &state)
{
    timeVisualToCodeUnchanged(state, true);
}

BENCHMARK(BM_WindowSwitchRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowCodeToVisual)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowVisualToCodeUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowVisualToCodeUnchangedWholePageIn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SwitchRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SwitchRoundTripWithOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CodeToVisual)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CodeToVisualWholePageAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CodeToVisualWholePageInSlices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_VisualToCodeUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_VisualToCodeAfterOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PartPreparePageText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PartHandToEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PartParseInEngine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PartFirstLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PartRelayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PartsOfTheLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PartNewDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CodeToVisualWithPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenPageEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    current = new Bench;
    benchmark::RunSpecifiedBenchmarks();
    delete currentWindow;
    delete current;
    benchmark::Shutdown();
    return 0;
}
