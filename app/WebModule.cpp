// The web module: the page engine, loaded by the editor module after the main window is drawn or
// when the first page is needed before that.
#include "EditorLaunch.h"

#include "web/WebPageEngine.h"

extern "C" Q_DECL_EXPORT void RegisterPageEngine()
{
    RegisterWebPageEngine();
}
