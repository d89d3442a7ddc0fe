#include "visual/VisualTagWrapping.h"

#include "visual/VisualEditor.h"
#include "visual/VisualUndoStep.h"

bool WrapSelectionInTags(TVisualEditor &editor, const QByteArray &openTag, const QByteArray &inner,
                         const QByteArray &closeTag)
{
    const std::optional<QVariant> spans = editor.Evaluate(QStringLiteral("velvor.selectionSpansBlocks()"));
    if (!spans)
        return false;
    if (!spans->toBool()) {
        InsertAtCaretOrPaste(editor, openTag + inner + closeTag);
        return true;
    }
    // The browser's own paste of the tags around markup that holds blocks gives empty elements
    // and blocks made inline; the parts are wrapped one by one instead, as one step of the undo.
    bool wrapped = false;
    {
        const VisualUndoStep step(editor);
        const std::optional<QVariant> done = editor.Evaluate(QStringLiteral("velvor.wrapParts(")
                                                             + TVisualEditor::ScriptString(editor.ToPage(openTag + closeTag))
                                                             + QLatin1Char(')'));
        wrapped = done && done->toMap().value(QStringLiteral("done")).toBool();
    }
    if (wrapped) {
        editor.SetModified(true);
        editor.RefreshSnapshot();
    }
    return wrapped;
}

bool InsertAtCaretOrPaste(TVisualEditor &editor, const QByteArray &markup)
{
    const QString page = TVisualEditor::ScriptString(editor.ToPage(markup));
    const std::optional<QVariant> fits = editor.Evaluate(QStringLiteral("velvor.fitsAtCaret(") + page + QLatin1Char(')'));
    if (!fits || !fits->toBool())
        return editor.PasteHtml(markup);
    // Put in by script, so made one step of the page's undo.
    bool inserted = false;
    {
        const VisualUndoStep step(editor);
        const std::optional<QVariant> done =
            editor.Evaluate(QStringLiteral("velvor.insertAtCaret(") + page + QLatin1Char(')'));
        inserted = done && done->toMap().value(QStringLiteral("done")).toBool();
    }
    if (inserted) {
        editor.SetModified(true);
        editor.RefreshSnapshot();
    }
    return inserted;
}
