#pragma once
// A change the program makes in the visual editor's page by script (a table edit, a layer, Move
// Text) made one step of the page's own undo: everything the page changes while this object lives
// is undone by one Undo, in order with the user's own edits, and done again by one Redo.
class TVisualEditor;

class VisualUndoStep
{
public:
    // Joining: the number of the last step made (see End), which this one carries on when nothing
    // changed the page and no undo or redo came since: one Undo then takes back both. Otherwise,
    // and with 0, the step is one of its own.
    explicit VisualUndoStep(TVisualEditor &editor, int joining = 0);
    // Ends the step unless End did.
    ~VisualUndoStep();
    VisualUndoStep(const VisualUndoStep &) = delete;
    VisualUndoStep &operator=(const VisualUndoStep &) = delete;

    // Ends the step: its number in the page's undo, 0 when it changed nothing or the undo did not
    // take it.
    int End();

private:
    TVisualEditor &m_editor;
    bool m_ended = false;
};
