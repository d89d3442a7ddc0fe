#include "visual/VisualUndoStep.h"

#include "visual/VisualEditor.h"

VisualUndoStep::VisualUndoStep(TVisualEditor &editor) : m_editor(editor)
{
    m_editor.Evaluate(QStringLiteral("velvor.beginStep()"));
}

VisualUndoStep::~VisualUndoStep()
{
    m_editor.Evaluate(QStringLiteral("velvor.endStep()"));
}
