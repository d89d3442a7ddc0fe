#pragma once
// Start-up timing from outside the program: when the environment variable VELVOR_REPORT_SHOWN is
// set, the first call writes the line "shown" to standard output at once; other calls, and every
// call of a program started without the variable, write nothing.
void ReportMainWindowShown();
