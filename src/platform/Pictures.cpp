#include "platform/Pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

void InitPictureResources()
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
}
