#pragma once
// The HTML Tidy library, loaded when a page is first converted to XHTML rather than with the
// program. The conversion calls it only through the table of functions here.
#include "common/RuntimeLibrary.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

// The Tidy functions the conversion calls, as the library declares them.
struct TidyFunctions {
    decltype(&::tidyCreate) create = nullptr;
    decltype(&::tidyRelease) release = nullptr;
    decltype(&::tidyBufInit) bufInit = nullptr;
    decltype(&::tidyBufAppend) bufAppend = nullptr;
    decltype(&::tidyBufFree) bufFree = nullptr;
    decltype(&::tidySetMessageCallback) setMessageCallback = nullptr;
    decltype(&::tidyGetMessageLevel) getMessageLevel = nullptr;
    decltype(&::tidyGetMessageLine) getMessageLine = nullptr;
    decltype(&::tidyGetMessageColumn) getMessageColumn = nullptr;
    decltype(&::tidyGetMessageDefault) getMessageDefault = nullptr;
    decltype(&::tidyLoadConfig) loadConfig = nullptr;
    decltype(&::tidySetCharEncoding) setCharEncoding = nullptr;
    decltype(&::tidyOptSetBool) optSetBool = nullptr;
    decltype(&::tidyOptSetInt) optSetInt = nullptr;
    decltype(&::tidyParseBuffer) parseBuffer = nullptr;
    decltype(&::tidyCleanAndRepair) cleanAndRepair = nullptr;
    decltype(&::tidyRunDiagnostics) runDiagnostics = nullptr;
    decltype(&::tidySaveBuffer) saveBuffer = nullptr;
};

class TidyLibrary : public RuntimeLibrary<TidyFunctions>
{
public:
    using RuntimeLibrary::RuntimeLibrary;

    // The system's library, the one the program's headers describe; it stays loaded.
    static TidyLibrary &System();

protected:
    QString failureText() const override;
    QString setUp(TidyFunctions &f) override;
};
