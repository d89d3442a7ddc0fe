#include "documents/DocumentText.h"

#include "common/FindTagPair.h"
#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "common/StringUtils.h"
#include "documents/DocumentWorkspace.h"
#include "documents/VisualEditorBridge.h"
#include "documents/WorkingFolderCopy.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace {

const QByteArray blankPage = QByteArrayLiteral("<html><body></body></html>");

// The visual editor when the active document is shown in it.
VisualEditorBridge *activeVisual(const DocumentWorkspace &ws)
{
    return ws.ActiveVisualEditor();
}

// The active document, only when it is the one in the editors.
TDocumentRec *activeRecord(const DocumentWorkspace *ws)
{
    return ws ? ws->ShownActiveRecord() : nullptr;
}

// The conversion between the shown document's bytes and program text: the source editor holds the
// shown document, in the visual view too.
const PageCharset &shownCharset(const DocumentWorkspace &ws)
{
    return ws.SynEditor()->Charset();
}

void setEmptySelection(TSynMemo &editor, qsizetype rawPosition)
{
    ScintillaBytes::Select(*editor.Editor(), rawPosition, rawPosition);
}

QByteArray attributeText(const QByteArray &name, const QByteArray &value)
{
    return ' ' + name + "=\"" + value + '"';
}

// Inserts at the source editor's selection in the manner of the view: InsertText in the code
// view, a plain replacement of the (empty) source selection in the visual view.
void insertIntoSource(const QByteArray &text, bool visual)
{
    if (visual)
        Workspace()->SynEditor()->SetSelText(text);
    else
        InsertText(text);
}

// The active document from the showing editor: the visual editor's page, else the code view's
// text as Read gives it ("<html><body></body></html>" for a blank one).
QByteArray shownText(QByteArray (TSynMemo::*read)() const)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = activeRecord(ws);
    if (!record)
        return {};
    if (VisualEditorBridge *visual = activeVisual(*ws))
        return visual->DocumentHtml();
    const QByteArray text = (ws->SynEditor()->*read)();
    if (text.trimmed().isEmpty()) {
        ws->Host().AddDebugLog(QStringLiteral("DocumentGetText: SynEditor.text was empty"));
        return blankPage;
    }
    return text;
}

// The shown document's whole page replaced by Bytes, as one step of the code view's undo. In the
// visual view the page is loaded anew for the document and marked modified: a freshly loaded page
// counts as unchanged, so the way back to the code view takes nothing from it and keeps the text
// stored here, and what the user types on in it belongs to this document. A page that already
// holds the bytes is left as it is, with its undo and its modified state.
void replaceShownPage(DocumentWorkspace &ws, TDocumentRec &record, const QByteArray &bytes)
{
    VisualEditorBridge *visual = activeVisual(ws);
    if (!visual) {
        ws.SetStoredPage(record, bytes);
        return;
    }
    if (bytes == visual->DocumentHtml())
        return;
    ws.SetStoredPage(record, bytes);
    visual->NewDocument();
    visual->WaitWhileBusy();
    visual->LoadSource(bytes, &record);
    visual->WaitWhileBusy();
    visual->SetModified(true);
}

} // namespace

QByteArray DocumentGetText()
{
    return shownText(&TSynMemo::Text);
}

QByteArray DocumentGetPage()
{
    return shownText(&TSynMemo::RawText);
}

QByteArray DocumentGetPageText()
{
    DocumentWorkspace *ws = Workspace();
    return activeRecord(ws) ? shownCharset(*ws).toProgramText(DocumentGetPage()) : QByteArray();
}

void DocumentSetPageText(const QByteArray &text)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = activeRecord(ws);
    if (!record)
        return;
    replaceShownPage(*ws, *record, shownCharset(*ws).toPageBytes(text));
}

QByteArray GetDocumentTextByIndex(int index)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(index) : nullptr;
    if (!record)
        return {};
    if (record == ws->ShownRecord()) {
        if (VisualEditorBridge *visual = activeVisual(*ws))
            return visual->DocumentHtml();
        return ws->SynEditor()->Text();
    }
    return ConvertLineEnds(ws->StoredText(*record), LineEndStyle::CrLf);
}

