/*
 * Adapts the visual editor to the VisualEditorBridge interface that the document routines use.
 * Almost every method passes its call straight to the referenced TVisualEditor, whose answers come
 * from calls into its page. Pasting and tag wrapping go through the VisualTagWrapping helpers
 * instead. Reading a command value first refreshes the editor's snapshot, and setting the title
 * marks the document modified only when the editor reports the title set.
 */
#include "visual/VisualBridge.h"

#include "visual/VisualEditor.h"
#include "visual/VisualTagWrapping.h"

QByteArray VisualBridge::DocumentHtml()
{
    return m_editor.DocumentHtml();
}

bool VisualBridge::IsModified()
{
    return m_editor.IsModified();
}

void VisualBridge::SetModified(bool modified)
{
    m_editor.SetModified(modified);
}

int VisualBridge::SelStart()
{
    return m_editor.SelStart();
}

int VisualBridge::SelLength()
{
    return m_editor.SelLength();
}

QByteArray VisualBridge::SelectedHtml()
{
    return m_editor.SelectedHtml();
}

QString VisualBridge::SelectedText()
{
    return m_editor.SelectedText();
}

void VisualBridge::NewDocument()
{
    m_editor.NewDocument();
}

void VisualBridge::DropDocument()
{
    m_editor.DropDocument();
}

void VisualBridge::StopLoad()
{
    m_editor.StopLoad();
}

void VisualBridge::WaitWhileBusy()
{
    m_editor.WaitWhileBusy();
}

void VisualBridge::SetBaseUrl(const QString &base)
{
    m_editor.SetBaseUrl(base);
}

void VisualBridge::LoadSource(const QByteArray &html, const TDocumentRec *owner)
{
    m_editor.LoadSource(html, owner);
}

const TDocumentRec *VisualBridge::PageOwner()
{
    return m_editor.PageOwner();
}

const TDocumentRec *VisualBridge::KeptPageOwner()
{
    return m_editor.KeptPageOwner();
}

void VisualBridge::PasteHtml(const QByteArray &html)
{
    InsertAtCaretOrPaste(m_editor, html);
}

void VisualBridge::InsertReference(const QByteArray &reference)
{
    m_editor.InsertReference(reference);
}

bool VisualBridge::WrapSelection(const QByteArray &openTag, const QByteArray &inner, const QByteArray &closeTag)
{
    return WrapSelectionInTags(m_editor, openTag, inner, closeTag);
}

void VisualBridge::SetBodyAttribute(const QByteArray &name, const QByteArray &value)
{
    m_editor.SetBodyAttribute(QString::fromLatin1(name), value);
}

void VisualBridge::EscapeSelection()
{
    m_editor.EscapeSelection();
}

void VisualBridge::MoveInsertionPointToStart()
{
    m_editor.MoveInsertionPointToStart();
}

bool VisualBridge::ExecCommand(const QString &command, const QString &value)
{
    return m_editor.ExecCommand(command, value);
}

QString VisualBridge::CommandValue(const QString &command)
{
    // TVisualEditor::CommandValue only reads the last snapshot the page pushed. Asking for a fresh
    // one first makes the value follow the page's current state. If the page cannot answer, the
    // older snapshot's value is returned.
    m_editor.RefreshSnapshot();
    return m_editor.CommandValue(command);
}

QString VisualBridge::PageTitle()
{
    return m_editor.PageTitle();
}

void VisualBridge::SetPageTitle(const QString &title)
{
    // TVisualEditor::SetPageTitle returns the page's done flag, so a title the page did not take
    // leaves the modified state as it was.
    if (m_editor.SetPageTitle(title))
        m_editor.SetModified(true);
}
