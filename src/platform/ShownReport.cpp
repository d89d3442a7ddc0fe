/*
 * The flag is read from the environment only once, on the first call, and is cleared after
 * writing.
 */
#include "platform/ShownReport.h"

#include <QtGlobal>

#include <cstdio>

void ReportMainWindowShown()
{
    static bool pending = qEnvironmentVariableIsSet("VELVOR_REPORT_SHOWN");
    if (!pending)
        return;
    pending = false;
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
}
