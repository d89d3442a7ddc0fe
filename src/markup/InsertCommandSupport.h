#pragma once
// What the insert and format commands share: the check before they act, the visual editor when it
// is the one showing, and the colour question.
#include <QByteArray>
#include <QColor>

class CommandHost;
class VisualEditorBridge;

// The insert and format commands act only with a document open, after the focus went back to its
// editor.
bool ReadyToInsert(CommandHost &host);

// The visual editor when the active document shows in it; null in the code view.
VisualEditorBridge *ActiveVisualEditor();
// The visual editor when its page is the one showing (not the preview or help page).
VisualEditorBridge *VisualEditorShowing();
// True when the editor page showing is the code editor (not the visual editor, preview or help).
bool CodeEditorShowing();

// Asks for a colour with the colour dialog, starting at Initial: "#RRGGBB" (upper-case digits), or
// empty when cancelled.
QByteArray PickHTMLColor(const QColor &initial = Qt::white);
