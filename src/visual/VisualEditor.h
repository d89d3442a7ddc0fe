#pragma once
// The visual (design) editor: a web view whose page is in design mode, driven by one script of
// ours that runs in an isolated world (VisualEditorScript.js). The page's own scripts do not run
// while it is edited. The script pushes a snapshot of the selection and the command states over a
// web channel after every change, so command states and the selected element never wait on the
// page; everything else is a call into the page that waits for its answer in a bounded local event
// loop (user input held back meanwhile). A wait that runs out shows a message, stops the page's
// engine and reports EngineFailed, as does a page engine that crashes; the document then stays
// with the code view, as it was when it entered the visual editor.
//
// Text crosses in bytes: LoadSource takes the page's bytes and DocumentHtml gives bytes back
// (see VisualHandover). A document that was not changed in the visual editor comes back as the
// very bytes that were loaded; when nothing reached the page since its load (no call of the
// program that may change it, no key, click or drop of the user's) they come back without a word
// with the page, which may still be busy bringing in the rest of a big page.
#include "platform/BoundedWait.h"
#include "visual/VisualElement.h"
#include "visual/VisualHandover.h"
#include "visual/VisualScripting.h"
#include "visual/VisualSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QVBoxLayout;
class TPageView;
struct TDocumentRec;
class VisualChannel;

class TVisualEditor : public QWidget, public VisualScripting
{
    Q_OBJECT

public:
    explicit TVisualEditor(QWidget *parent = nullptr);
    ~TVisualEditor() override;

    // The page view; null until the host page was prepared or the first document came into the
    // editor (the engine starts then).
    TPageView *View() const { return m_view; }
    // Starts the engine and loads the empty page that hosts documents of that DOCTYPE whose links
    // are relative to base, without waiting for it, so that the first document to come in waits
    // neither for the engine's start nor for its page process: the program calls it while idle.
    // Does nothing once the page was made. A host page that does not fit the first document is
    // loaded again for it.
    void PrepareHost(const QString &doctype, const QString &base);
    // The first part of that preparation alone: the page view and its engine, with no page yet,
    // so that the program's idle time pays for them in two smaller steps. Does nothing once the
    // view was made.
    void PrepareEngine();
    // Runs the editor's script once on the host page prepared ahead, on a page of its own (text,
    // a link, a list, a table, a field, all in the page's background colour), so that the first
    // document to come in pays neither for the script's first run nor for the page's first styles,
    // fonts, layout and focus, and its first display (see ShowOnceBehind) draws them. Does nothing
    // while no host page is ready or once a document came in. The page reports nothing to the
    // window meanwhile, and a document's load that follows comes after it.
    void Rehearse();
    // True from Rehearse until the page answered.
    bool RehearsalUnderWay() const { return m_rehearsalCalls > 0; }
    // True while the rehearsal's page is in the view: answered, neither emptied nor followed by a
    // document.
    bool Rehearsed() const { return m_rehearsed && m_alive && !m_created && !m_busy; }
    // Empties the page again after the rehearsal; nothing when a document came in meanwhile.
    void EndRehearsal();
    // True while the host page's load started ahead is under way.
    bool PreparingHost() const { return m_hostLoading; }
    // True once a host page is loaded in the view, ahead or by a document, and its page process
    // still runs.
    bool HostReady() const { return m_hostReady && m_alive; }

    // The time limit of every wait on the page, in milliseconds (30 s unless changed).
    static int WaitTimeout();
    static void SetWaitTimeout(int milliseconds);

    // True while a page is being loaded.
    bool Busy() const { return m_busy; }
    // A big page shows its first screens before the rest of it comes in; this brings the rest in
    // now, for work on the whole page done by a script of its own or by the engine (printing).
    void BringInWholePage();
    // True once a document was loaded and the page engine is running.
    bool HasDocument() const { return m_alive && m_hostReady && m_created; }
    // Gives the view the keyboard with the page's editable content focused (as a click into it
    // would), so that typed keys go into the page; not waited for.
    void TakeKeyboard();

