#pragma once
// The pointer shapes of the three drawing modes: a cross-hair with a small sign of the shape.
#include "imagemap/AreawrightTypes.h"

#include <QCursor>

// The cursor of a drawing mode; the normal arrow for asNone.
QCursor AreaModeCursor(TAreaStyle mode);
