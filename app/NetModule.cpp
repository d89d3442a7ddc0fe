// The network module: the web fetches and uploads on Qt Network, loaded by the editor module when
// the first fetch or upload starts.
#include "EditorLaunch.h"

#include "net/QtNetAccess.h"

extern "C" Q_DECL_EXPORT void RegisterNetAccess()
{
    RegisterQtNetAccess();
}
