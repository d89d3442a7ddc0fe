#pragma once
// What a benchmark program that drives the page engine sets before it makes its application: the
// offscreen screen unless another was asked for, and no sandbox for the root user, under which the
// engine's sandbox cannot run.
#include <QtGlobal>

#include <unistd.h>

inline void UseOffscreenPageEngine()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
