#pragma once
// A change the program makes in the visual editor's page by script (a table edit, a layer, Move
// Text) made one step of the page's own undo: everything the page changes while this object lives
// is undone by one Undo, in order with the user's own edits, and done again by one Redo.
class TVisualEditor;

class VisualUndoStep
{
public:
    explicit VisualUndoStep(TVisualEditor &editor);
    ~VisualUndoStep();
    VisualUndoStep(const VisualUndoStep &) = delete;
    VisualUndoStep &operator=(const VisualUndoStep &) = delete;

private:
    TVisualEditor &m_editor;
};
