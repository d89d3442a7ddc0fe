#pragma once
// The visual editor's part of the window's command states: what its last snapshot says can be
// done at its selection, in the terms of the state rules.
#include "commands/CommandStates.h"

class TVisualEditor;

// All false (and the selection empty) while the editor holds no document.
VisualEditorReport VisualStateReport(TVisualEditor &editor);
