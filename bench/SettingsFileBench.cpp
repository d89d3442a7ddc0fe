// A brisk.ini of about 100 MB (lines of an unknown section below the program's own): the
// editor's start-up reads of its settings (the settings object, the start-up preferences, the
// recent files), its last saves at the end as the closing window makes them (brisk.ini once with
// what it holds, recent files, the settings object), and a whole start and exit with one setting
// changed, as one run each. Before each run the file is touched, as after another program's
// write, so every run starts from a file the program has not read yet. The counter "reads" is
// how many times the file's size the run read from files. Then a start and exit the same way over
// brisk.ini of three shapes at 10^3 to 10^6 (keys of [General] the program does not know, small
// sections, hundreds of bytes of one value), so that the time of each tenfold step shows how the
// work grows with the file.
//
// Then the real program (on a display: DISPLAY, or a private Xvfb), started and ended by its Exit
// command, over a small brisk.ini and big ones of four shapes a hostile or faulty writer makes
// (one unknown section of many keys, many unknown keys in the program's own [General], one huge
// value, many small sections), of 10^6 to 10^8 bytes:
// the time of each run, the CPU time it took (median of the runs) and the peak of its memory. The
// program fails when a run over a file of up to 50 MB takes more than three times the small one's
// CPU time, or its peak is above the small one's by more than four times the file's size. Each
// run's settings file is new, so its exit adds the settings the file lacks; in the [General] shape
// they go after that section's bytes as read, and beyond reading and writing the file the run's
// work is the index of the section's keys that the start's reads make. The CPU time of a run
// depends much on what else the machine does; the figures measured are in the README.
#include "ProgramRuns.h"

#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/RecentFiles.h"
#include "platform/StartupGlobals.h"
#include "support/CraftedFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr qint64 fileSize = 100 * 1024 * 1024;
QString iniPath;
QString displayName;
// The program run: this build's, or another build's given as the benchmark's one argument (to set
// the figures of one build beside another's).
QByteArray editorProgram = VELVOR_BIN_DIR "/velvor";
bool boundExceeded = false;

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

enum Shape { Small, ManyKeys, OneValue, ManySections, GeneralKeys };

// brisk.ini of one shape at 10^3 to 10^6 (keys in [General], small sections, bytes of one value
// times 100), started and ended as the program does it, one setting changed in between: the time
// of each tenfold step shows how the work grows with the file.
QByteArray settingsOfCount(Shape shape, int count)
{
    QByteArray text;
    switch (shape) {
    case GeneralKeys: return CraftedFiles::SettingsWithGeneralKeys(count);
    case ManySections:
        text = "[General]\r\nShowTipOfTheDay=0\r\n";
        for (int section = 0; section < count; ++section)
            text += "[Section" + QByteArray::number(section) + "]\r\nKey=some value\r\n";
        return text;
    case OneValue: return CraftedFiles::SettingsWithValueOfSize(100 * qint64(count));
    default: break;
    }
    return text;
}

void SettingsStartAndExitOfShape(benchmark::State &state)
{
    const QByteArray settings = settingsOfCount(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        delete Settings;
        Settings = nullptr;
        writeFile(iniPath, settings);
        touchAndSettle();
        state.ResumeTiming();
        RunEditorStartup();
        Settings->FileTypeIndex = 1 - Settings->FileTypeIndex;
        SaveHeldSettings({});
        FinishEditor();
    }
    state.counters["bytes"] = double(settings.size());
}
BENCHMARK(SettingsStartAndExitOfShape)
    ->ArgsProduct({{GeneralKeys, ManySections, OneValue}, {1000, 10000, 100000, 1000000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

struct ProgramRun {
    double seconds = -1;
    double cpuSeconds = 0;
    double peakBytes = 0;
};

double secondsOf(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// The peak of a running process's memory so far, in bytes (0 once it has ended). Its own: the
// peak the system reports of a finished child also counts this process's peak, whose memory the
// child shared until it ran the program.
double peakOf(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// One start and exit of the program over Settings as its brisk.ini. It is spawned and waited for
// here, so that its own CPU time is known; its peak memory is read while it runs.
ProgramRun startAndExit(const QByteArray &settings)
{
    Round round(displayName);
    writeFile(round.root.path() + QStringLiteral("/home/brisk.ini"), settings);
    round.env.insert(QStringLiteral("VELVOR_START_COMMANDS"), QStringLiteral("20101")); // Exit
    QList<QByteArray> environment;
    for (const QString &entry : round.env.toStringList())
        environment.append(entry.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QByteArray program = editorProgram;
    char *argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(round.root.path()).constData());
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    struct rusage usage {
    };
    double peak = 0;
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        peak = std::max(peak, peakOf(pid));
        if (timer.elapsed() > startTimeoutMs) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            return {};
        }
        ::usleep(1000);
    }
    if (!WIFEXITED(status))
        return {};
    return {timer.nsecsElapsed() / 1e9, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime),
            peak};
}

QByteArray settingsOf(Shape shape, qint64 size)
{
    switch (shape) {
    case Small: break;
    case ManyKeys: return CraftedFiles::SettingsOfSize(size);
    case OneValue: return CraftedFiles::SettingsWithValueOfSize(size);
    case ManySections: return CraftedFiles::SettingsOfSectionsOfSize(size);
    case GeneralKeys: return CraftedFiles::SettingsWithGeneralKeys(int(size / 40));
    }
    return "[General]\r\nShowTipOfTheDay=0\r\n";
}

// The small file first: the big ones are measured against it.
void ProgramStartAndExit(benchmark::State &state)
{
    const auto shape = Shape(state.range(0));
    const qint64 size = state.range(1);
    const QByteArray settings = settingsOf(shape, size);
    static double smallCpu = 0;
    static double smallPeak = 0;
    std::vector<double> cpus;
    double peak = 0;
    for (auto _ : state) {
        const ProgramRun run = startAndExit(settings);
        if (run.seconds < 0) {
            state.SkipWithError("the program did not start and exit");
            boundExceeded = true;
            return;
        }
        state.SetIterationTime(run.seconds);
        cpus.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakBytes);
    }
    std::sort(cpus.begin(), cpus.end());
    const double cpu = cpus[cpus.size() / 2];
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = peak / (1 << 20);
    if (shape == Small) {
        smallCpu = cpu;
        smallPeak = peak;
        return;
    }
    // The memory the file adds to what the program takes with a small one.
    const double added = peak - smallPeak;
    state.counters["cpu_x_small"] = smallCpu > 0 ? cpu / smallCpu : 0;
    state.counters["added_x_size"] = added / double(settings.size());
    // The figures stay shown (an error would hide them); the program's result says it.
    if (size <= 50'000'000 && ((smallCpu > 0 && cpu > 3.0 * smallCpu) || added > 4.0 * double(settings.size())))
        boundExceeded = true;
}
BENCHMARK(ProgramStartAndExit)
    ->Args({Small, 0})
    ->ArgsProduct({{ManyKeys, GeneralKeys, OneValue, ManySections}, {1'000'000, 10'000'000, 50'000'000, 100'000'000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
        ini.write(CraftedFiles::SettingsOfSize(fileSize));
    }
    const Display display;
    displayName = display.name();
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        editorProgram = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (boundExceeded)
        std::printf("A run of the program took longer, or more memory, than its bound.\n");
    return boundExceeded ? 1 : 0;
}