    // Starts an empty document and waits until it is shown; false after a failure (reported). An
    // editor that never held a document is empty as it is: its page is not made for this.
    bool NewDocument();
    // Empties the editor without waiting for the page, for the way back to the code view: the
    // page is told to start an empty document, and the next call into it comes after that. No
    // report of the page from before counts any more, and a NewDocument that follows has nothing
    // left to do.
    void DropDocument();
    // True when the page was emptied (DropDocument) and nothing was loaded into it since.
    bool Emptied() const { return m_emptied; }
    // The way back to the code view without emptying the page: it is kept aside for the way back,
    // with its undo, and belongs to no document meanwhile (PageOwner is null); nothing reaches it
    // and it reports nothing. CodeText is the code view's text of the document now. Not waited
    // for. A page that holds no document of the user's, or whose engine failed, is dropped.
    void KeepDocument(const QByteArray &codeText);
    // The document whose page is kept aside; null when none is.
    const TDocumentRec *KeptPageOwner() const { return m_kept ? m_kept->owner : nullptr; }
    // Brings the page kept aside back for Owner when the code view's text of it is still CodeText
    // and its links' base is still Base: with its selection and undo, the style sheets it links
    // read again from disk, and Modified as its modified state. Otherwise the kept page is
    // dropped, and false tells the caller to load the page anew.
    bool ResumeDocument(const TDocumentRec *owner, const QByteArray &codeText, const QString &base, bool modified);
    // True when the page came back from the code view so since it was loaded: the code view's
    // text may then be another than the loaded bytes (earlier edits it took back).
    bool Resumed() const { return m_resumed; }
    // The bytes the page was loaded from.
    const QByteArray &LoadedBytes() const { return m_handover.source(); }
    // Stops a load in progress, when there is one.
    void StopLoad();
    // Waits while a load is in progress; false when the wait ran out.
    bool WaitWhileBusy();
    // The base of relative links for the next load: a folder ending in "/" or a file in it.
    void SetBaseUrl(const QString &base);
    QString BaseUrl() const { return m_base; }
    // Loads the page's bytes and waits until they are shown; false after a failure (reported).
    // Owner is the document the page belongs to (see PageOwner).
    bool LoadSource(const QByteArray &html, const TDocumentRec *owner = nullptr);
    // The document whose page the editor holds: the one its last load was for, null when the
    // editor was emptied since or that load did not complete. What is typed into the page belongs
    // to that document only.
    const TDocumentRec *PageOwner() const { return m_pageOwner; }

    // The page as bytes: the loaded bytes unchanged when nothing was changed here, else the page
    // rebuilt from the editor. After a failure of the page engine, and when the browser did not
    // read the page to its end (a message says so): the loaded bytes. With LowerCaseNewMarkup the
    // markup the editor wrote has its tag and attribute names in lower case and every attribute
    // value in quotes; the bytes kept as written stay so.
    QByteArray DocumentHtml(bool lowerCaseNewMarkup = false);
    // True when the document was changed in the visual editor since it was loaded.
    bool ChangedSinceLoad();
    // The modified state: set by every change, and by SetModified; cleared by SetModified(false)
    // (a save) without forgetting that the page differs from the loaded bytes.
    bool IsModified();
    void SetModified(bool modified);

    // The selection in characters of the body's text: start (0-based) and length.
    int SelStart();
    int SelLength();
    // The markup of the selection (a selected control's own markup), as bytes of the page.
    QByteArray SelectedHtml();
    QString SelectedText();

    // Markup (bytes of the page) pasted at the selection.
    bool PasteHtml(const QByteArray &html);
    // A character reference (&euro;) pasted at the selection; the page writes that character as
    // this reference in its new text from now on (see VisualHandover).
    bool InsertReference(const QByteArray &reference);
    // Markup for the page: its server blocks as this page's placeholders.
    QString ToPage(const QByteArray &markup) { return m_handover.toPage(markup); }
    // An attribute of the body element; the document counts as modified. The value is bytes of
    // the page (it may hold a server block).
    bool SetBodyAttribute(const QString &name, const QByteArray &value);
    // Drops a control selection (the caret goes after the control) or collapses a text selection.
    void EscapeSelection();
    void MoveInsertionPointToStart();

    // Runs an editing command of the page (document.execCommand: "bold", "createLink" with the
    // address, "insertHTML" ...); true when the page carried it out.
    bool ExecCommand(const QString &command, const QString &value = QString());
    // The page's title; setting it makes a title element when the page has none.
    QString PageTitle();
    bool SetPageTitle(const QString &title);
    // From the last snapshot.
    VisualCommandState CommandState(const QString &command) const;
    QString CommandValue(const QString &command) const;
    const VisualSnapshot &Snapshot() const { return m_snapshot; }
    // The elements around the selection, for the status bar.
    QString Description() const { return m_snapshot.description; }
    // Asks the page for a snapshot now (the pushed one may still be on its way); false on failure.
    bool RefreshSnapshot();

    // The selected element's tag name and name attribute (empty without a document).
    QString SelectedTagName() const { return HasDocument() ? m_snapshot.elementTag : QString(); }
    QString SelectedElementName() const;
    // The href and target of the nearest link around the selected element; false when none.
    bool LinkUnderSelection(QString &href, QString &target) const;
    // Makes the selection a link to the address (the page's link command, without a dialog).
    bool MakeSelectionLink(const QString &href) { return ExecCommand(QStringLiteral("createLink"), href); }
    bool LinkCommandAvailable() const { return HasDocument() && CommandState(QStringLiteral("createLink")).enabled; }

    // The selected element (a control selected as a whole, else the element holding the
    // selection), from the last snapshot; null when there is no document.
    VisualElement SelectedElement() const;
    VisualElement Body();
    // A new element, not yet in the page, from markup ("<input type=button name=b>") or a tag name.
    VisualElement CreateElement(const QString &markup);
    bool SelectElement(const VisualElement &element);
    // Puts the caret at a point of the view (widget coordinates).
    bool PlaceCaretAtPoint(const QPoint &point);
    // The same for the place of a right-click, unless it is on the selection, which stays for the
    // menu's items to act on. The snapshot is then that of the click.
    bool PlaceCaretForMenu(const QPoint &point);