void SetDocumentTextByIndex(int index, const QByteArray &text)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(index) : nullptr;
    if (record)
        ws->SetStoredText(*record, text);
}

void ReplaceDocumentText(const QByteArray &text)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = activeRecord(ws);
    if (!record)
        return;
    if (activeVisual(*ws)) {
        // The visual editor gives back the page's bytes as they stand: the text takes the
        // document's line ends first, as the code view would give them to it.
        replaceShownPage(*ws, *record, ConvertLineEnds(text, ws->SynEditor()->DocumentLineEnds()));
        return;
    }
    ws->SetStoredText(*record, text);
}

void StoreVisualText()
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = activeRecord(ws);
    if (VisualEditorBridge *visual = record ? activeVisual(*ws) : nullptr)
        ws->SetStoredPage(*record, visual->DocumentHtml());
}

void SetVisualSource(const QByteArray &text, const QString &baseFolder)
{
    DocumentWorkspace *ws = Workspace();
    VisualEditorBridge *visual = ws ? ws->VisualEditor() : nullptr;
    if (!visual)
        return;
    visual->StopLoad();
    visual->WaitWhileBusy();
    visual->SetBaseUrl(baseFolder);
    ws->Host().AddDebugLog(QStringLiteral("Going to set source."));
    // The page is always the active document's: every way into the visual editor shows that one.
    visual->LoadSource(text, ws->ShownActiveRecord());
}

QByteArray GetSelectedText()
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return {};
    if (VisualEditorBridge *visual = activeVisual(*ws))
        return shownCharset(*ws).toProgramText(visual->SelectedHtml());
    return ws->SynEditor()->SelText();
}

bool HasSelection()
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return false;
    if (VisualEditorBridge *visual = activeVisual(*ws))
        return !visual->SelectedText().isEmpty();
    return !ws->SynEditor()->SelText().isEmpty();
}

bool HasFrameset()
{
    return DocumentGetText().toLower().contains("</frameset>");
}

bool HasObjectTag()
{
    return DocumentGetText().toLower().contains("<object");
}

void InsertText(const QByteArray &text, bool caretAtStart)
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return;
    if (activeVisual(*ws)) {
        PasteIntoVisualEditor(text);
        return;
    }
    TSynMemo &editor = *ws->SynEditor();
    editor.BeginEditGroup();
    const qsizetype start = ScintillaBytes::SelectionStart(*editor.Editor());
    editor.SetSelText(text);
    const qsizetype end = ScintillaBytes::SelectionEnd(*editor.Editor());
    setEmptySelection(editor, caretAtStart ? start : end);
    editor.EndEditGroup();
}

void InsertCharacterReference(const QByteArray &reference)
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return;
    if (VisualEditorBridge *visual = activeVisual(*ws))
        visual->InsertReference(reference);
    else
        InsertText(reference);
}

void InsertTagPair(const QByteArray &openTag, const QByteArray &closeTag, const QByteArray &text)
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return;
    if (VisualEditorBridge *visual = activeVisual(*ws)) {
        // A dialog hands the selection back as its text (blanks around it trimmed) when the user
        // left it as it was: then the tags go around the selection itself, in the page's own bytes.
        const PageCharset &charset = shownCharset(*ws);
        if (!text.isEmpty() && StringUtils::TrimBlanks(text) != StringUtils::TrimBlanks(GetSelectedText()))
            PasteIntoVisualEditor(openTag + text + closeTag);
        else if (!visual->WrapSelection(charset.toPageBytes(openTag),
                                        text.isEmpty() ? visual->SelectedHtml() : charset.toPageBytes(text),
                                        charset.toPageBytes(closeTag)))
            ShowPrompt({QStringLiteral("The selection reaches over more than one paragraph, which this element "
                                       "cannot stand around in the Visual Editor. Select text within one paragraph, "
                                       "or insert the element in the Code Editor."),
                        QStringLiteral("Visual Editor"), PromptIcon::Information, PromptButton::Ok, PromptButton::None,
                        ws->Host().Window()});
        return;
    }
    ws->SynEditor()->WrapSelection(openTag, closeTag, text);
}

