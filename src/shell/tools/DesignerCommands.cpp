#include "shell/tools/DesignerCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "platform/pages/PageView.h"
#include "shell/tools/ToolsHost.h"
#include "visual/VisualEditor.h"
#include "visual/VisualEditorHelpers.h"
#include "visual/VisualElement.h"
#include "visual/VisualTableEdits.h"
#include "visual/VisualUndoStep.h"

namespace {

const char movableStyle[] = "Z-INDEX: 100; POSITION: absolute;";

// What the editor shows beyond the page itself. The rules live in a style sheet adopted by the
// document, never in its markup, so they are not saved with the page.
struct DisplayOptions {
    bool gridLines = false; // outlines of tables without borders
    bool details = false;   // markers for elements that show nothing (named anchors, hidden fields)
};

DisplayOptions &displayOptions()
{
    static DisplayOptions options;
    return options;
}

QString displayStyleSheet(const DisplayOptions &options)
{
    QString css;
    if (options.gridLines)
        css += QStringLiteral("table:not([border]), table[border=\"0\"], table:not([border]) > * > tr > td, "
                              "table[border=\"0\"] > * > tr > td { outline: 1px dotted #a0a0a0; }\n");
    if (options.details)
        css += QStringLiteral("a[name]:not([href])::before { content: \"\\2693\"; color: #808080; }\n"
                              "input[type=\"hidden\" i] { display: inline-block !important; width: 10px; "
                              "height: 10px; outline: 1px dashed #808080; }\n");
    return css;
}

void applyDisplayOptions(TVisualEditor &editor)
{
    if (!editor.HasDocument())
        return;
    editor.Evaluate(
        QStringLiteral("(function (css) {"
                       " if (!window.velvorDisplay) window.velvorDisplay = new CSSStyleSheet();"
                       " if (!document.adoptedStyleSheets.includes(window.velvorDisplay))"
                       "   document.adoptedStyleSheets = [...document.adoptedStyleSheets, window.velvorDisplay];"
                       " window.velvorDisplay.replaceSync(css); return true; })(%1)")
            .arg(TVisualEditor::ScriptString(displayStyleSheet(displayOptions()))));
}

// A mark at each line break, while On. The marks belong to the editor's script: they never reach
// the page's markup, its text or its undo.
void showLineBreakMarks(TVisualEditor &editor, bool on)
{
    if (editor.HasDocument())
        editor.Evaluate(
            QStringLiteral("velvor.showBreaks(%1)").arg(on ? QStringLiteral("true") : QStringLiteral("false")));
}

// The selected element positioned absolutely where it stands, or back in the flow.
void toggleAbsolute(TVisualEditor &editor)
{
    const VisualElement element = VisualEditorHelpers::GetSelectedElement(&editor);
    if (!element)
        return;
    const VisualUndoStep step(editor);
    if (element.style(QStringLiteral("position")).compare(QLatin1String("absolute"), Qt::CaseInsensitive) == 0) {
        for (const char *property : {"position", "left", "top"})
            element.removeStyle(QLatin1String(property));
        return;
    }
    const int left = element.property(QStringLiteral("offsetLeft")).toInt();
    const int top = element.property(QStringLiteral("offsetTop")).toInt();
    element.setStyle(QStringLiteral("position"), QStringLiteral("absolute"));
    element.setStyle(QStringLiteral("left"), QString::number(left) + QStringLiteral("px"));
    element.setStyle(QStringLiteral("top"), QString::number(top) + QStringLiteral("px"));
}

// The selection, or Text at the caret when nothing is selected, in a new absolutely placed layer
// (a div with z-index 100). The browser's own insertion would take a div apart inside a paragraph,
// so the layer is built in the page.
bool wrapInLayer(TVisualEditor &editor, const QString &text)
{
    editor.BringInWholePage();
    std::optional<QVariant> done;
    {
        const VisualUndoStep step(editor);
        done = editor.Evaluate(
            QStringLiteral(
                "(function (text) {"
                " const selection = document.getSelection();"
                " if (!selection || !selection.rangeCount) return false;"
                " const range = selection.getRangeAt(0);"
                " const layer = document.createElement('div');"
                " layer.setAttribute('style', %1);"
                " if (range.collapsed) layer.textContent = text; else layer.appendChild(range.extractContents());"
                " range.insertNode(layer);"
                " range.selectNodeContents(layer); selection.removeAllRanges(); selection.addRange(range);"
                " return true; })(%2)")
                .arg(TVisualEditor::ScriptString(QString::fromLatin1(movableStyle)),
                     TVisualEditor::ScriptString(text)));
    }
    const bool changed = done && done->toBool();
    if (changed) {
        editor.SetModified(true);
        editor.RefreshSnapshot();
    }
    return changed;
}

void moveText(TVisualEditor &editor)
{
    wrapInLayer(editor, QString());
}

void insertAndMoveText(TVisualEditor &editor)
{
    // Escape lets go of a selected element (the caret goes after it) and keeps selected text.
    if (editor.SelectedText().isEmpty())
        editor.EscapeSelection();
    wrapInLayer(editor, QStringLiteral("Your Text Here"));
}

} // namespace