    // The words of the page's visible text, for the spelling check.
    struct Word {
        int node = 0;   // handle of the text node
        int offset = 0; // in characters of that node
        QString text;
    };
    QList<Word> Words();
    bool SelectText(int node, int offset, int length);
    // The word at the caret, selected; or the selected text.
    QString WordAtSelection();
    // Replaces the selection by plain text, as typing would.
    bool ReplaceSelectionText(const QString &text);

    std::optional<QVariant> Evaluate(const QString &expression) override;

signals:
    // The first document of the editor is shown.
    void DocumentCreated();
    // After every change of the display or the selection (a new snapshot).
    void DisplayChanged();
    void Stopped();
    void NewDocumentDone();
    void SourceSet();
    // The page engine crashed or stopped answering; the message was shown.
    void EngineFailed(const QString &message);
    // The context menu was asked for at that global position.
    void ContextPopup(const QPoint &globalPosition);
    // A drag from a tree or list view moves over the editor or is dropped on it, at that point of
    // the editor (the event's own position is that of the engine's widget under the mouse); the
    // receiver accepts or ignores the event.
    void DragOver(QDragMoveEvent *event, const QPoint &at);
    void DragDrop(QDropEvent *event, const QPoint &at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createEngine();
    void dropPreparedEngine();
    bool ensureHost(const QString &doctype);
    // The host page's key: the DOCTYPE and the base of the links, which only a load sets.
    QString hostKey(const QString &doctype) const { return doctype + QLatin1Char('\n') + m_base; }
    // Starts loading the host page (LoadFinished of the view follows).
    void startHostLoad(const QString &doctype);
    // Waits for the end of the host page's load started ahead; false when the wait ran out or the
    // engine failed meanwhile (reported).
    bool waitForHostLoadedAhead();
    // Loads the hand-over's page text; AnyHost keeps the host page whatever its DOCTYPE and base.
    bool loadHandover(bool anyHost);
    // The script call that loads a hand-over's page text.
    static QString loadCall(const VisualHandover &handover);
    QString loadCall() const { return loadCall(m_handover); }
    // A call into the page that changes nothing in it (Evaluate counts every call as a change).
    std::optional<QVariant> ask(const QString &expression);
    // Brings in a big page's content that waited past its first screens, a slice per call of the
    // page, until all of it is in or another page is loaded.
    void loadHeldContent(quint64 load);
    BoundedWait::Outcome waitOn(BoundedWait &wait, const QString &what);
    // Asks whether to wait longer for a page that still works; false when the user stops it.
    bool userWaitsForSlowPage(const QString &what, const BoundedWait &wait);
    void failEngine(const QString &message);
    void warnOfEngineFailure(const QString &message);
    void onRenderProcessTerminated(int status);
    void applySnapshot(const QVariant &snapshot);
    // No snapshot of the page counts from now on, until its next report.
    void forgetSnapshot();
    void watchChildren(QObject *object);
    // For the script's calls that answer {done, snapshot}: takes the snapshot, gives done.
    bool callAndApply(const QString &expression);
    // Calls the script's Function with a point of the view (widget coordinates), then applies its
    // snapshot.
    bool callAtPoint(const QString &function, const QPoint &point);

    QVBoxLayout *m_layout = nullptr;
    TPageView *m_view = nullptr;
    bool m_allowNavigation = false;
    VisualChannel *m_host = nullptr;

    VisualHandover m_handover;
    const TDocumentRec *m_pageOwner = nullptr;
    VisualSnapshot m_snapshot;
    QString m_base;
    QString m_hostKey; // doctype and base of the host page now loaded
    bool m_hostReady = false;
    bool m_alive = true; // the page engine runs (or will on the next load)
    bool m_busy = false;
    bool m_stopRequested = false;
    bool m_created = false; // a document of the user's came into the page
    bool m_emptied = false; // the page was told to empty itself, and nothing came into it since
    // The document's page kept aside while the code view shows it (KeepDocument).
    struct KeptPage {
        const TDocumentRec *owner = nullptr;
        QByteArray codeText;
    };
    std::optional<KeptPage> m_kept;
    bool m_resumed = false; // the page came back from the code view since its load
    bool m_hostLoading = false; // a host page load started ahead is under way
    bool m_hostLoadStarted = false; // a host page load was started (ahead or by a document)
    int m_rehearsalCalls = 0; // calls of the rehearsal the page has not answered yet
    bool m_rehearsed = false;
    QMetaObject::Connection m_hostLoadAhead; // its report
    quint64 m_loads = 0; // counts the loads, so that work for an older page stops
    // Something may have changed the page since it was loaded: a call of the program into it, or
    // a key, click or drop of the user's.
    bool m_pageTouched = false;
    bool m_hangKill = false;
    bool m_userStopped = false;
    BoundedWait::Handle m_loadWait;
    QList<BoundedWait::Handle> m_waits;
};
