/*
 * Declares the bridge as a final implementation of VisualEditorBridge, each of whose overrides is
 * defined against one TVisualEditor held by reference.
 */
#pragma once
// The visual editor as the document routines see it (VisualEditorBridge). The main window makes
// one over its visual editor and hands it to the workspace:
//     Workspace()->SetVisualEditor(&bridge);
#include "documents/VisualEditorBridge.h"

// Only declared here: the class holds just a reference to the editor, so its full definition is
// not needed in this header.
class TVisualEditor;

class VisualBridge final : public VisualEditorBridge
{
public:
    explicit VisualBridge(TVisualEditor &editor) : m_editor(editor) {}

    QByteArray DocumentHtml() override;
    bool IsModified() override;
    void SetModified(bool modified) override;
    int SelStart() override;
    int SelLength() override;
    QByteArray SelectedHtml() override;
    QString SelectedText() override;
    void NewDocument() override;
    void DropDocument() override;
    void StopLoad() override;
    void WaitWhileBusy() override;
    void SetBaseUrl(const QString &base) override;
    // With no owner given, the loaded page belongs to no document record;
    // TVisualEditor::LoadSource sets the page owner only after a load succeeds.
    void LoadSource(const QByteArray &html, const TDocumentRec *owner = nullptr) override;
    const TDocumentRec *PageOwner() override;
    const TDocumentRec *KeptPageOwner() override;
    void PasteHtml(const QByteArray &html) override;
    void InsertReference(const QByteArray &reference) override;
    bool WrapSelection(const QByteArray &openTag, const QByteArray &inner, const QByteArray &closeTag) override;
    void SetBodyAttribute(const QByteArray &name, const QByteArray &value) override;
    void EscapeSelection() override;
    void MoveInsertionPointToStart() override;
    bool ExecCommand(const QString &command, const QString &value) override;
    QString CommandValue(const QString &command) override;
    QString PageTitle() override;
    void SetPageTitle(const QString &title) override;

private:
    // A reference, not owned: the editor must outlive the bridge, and a bridge stays bound to the
    // one editor it was made with.
    TVisualEditor &m_editor;
};
