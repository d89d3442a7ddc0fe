/*
 * Opens a page undo step by script when constructed and closes it exactly once, through End or the
 * destructor, whichever comes first.
 */
#include "visual/VisualUndoStep.h"

#include "visual/VisualEditor.h"

VisualUndoStep::VisualUndoStep(TVisualEditor &editor, int joining) : m_editor(editor)
{
    m_editor.Evaluate(QStringLiteral("velvor.beginStep(%1)").arg(joining));
}

VisualUndoStep::~VisualUndoStep()
{
    End();
}

int VisualUndoStep::End()
{
    if (m_ended)
        return 0;
    m_ended = true;
    return m_editor.Evaluate(QStringLiteral("velvor.endStep()")).value_or(QVariant(0)).toInt();
}
