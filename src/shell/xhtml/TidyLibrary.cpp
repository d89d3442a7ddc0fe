/*
 * Supplies the shared Tidy library instance and fills its function table by looking up each entry
 * point by name.
 */
#include "shell/xhtml/TidyLibrary.h"

// Created on the first call and never deleted, so the one instance serves every later caller.
TidyLibrary &TidyLibrary::System()
{
    // The file name the build found the library under (its soname differs between systems).
    static auto *system = new TidyLibrary(QStringLiteral(VELVOR_TIDY_LIBRARY));
    return *system;
}

QString TidyLibrary::failureText() const
{
    return QStringLiteral("The HTML Tidy library could not be loaded: %1");
}

QString TidyLibrary::setUp(TidyFunctions &f)
{
    // Each lookup writes into the matching field of the table; the empty string is returned after
    // the last one.
    resolve("tidyCreate", f.create);
    resolve("tidyRelease", f.release);
    resolve("tidyBufInit", f.bufInit);
    resolve("tidyBufAppend", f.bufAppend);
    resolve("tidyBufFree", f.bufFree);
    resolve("tidySetMessageCallback", f.setMessageCallback);
    resolve("tidyGetMessageLevel", f.getMessageLevel);
    resolve("tidyGetMessageLine", f.getMessageLine);
    resolve("tidyGetMessageColumn", f.getMessageColumn);
    resolve("tidyGetMessageDefault", f.getMessageDefault);
    resolve("tidyLoadConfig", f.loadConfig);
    resolve("tidySetCharEncoding", f.setCharEncoding);
    resolve("tidyOptSetBool", f.optSetBool);
    resolve("tidyOptSetInt", f.optSetInt);
    resolve("tidyParseBuffer", f.parseBuffer);
    resolve("tidyCleanAndRepair", f.cleanAndRepair);
    resolve("tidyRunDiagnostics", f.runDiagnostics);
    resolve("tidySaveBuffer", f.saveBuffer);
    return {};
}
