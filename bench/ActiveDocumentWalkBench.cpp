// The long run of the random walk over documents that the window tests run briefly
// (tests/shell/ActiveDocumentMachine.h): File menu opens, new pages, closes and saves, document
// tab and view tab clicks and typing, in the real main window with the real page engine on the
// offscreen screen, checked after every step. Each iteration is a walk of its own seed, with new
// documents in the code view and in the visual view in turn; a walk that finds a fault stops the
// run with the seed and the steps that led to it (make it a fixed-seed row of the test). The time
// is that of a whole walk; steps_per_second is what the window keeps up with.
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "platform/StartupGlobals.h"
#include "shell/MainWindow.h"
#include "shell/ActiveDocumentMachine.h"
#include "support/PromptRecorder.h"

#include "BenchWindow.h"
#include "OffscreenPageEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int stepsPerWalk = 1000;

struct WalkWindow {
    QTemporaryDir home;
    // Every question is answered No: a document closed with changes goes without them.
    PromptRecorder prompts{PromptButton::No};
    std::unique_ptr<TfrmVHEditor> window;

    WalkWindow() : window(OpenBenchWindow(home)) {}
};

WalkWindow *walkWindow = nullptr;

void BM_RandomWalkOverDocuments(benchmark::State &state)
{
    quint32 seed = 1000;
    for (auto _ : state) {
        WalkWindow &w = *walkWindow;
        DocumentCloseAll();
        Globals().StartInDesignMode = seed % 2 == 1;
        QTemporaryDir folder;
        ActiveDocumentMachine machine(*w.window, folder.path());
        const QString fault = machine.Run(seed, stepsPerWalk);
        if (!fault.isEmpty()) {
            state.SkipWithError(fault.toStdString().c_str());
            break;
        }
        ++seed;
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(double(stepsPerWalk) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RandomWalkOverDocuments)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenPageEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    walkWindow = new WalkWindow;
    benchmark::RunSpecifiedBenchmarks();
    delete walkWindow;
    benchmark::Shutdown();
    return 0;
}
