#include "platform/LocalTimeZone.h"

#include <QtGlobal>

void PinLocalTimeZone()
{
    // ":/etc/localtime" is the C library's own default; Qt's time-zone code reads it the same way.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