void InsertAroundSelection(const QByteArray &openTag, const QByteArray &closeTag, const QByteArray &text)
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return;
    if (activeVisual(*ws) || text.isEmpty()) {
        InsertText(openTag + text + closeTag);
        return;
    }
    // The caret after the close tag, as after any insertion.
    TSynMemo &editor = *ws->SynEditor();
    editor.BeginEditGroup();
    editor.WrapSelection(openTag, closeTag, text);
    setEmptySelection(editor, ScintillaBytes::SelectionEnd(*editor.Editor()) + editor.StoredForm(closeTag).size());
    editor.EndEditGroup();
}

bool InsertIntoHead(const QByteArray &text)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = activeRecord(ws);
    if (!record)
        return false;
    TSynMemo &editor = *ws->SynEditor();
    VisualEditorBridge *visual = activeVisual(*ws);
    editor.BeginEditGroup();
    if (visual)
        ws->SetStoredPage(*record, visual->DocumentHtml());
    const QByteArray source = editor.RawText();
    qsizetype closePos = 0;
    qsizetype contentStart = 0;
    bool inserted = true;
    if (FindTagPair(source, "<head>", "</head>", true, closePos, contentStart)) {
        setEmptySelection(editor, closePos - 1);
        if (!visual && editor.GetCaretPos().x() == 0)
            InsertText("  " + text + "\r\n");
        else
            insertIntoSource(text, visual);
    } else if (FindTagPair(source, "<html>", "</html>", true, closePos, contentStart)) {
        setEmptySelection(editor, contentStart - 1);
        insertIntoSource("<head>\r\n  " + text + "\r\n</head>\r\n", visual);
    } else {
        inserted = false;
    }
    editor.EndEditGroup();
    if (!inserted) {
        // Without a head or an html element the text goes to the caret of the showing editor.
        InsertText(text);
        return false;
    }
    if (visual) {
        visual->LoadSource(editor.RawText(), record);
        visual->WaitWhileBusy();
    }
    return true;
}

void SetBodyAttribute(const QByteArray &name, const QByteArray &value)
{
    DocumentWorkspace *ws = Workspace();
    if (!activeRecord(ws))
        return;
    if (VisualEditorBridge *visual = activeVisual(*ws)) {
        visual->SetBodyAttribute(name, shownCharset(*ws).toPageBytes(value));
        return;
    }
    TSynMemo &editor = *ws->SynEditor();
    const QByteArray source = editor.RawText();
    qsizetype start = StringUtils::PosAnyCase(source, "<body>");
    if (start == 0)
        start = StringUtils::PosAnyCase(source, "<body");
    if (start == 0)
        return;
    const qsizetype tagStart = start - 1;
    const qsizetype tagEnd = source.indexOf('>', tagStart);
    if (tagEnd < 0)
        return;
    ScintillaBytes::Select(*editor.Editor(), tagStart, tagEnd + 1);
    const QByteArray tag = source.mid(tagStart, tagEnd + 1 - tagStart);
    if (tag.contains(name))
        return;
    // The attribute goes in before the tag's ">"; the tag's own bytes stay as they are.
    setEmptySelection(editor, tagEnd);
    editor.BeginEditGroup();
    editor.SetSelText(attributeText(name, value));
    editor.EndEditGroup();
    ScintillaBytes::Select(*editor.Editor(), tagStart, ScintillaBytes::SelectionEnd(*editor.Editor()) + 1);
}

void PasteIntoVisualEditor(const QByteArray &html)
{
    DocumentWorkspace *ws = Workspace();
    if (ws && ws->VisualEditor())
        ws->VisualEditor()->PasteHtml(shownCharset(*ws).toPageBytes(html));
}
