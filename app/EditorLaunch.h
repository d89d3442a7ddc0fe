#pragma once
// What the program's start hands to the editor module once it knows that it is the first
// instance. The start itself holds only the application object, the termination handler, the
// instance guard and the splash; it loads the module beside the instance check, and a later start
// which hands its files over ends without waiting for it and makes none of the editor.
#include "platform/InstanceGuard.h"
#include "platform/TerminationSignals.h"

#include <QLibrary>
#include <QStringList>

#include <cstdio>
#include <functional>

struct EditorLaunch {
    // The command line, as the bytes the system gave.
    QStringList arguments;
    // Installs the receiver of later starts' command lines (nullptr removes it).
    std::function<void(InstanceCallback)> setInstanceCallback;
    // What a termination request does to the main window; set by the editor while its window
    // exists, empty before and after.
    TerminationActions windowActions;
    // A termination request came before the window existed: it closes once it is shown.
    bool closeWhenShown = false;
};

// The editor module's entry: start-up, the main window and the event loop; returns the program's
// exit code. The start has shown the splash.
using RunEditorProgramFunction = int (*)(EditorLaunch &launch);
inline constexpr const char *RunEditorProgramSymbol = "RunEditorProgram";
// The module's file name beside the program.
inline constexpr const char *EditorModuleName = "velvor_editor";

// The entry of a module the editor loads late: registers what the module holds with the editor
// module that loaded it.
using RegisterModuleFunction = void (*)();
// The web module: the page engine.
inline constexpr const char *WebModuleName = "velvor_web";
inline constexpr const char *RegisterPageEngineSymbol = "RegisterPageEngine";
// The sound module: the program's sounds.
inline constexpr const char *SoundModuleName = "velvor_sound";
inline constexpr const char *RegisterSoundPlayerSymbol = "RegisterSoundPlayer";
// The network module: the web fetches and uploads.
inline constexpr const char *NetModuleName = "velvor_net";
inline constexpr const char *RegisterNetAccessSymbol = "RegisterNetAccess";

// What the program reports on its standard error, one line with its name in front.
inline void ReportOnStderr(const QString &text)
{
    std::fprintf(stderr, "velvor: %s\n", qPrintable(text));
}

// Loads the module of that name from the program's folder and finds its entry; null, with the
// reason in error, when either is missing. The module stays loaded. Safe on any thread.
template <typename Entry>
Entry ResolveProgramModule(const QString &programFolder, const char *name, const char *entrySymbol, QString &error)
{
    QLibrary module(programFolder + QLatin1Char('/') + QLatin1String(name));
    const auto entry = reinterpret_cast<Entry>(module.resolve(entrySymbol));
    if (!entry)
        error = module.errorString();
    return entry;
}
