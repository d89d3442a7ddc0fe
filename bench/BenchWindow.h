#pragma once
// The real main window of a benchmark: the program's data files, a private user folder, no tip
// at the start (a modal box would hold the timed steps back) and view switches without the
// questions a switch can ask (the alert, saving first, the lower-case conversion).
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "platform/StartupGlobals.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<TfrmVHEditor> OpenBenchWindow(const QTemporaryDir &home)
{
    Globals().ProgramFolder = QStringLiteral(VELVOR_BIN_DIR "/");
    Globals().UserFolder = home.path() + QLatin1Char('/');
    Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    RunEditorStartup();
    Settings->ShowTipOfTheDay = false;
    Settings->SwitchAlertDontShow = true;
    Settings->SwitchSave = false;
    Settings->ConvertToLConSwitch = false;
    auto window = std::make_unique<TfrmVHEditor>();
    window->resize(1200, 900);
    window->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return window;
}
