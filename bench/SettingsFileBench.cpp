// A brisk.ini of about 100 MB (lines of an unknown section below the program's own): the
// editor's start-up reads of its settings (the settings object, the start-up preferences, the
// recent files), its last saves at the end as the closing window makes them (brisk.ini once with
// what it holds, recent files, the settings object), and a whole start and exit with one setting
// changed, as one run each. Before each run the file is touched, as after another program's
// write, so every run starts from a file the program has not read yet. The counter "reads" is
// how many times the file's size the run read from files.
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/RecentFiles.h"
#include "platform/StartupGlobals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qint64 fileSize = 100 * 1024 * 1024;
QString iniPath;

qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return 0;
}

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A change another program could have made, then a wait (at most a second) until the clock that
// stamps files has moved on, as it has when the program starts.
void touchAndSettle()
{
    ::utimensat(AT_FDCWD, QFile::encodeName(iniPath).constData(), nullptr, 0);
    struct stat info {
    };
    ::stat(QFile::encodeName(iniPath).constData(), &info);
    QElapsedTimer waited;
    waited.start();
    for (timespec now{}; waited.elapsed() < 1000;) {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (nanoseconds(now) > nanoseconds(info.st_ctim) + 20000000)
            break;
    }
}

void SettingsReadAtStart(benchmark::State &state)
{
    qint64 read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        delete Settings;
        Settings = nullptr;
        touchAndSettle();
        const qint64 before = bytesReadSoFar();
        state.ResumeTiming();
        RunEditorStartup();
        read = bytesReadSoFar() - before;
    }
    state.counters["reads"] = double(read) / fileSize;
}
BENCHMARK(SettingsReadAtStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void SettingsSavedAtTheEnd(benchmark::State &state)
{
    qint64 read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        delete Settings;
        Settings = nullptr;
        RunEditorStartup();
        touchAndSettle();
        const qint64 before = bytesReadSoFar();
        state.ResumeTiming();
        SaveHeldSettings({});
        RecentFiles::AddRecentFile(QStringLiteral("/site/page%1.html").arg(state.iterations()));
        FinishEditor();
        read = bytesReadSoFar() - before;
    }
    state.counters["reads"] = double(read) / fileSize;
}
BENCHMARK(SettingsSavedAtTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A start and an exit of the settings, one setting changed in between (as the Files filter is).
void SettingsStartAndExit(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        delete Settings;
        Settings = nullptr;
        touchAndSettle();
        state.ResumeTiming();
        RunEditorStartup();
        Settings->FileTypeIndex = int(state.iterations() % 2);
        SaveHeldSettings({});
        FinishEditor();
    }
}
BENCHMARK(SettingsStartAndExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    Globals().ProgramFolder = QStringLiteral(VELVOR_SOURCE_DIR "/data/");
    Globals().UserFolder = home.path() + QLatin1Char('/');
    iniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    {
        QFile ini(iniPath);
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        QByteArray text = "[General]\r\nShowTipOfTheDay=0\r\nLineNumbers=1\r\n[Filler]\r\n";
        for (int line = 0; text.size() < fileSize; ++line)
            text += "Entry" + QByteArray::number(line) + "=a value written by some other program, long ago\r\n";
        ini.write(text);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
