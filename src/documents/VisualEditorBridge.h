#pragma once
// What the document routines ask of the visual (design) editor. The main window implements it
// over its web view and hands it to the workspace once the visual editor exists; until then the
// code view is the only view and no visual branch of the document routines is taken.
//
// The waiting calls (NewDocument, StopLoad, LoadSource, WaitWhileBusy) return only when the
// visual editor has reported completion, or after their time-out with a message of their own.
#include <QByteArray>
#include <QString>

struct TDocumentRec;

class VisualEditorBridge
{
public:
    virtual ~VisualEditorBridge() = default;

    // The whole page as the visual editor now holds it, as bytes of the page's own encoding.
    virtual QByteArray DocumentHtml() = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    // Selection in the visual editor's own measure; what DocumentStoreSettings keeps.
    virtual int SelStart() = 0;
    virtual int SelLength() = 0;
    // The markup of the selection, and its plain text (empty when nothing is selected).
    virtual QByteArray SelectedHtml() = 0;
    virtual QString SelectedText() = 0;

    // Starts an empty document and waits for the report.
    virtual void NewDocument() = 0;
    // Empties the editor without waiting for the page; what the page held belongs to no document
    // any more.
    virtual void DropDocument() = 0;
    // Stops a load in progress (when one is) and waits for the report.
    virtual void StopLoad() = 0;
    // Waits while the visual editor reports itself busy.
    virtual void WaitWhileBusy() = 0;
    // The base for relative links of the next load: a folder ending in "/" or a file in that
    // folder; waits while the editor is busy when it changes.
    virtual void SetBaseUrl(const QString &base) = 0;
    // Loads the page of the document Owner and waits until the visual editor reports it shown.
    virtual void LoadSource(const QByteArray &html, const TDocumentRec *owner = nullptr) = 0;
    // The document whose page the visual editor holds: the owner of its last load, null once it
    // was emptied or when that load failed. Its edits belong to that document alone.
    virtual const TDocumentRec *PageOwner() = 0;
    // The document whose page the visual editor keeps aside while the code view shows it, so that
    // the way back keeps its undo; null when none is. DropDocument lets go of it.
    virtual const TDocumentRec *KeptPageOwner() = 0;

    // Pastes markup at the selection.
    virtual void PasteHtml(const QByteArray &html) = 0;
    // Pastes a character reference (&euro;) at the selection; the page keeps writing that
    // character as the reference where its text is new, as the code view has it.
    virtual void InsertReference(const QByteArray &reference) = 0;
    // Puts the tags around the selection: pasted with Inner (its markup) between them, or, for a
    // selection that reaches over several paragraphs, around each of its parts, where the tags make
    // elements that stand inside text. False, with nothing changed, where they do not.
    virtual bool WrapSelection(const QByteArray &openTag, const QByteArray &inner, const QByteArray &closeTag) = 0;
    // Sets an attribute of the page's body element and marks the page modified.
    virtual void SetBodyAttribute(const QByteArray &name, const QByteArray &value) = 0;
    // An Escape key press to the editor (drops an element selection before inserting).
    virtual void EscapeSelection() = 0;
    // The insertion point to the start of the page.
    virtual void MoveInsertionPointToStart() = 0;

    // One of the editor's own formatting commands on the selection ("bold", "justifyCenter",
    // "fontSize" with "3", "foreColor" with "#FF0000" ...); false when the editor did not carry it out.
    virtual bool ExecCommand(const QString &command, const QString &value = QString()) = 0;
    // The value of such a command at the selection ("foreColor" gives the text colour).
    virtual QString CommandValue(const QString &command) = 0;
    // The page's title, and a new one (the page then counts as modified).
    virtual QString PageTitle() = 0;
    virtual void SetPageTitle(const QString &title) = 0;
};