void RegisterDesignerCommands(CommandRegistry &registry, const CommandServices &services)
{
    ToolsHost &tools = services.tools;
    // Every page the editor loads gets the display options chosen so far.
    // Nothing is asked of the page while every option is off, as it is until the user turns one on.
    if (TVisualEditor *editor = tools.VisualEditorControl()) {
        const auto reapply = [editor, &tools] {
            if (editor->Busy())
                return;
            if (displayOptions().gridLines || displayOptions().details)
                applyDisplayOptions(*editor);
            if (tools.CommandChecked(Cmd::ToggleBR))
                showLineBreakMarks(*editor, true);
        };
        QObject::connect(editor, &TVisualEditor::SourceSet, editor, reapply, Qt::QueuedConnection);
        QObject::connect(editor, &TVisualEditor::NewDocumentDone, editor, reapply, Qt::QueuedConnection);
    }
    const auto onVisual = [&tools](auto action) {
        return RegisteredCommand{[&tools, action](const CommandCall &call) {
                                     if (TVisualEditor *editor = tools.ShownVisualEditor())
                                         action(*editor, call);
                                 },
                                 {}};
    };
    const std::pair<int, TableEdit> tableEdits[] = {
        {Cmd::InsertColumn, TableEdit::InsertColumn}, {Cmd::InsertRow, TableEdit::InsertRow},
        {Cmd::DeleteColumn, TableEdit::DeleteColumn}, {Cmd::DeleteRow, TableEdit::DeleteRow},
        {Cmd::MergeCells, TableEdit::MergeCells},     {Cmd::SplitCell, TableEdit::SplitCell},
    };
    for (const auto &[number, edit] : tableEdits)
        registry.Register(
            number, onVisual([edit = edit](TVisualEditor &editor, const CommandCall &) { EditTable(editor, edit); }));

    registry.Register(Cmd::ToggleGridLines, onVisual([](TVisualEditor &editor, const CommandCall &) {
                          displayOptions().gridLines = !displayOptions().gridLines;
                          applyDisplayOptions(editor);
                      }));
    registry.Register(Cmd::ToggleDetails, onVisual([&tools](TVisualEditor &editor, const CommandCall &) {
                          displayOptions().details = tools.CommandChecked(Cmd::ToggleDetails);
                          applyDisplayOptions(editor);
                          if (tools.CommandChecked(Cmd::ToggleBR))
                              showLineBreakMarks(editor, true);
                      }));
    registry.Register(Cmd::ToggleBR, onVisual([&tools](TVisualEditor &editor, const CommandCall &) {
                          showLineBreakMarks(editor, tools.CommandChecked(Cmd::ToggleBR));
                      }));
    registry.Register(Cmd::ToggleDragDrop,
                      onVisual([](TVisualEditor &editor, const CommandCall &) { toggleAbsolute(editor); }));
    registry.Register(Cmd::MoveText, onVisual([](TVisualEditor &editor, const CommandCall &) { moveText(editor); }));
    registry.Register(Cmd::LayerDown, onVisual([](TVisualEditor &editor, const CommandCall &) {
                          VisualEditorHelpers::MoveSelectionLayer(&editor, false);
                      }));
    registry.Register(Cmd::LayerUp, onVisual([](TVisualEditor &editor, const CommandCall &) {
                          VisualEditorHelpers::MoveSelectionLayer(&editor, true);
                      }));
    registry.Register(Cmd::InsertMoveText,
                      onVisual([](TVisualEditor &editor, const CommandCall &) { insertAndMoveText(editor); }));
}

void RegisterPreviewCommands(CommandRegistry &registry, const CommandServices &services)
{
    ToolsHost &tools = services.tools;
    const auto onPreview = [&tools](void (TPageView::*action)()) {
        return RegisteredCommand{[&tools, action](const CommandCall &) {
                                     if (TPageView *browser = tools.PreviewPageBrowser())
                                         (browser->*action)();
                                 },
                                 {}};
    };
    registry.Register(Cmd::PreviewBack, onPreview(&TPageView::back));
    registry.Register(Cmd::PreviewForward, onPreview(&TPageView::forward));
    registry.Register(Cmd::PreviewStop, onPreview(&TPageView::stop));
    registry.Register(Cmd::PreviewRefresh, onPreview(&TPageView::reload));
}
