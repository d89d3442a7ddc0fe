#include "visual/VisualEditor.h"
#include "platform/WaitCursor.h"

#include "common/GeneralUtils.h"
#include "platform/PromptService.h"
#include "platform/TerminationSignals.h"
#include "platform/pages/PageView.h"
#include "visual/VisualChannel.h"

#include <QApplication>
#include <QChildEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cerrno>
#include <utility>

#include <signal.h>
#include <unistd.h>

static void initVisualResources()
{
    Q_INIT_RESOURCE(visual);
}

namespace {

int waitTimeout = 30000;

const QString emptyHostPage = QStringLiteral("<html><head></head><body></body></html>");

// What most pages hold, drawn in the page's own background colour: should the user reach the
// view before it is emptied again, an empty page shows.
const QByteArray rehearsalPage =
    "<html><head><title>-</title><style>html,body,body *{color:#fff;background:#fff;border-color:#fff}</style>"
    "</head><body><h1>Heading</h1><p>Some text, <b>bold</b>, <i>italic</i> and a <a href=\"page.html\">link</a>."
    "</p><ul><li>one</li><li>two</li></ul><table><tr><td>a cell</td><td>another</td></tr></table>"
    "<form><input type=\"text\" value=\"a field\"></form></body></html>";

QString changedTail(bool changed)
{
    return changed ? QStringLiteral("The changes made in the Visual Editor since the document was loaded into it "
                                    "are lost; the document is kept as it was before.")
                   : QStringLiteral("The document is kept as it was.");
}

// Whether the page process can still answer: it exists and is neither ended (a zombie) nor stopped
// by a signal. A busy machine, or one that was suspended, makes a working page slow, not gone.
bool pageProcessRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
    // The state follows the name, which is in parentheses and may hold any character.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0 || nameEnd + 2 >= line.size())
        return true;
    const char state = line.at(nameEnd + 2);
    return state != 'Z' && state != 'X' && state != 'x' && state != 'T' && state != 't';
}

} // namespace

TVisualEditor::TVisualEditor(QWidget *parent) : QWidget(parent)
{
    initVisualResources();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// Starting the web engine costs more than the rest of the main window together, so the page is
// made when the first document comes into the editor, not with the window.
void TVisualEditor::createEngine()
{
    if (m_view)
        return;
    PageSetup setup;
    setup.editing = true;
    setup.startScript = GeneralUtils::ReadResourceText(QStringLiteral(":/visual/VisualEditorScript.js"));
    m_host = new VisualChannel(this);
    setup.channelName = QStringLiteral("visualEditor");
    setup.channelObject = m_host;
    // The page refuses every navigation but the loads of the editor itself: a click on a link or a
    // form's submission never leaves the document. Frames of the page show their content; the
    // page itself only ever holds what the editor puts there (no link, form or refresh takes it
    // elsewhere).
    setup.acceptNavigation = [this](const QUrl &, bool mainFrame) { return !mainFrame || m_allowNavigation; };
    m_view = new TPageView(this, std::move(setup));
    m_layout->addWidget(m_view);
    setFocusProxy(m_view);

    // A page prepared ahead reports nothing to the window before the first document comes in.
    // Nor does a page kept aside while the code view shows its text.
    connect(m_host, &VisualChannel::snapshotPushed, this, [this](const QJsonObject &snapshot) {
        if ((m_created || m_busy) && m_rehearsalCalls == 0 && !m_kept)
            applySnapshot(snapshot.toVariantMap());
    });
    connect(m_view, &TPageView::RenderProcessEnded, this, &TVisualEditor::onRenderProcessTerminated);
    connect(m_view, &TPageView::ContextMenuRequested, this,
            [this](const QPoint &point) { emit ContextPopup(m_view->mapToGlobal(point)); });
    watchChildren(m_view);
}

TVisualEditor::~TVisualEditor()
{
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    for (const BoundedWait::Handle &wait : m_waits)
        BoundedWait::Abort(wait);
    delete m_view;
    m_view = nullptr;
}

int TVisualEditor::WaitTimeout()
{
    return waitTimeout;
}

void TVisualEditor::SetWaitTimeout(int milliseconds)
{
    waitTimeout = milliseconds;
}

// ---- waits ---------------------------------------------------------------------------------

BoundedWait::Outcome TVisualEditor::waitOn(BoundedWait &wait, const QString &what)
{
    m_waits.append(wait.handle());
    BoundedWait::Outcome outcome = wait.exec(waitTimeout);
    // A page process that still runs is working, only slowly (a busy machine, or one suspended
    // meanwhile): the user decides whether to wait for it. One that is gone or cannot run is stopped.
    while (outcome == BoundedWait::Outcome::TimedOut && m_view && pageProcessRuns(m_view->renderProcessPid())
           && !TerminationUnderWay() && userWaitsForSlowPage(what, wait))
        outcome = wait.exec(waitTimeout);
    m_waits.removeAll(wait.handle());
    if (outcome == BoundedWait::Outcome::TimedOut) {
        m_hangKill = true;
        failEngine(QStringLiteral("The Visual Editor did not answer within %1 seconds (%2), so it was stopped.\n\n")
                       .arg(waitTimeout / 1000.0)
                       .arg(what)
                   + changedTail(m_snapshot.changed));
    }
    return outcome;
}

bool TVisualEditor::userWaitsForSlowPage(const QString &what, const BoundedWait &wait)
{
    const PromptButton answer =
        ShowPrompt({.text = QStringLiteral("The Visual Editor has not answered for %1 seconds (%2). Its page is still "
                                           "working: the machine may be busy.\n\nWait for it? No stops it. ")
                                .arg(waitTimeout / 1000.0)
                                .arg(what)
                            + changedTail(m_snapshot.changed),
                    .caption = QStringLiteral("Visual Editor"),
                    .icon = PromptIcon::Question,
                    .buttons = PromptButton::Yes | PromptButton::No,
                    .parent = this});
    // An answer that came while the question was open ends the wait all the same; No to a page
    // whose process ended meanwhile changes nothing either.
    if (wait.handle()->done || wait.handle()->aborted)
        return true;
    if (answer == PromptButton::Yes)
        return true;
    m_userStopped = true;
    return false;
}

void TVisualEditor::failEngine(const QString &message)
{
    if (!m_alive)
        return;
    m_alive = false;
    m_hostReady = false;
    m_hostKey.clear();
    m_busy = false;
    m_kept.reset();
    m_rehearsalCalls = 0;
    m_rehearsed = false;
    for (const BoundedWait::Handle &wait : m_waits)
        BoundedWait::Abort(wait);
    if (m_hangKill) {
        // The page engine is stuck in the page: its process is ended, and its end awaited, so
        // that the next load starts a fresh one.
        const qint64 pid = m_view->renderProcessPid();
        if (pid > 0 && pid != qint64(::getpid())) {
            BoundedWait ended;
            const BoundedWait::Handle handle = ended.handle();
            const QMetaObject::Connection connection = connect(m_view, &TPageView::RenderProcessEnded, this,
                                                               [handle] { BoundedWait::Finish(handle); });
            ::kill(pid_t(pid), SIGKILL);
            ended.exec(5000);
            disconnect(connection);
        }
    }
    m_hangKill = false;
    m_snapshot = VisualSnapshot();
    // Stopped at the user's word: what it means was said in the question.
    if (!std::exchange(m_userStopped, false))
        warnOfEngineFailure(message);
    emit EngineFailed(message);
    emit DisplayChanged();
}

void TVisualEditor::warnOfEngineFailure(const QString &message)
{
    // The page engine's helpers get the program's termination signal too and end first, so its
    // loads and calls fail then; that is no failure to report, and a box would only hold the close up.
    if (!TerminationUnderWay())
        ShowPrompt({.text = message,
                    .caption = QStringLiteral("Visual Editor"),
                    .icon = PromptIcon::Warning,
                    .buttons = PromptButton::Ok,
                    .parent = this});
}

void TVisualEditor::onRenderProcessTerminated(int)
{
    if (!m_alive)
        return;
    // A page only prepared ahead held nothing of the user's, and the user asked for nothing yet:
    // it goes without a word, with its view, and the next load makes them anew. Kept, the view
    // would still report the load its ended process had under way, as failed or as done, after
    // the next load began, which would then fail or talk to a page without the editor's script.
    if (!m_created && !m_busy) {
        dropPreparedEngine();
        return;
    }
    failEngine(QStringLiteral("The Visual Editor stopped unexpectedly.\n\n") + changedTail(m_snapshot.changed));
}

void TVisualEditor::dropPreparedEngine()
{
    disconnect(m_hostLoadAhead);
    disconnect(m_view, nullptr, this, nullptr);
    setFocusProxy(nullptr);
    m_view->hide();
    // Not at once: the view is in the middle of its own report.
    m_view->deleteLater();
    m_view = nullptr;
    m_host->deleteLater();
    m_host = nullptr;
    m_hostLoading = false;
    m_hostLoadStarted = false;
    m_hostReady = false;
    m_hostKey.clear();
    m_allowNavigation = false;
    m_rehearsalCalls = 0;
    m_rehearsed = false;
}

bool TVisualEditor::WaitWhileBusy()
{
    if (!m_busy)
        return true;
    BoundedWait wait;
    const BoundedWait::Handle handle = wait.handle();
    auto poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, handle] {
        if (!m_busy)
            BoundedWait::Finish(handle);
    });
    poll->start(20);
    const BoundedWait::Outcome outcome = waitOn(wait, QStringLiteral("busy wait"));
    delete poll;
    return outcome == BoundedWait::Outcome::Finished;
}

std::optional<QVariant> TVisualEditor::Evaluate(const QString &expression)
{
    m_pageTouched = true;
    return ask(expression);
}

std::optional<QVariant> TVisualEditor::ask(const QString &expression)
{
    if (!m_alive || !m_hostReady)
        return std::nullopt;
    BoundedWait wait;
    const BoundedWait::Handle handle = wait.handle();
    m_view->runJavaScript(expression, [handle](const QVariant &value) { BoundedWait::Finish(handle, value); });
    if (waitOn(wait, QStringLiteral("script call")) != BoundedWait::Outcome::Finished)
        return std::nullopt;
    return wait.value();
}

bool TVisualEditor::callAndApply(const QString &expression)
{
    const std::optional<QVariant> result = Evaluate(expression);
    if (!result)
        return false;
    const QVariantMap map = result->toMap();
    applySnapshot(map.value(QStringLiteral("snapshot")));
    return map.value(QStringLiteral("done")).toBool();
}

// ---- loading -------------------------------------------------------------------------------

void TVisualEditor::SetBaseUrl(const QString &base)
{
    m_base = base;
}

// The blank page that hosts the documents: it carries the document's DOCTYPE (which decides the
// rendering mode) and the base of its relative links. Documents are then put into it by the
// script, so no size limit of a page load applies and the page's scripts never run.
bool TVisualEditor::ensureHost(const QString &doctype)
{
    if (m_hostLoading && !waitForHostLoadedAhead())
        return false;
    const QString key = hostKey(doctype);
    if (m_hostReady && m_alive && key == m_hostKey)
        return true;
    m_hostReady = false;
    m_alive = true;
    createEngine();
    BoundedWait wait;
    const BoundedWait::Handle handle = wait.handle();
    const QMetaObject::Connection connection = connect(m_view, &TPageView::LoadFinished, this,
                                                       [handle](bool ok) { BoundedWait::Finish(handle, ok); });
    startHostLoad(doctype);
    const BoundedWait::Outcome outcome = waitOn(wait, QStringLiteral("page load"));
    m_allowNavigation = false;
    disconnect(connection);
    if (outcome != BoundedWait::Outcome::Finished || !m_alive)
        return false;
    if (!wait.value().toBool()) {
        warnOfEngineFailure(QStringLiteral("The Visual Editor could not prepare its page."));
        return false;
    }
    m_hostReady = true;
    m_hostKey = key;
    m_snapshot = VisualSnapshot(); // a new page counts its snapshots from the start
    return true;
}

void TVisualEditor::startHostLoad(const QString &doctype)
{
    m_hostLoadStarted = true;
    m_allowNavigation = true;
    const QUrl baseUrl = m_base.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl::fromLocalFile(m_base);
    m_view->setHtml(doctype + emptyHostPage, baseUrl);
}

// The engine's start and its page process cost several times a whole later switch; made ahead,
// the first switch to the visual view does not wait for them while the window stands still. The
// page is loaded in its view, hidden in its tab, as it is between later switches.
void TVisualEditor::PrepareHost(const QString &doctype, const QString &base)
{
    if (m_hostLoadStarted)
        return;
    m_base = base;
    const QString key = hostKey(doctype);
    createEngine();
    m_hostLoading = true;
    m_hostLoadAhead = connect(
        m_view, &TPageView::LoadFinished, this,
        [this, key](bool ok) {
            m_hostLoading = false;
            m_allowNavigation = false;
            if (ok && m_alive) {
                m_hostReady = true;
                m_hostKey = key;
            }
        },
        Qt::SingleShotConnection);
    startHostLoad(doctype);
}

void TVisualEditor::PrepareEngine()
{
    if (m_view)
        return;
    createEngine();
    m_view->MakeEngine();
}

bool TVisualEditor::waitForHostLoadedAhead()
{
    BoundedWait wait;
    const BoundedWait::Handle handle = wait.handle();
    // Connected after the load's own report, so called after it.
    const QMetaObject::Connection connection =
        connect(m_view, &TPageView::LoadFinished, this, [handle] { BoundedWait::Finish(handle); });
    const BoundedWait::Outcome outcome = waitOn(wait, QStringLiteral("page load"));
    disconnect(connection);
    return outcome == BoundedWait::Outcome::Finished && m_alive;
}

QString TVisualEditor::loadCall(const VisualHandover &handover)
{
    const QString options =
        QStringLiteral("{layout: %1, marker: %2, endMarker: %3, doctypeMark: %4, structure: %5, valueless: %6}")
            .arg(ScriptString(handover.layoutName()), ScriptString(handover.bodyMarker()),
                 ScriptString(handover.endMarker()), ScriptString(handover.doctypeMark()),
                 handover.hasStructureTags() ? QStringLiteral("true") : QStringLiteral("false"),
                 ScriptString(handover.valuelessMark()));
    return QStringLiteral("velvor.load(") + ScriptString(handover.pageText()) + QLatin1Char(',') + options
           + QLatin1Char(')');
}

// The page answers its calls in their order, so a document's load that follows finds the rehearsal
// done; the rehearsal's own reports until then are not the document's.
void TVisualEditor::Rehearse()
{
    if (!m_view || !m_alive || !m_hostReady || m_hostLoading || m_created || m_busy)
        return;
    ++m_rehearsalCalls;
    const QPointer<TVisualEditor> editor(this);
    // The calls of a switch in their order: the load, the first snapshot, and the focus that
    // TakeKeyboard gives the page's content (the page's first focus and selection otherwise cost
    // the first switch's snapshot as much as all the rest of it).
    m_view->runJavaScript(loadCall(VisualHandover(rehearsalPage))
                              + QStringLiteral(";velvor.loaded();velvor.focusContent();"),
                          [editor](const QVariant &) {
                              if (!editor || editor->m_rehearsalCalls == 0)
                                  return; // that page went meanwhile
                              --editor->m_rehearsalCalls;
                              editor->m_rehearsed = true;
                          });
}

void TVisualEditor::EndRehearsal()
{
    const bool rehearsed = Rehearsed();
    m_rehearsed = false;
    if (!rehearsed || !m_hostReady)
        return;
    ++m_rehearsalCalls;
    const QPointer<TVisualEditor> editor(this);
    m_view->runJavaScript(loadCall(VisualHandover()), [editor](const QVariant &) {
        if (editor && editor->m_rehearsalCalls > 0)
            --editor->m_rehearsalCalls;
    });
}

bool TVisualEditor::loadHandover(bool anyHost)
{
    const QScopedValueRollback<bool> busy(m_busy, true);
    const WaitCursor cursor;
    m_stopRequested = false;
    m_emptied = false;
    m_kept.reset();
    m_resumed = false;
    if (!(anyHost && m_hostReady && m_alive) && !ensureHost(m_handover.doctype()))
        return false;
    if (m_stopRequested)
        return false;
    m_pageTouched = true;
    const quint64 load = ++m_loads;
    const std::optional<QVariant> loaded = ask(loadCall());
    if (!loaded || !loaded->isValid() || m_stopRequested)
        return false;
    const std::optional<QVariant> snapshot = ask(QStringLiteral("velvor.loaded()"));
    if (!snapshot || !snapshot->isValid() || m_stopRequested)
        return false;
    m_pageTouched = false;
    applySnapshot(*snapshot);
    if (loaded->toMap().value(QStringLiteral("more")).toBool())
        QTimer::singleShot(0, this, [this, load] { loadHeldContent(load); });
    if (!m_created) {
        m_created = true;
        emit DocumentCreated();
    }
    return true;
}

void TVisualEditor::BringInWholePage()
{
    Evaluate(QStringLiteral("velvor.wholePage()"));
}

void TVisualEditor::loadHeldContent(quint64 load)
{
    if (load != m_loads || !m_alive || !m_hostReady)
        return;
    // Not waited for: the page shows each slice before it is asked for the next, and the user
    // works on meanwhile.
    const QPointer<TVisualEditor> editor(this);
    m_view->runJavaScript(QStringLiteral("velvor.loadMore()"), [editor, load](const QVariant &more) {
        if (editor && more.toBool())
            QTimer::singleShot(0, editor, [editor, load] { editor->loadHeldContent(load); });
    });
}

bool TVisualEditor::NewDocument()
{
    // A page kept aside is let go of as the way back to the code view used to do: not waited for.
    if (m_kept)
        DropDocument();
    m_handover = VisualHandover();
    m_pageOwner = nullptr;
    // An editor whose page never held a document (never made, or only prepared ahead) is empty as
    // it is: making the page only to empty it would start the page engine (as closing the last
    // document of the code view, or the program, would otherwise do). A page told to empty itself
    // (DropDocument) is empty before the next call reaches it.
    if (!m_view || !m_created || (m_emptied && m_alive && m_hostReady)) {
        emit NewDocumentDone();
        return true;
    }
    // An empty document needs no rendering mode or base of its own: the page that hosts the last
    // document stays, so that switching back and forth never loads a host page again.
    const bool ok = loadHandover(true);
    if (ok)
        emit NewDocumentDone();
    return ok;
}

void TVisualEditor::DropDocument()
{
    m_handover = VisualHandover();
    m_pageOwner = nullptr;
    m_kept.reset();
    m_resumed = false;
    ++m_loads; // what of the page still waits to come in stays out
    m_pageTouched = false;
    forgetSnapshot();
    if (m_alive && m_hostReady && m_view) {
        m_view->runJavaScript(loadCall());
        m_emptied = true;
    }
}

void TVisualEditor::forgetSnapshot()
{
    // The page's reports from before keep their numbers, so none of them counts after this.
    VisualSnapshot empty;
    empty.seq = m_snapshot.seq;
    m_snapshot = std::move(empty);
}

void TVisualEditor::KeepDocument(const QByteArray &codeText)
{
    const TDocumentRec *owner = m_pageOwner;
    if (!owner || !HasDocument() || m_busy) {
        DropDocument();
        return;
    }
    m_pageOwner = nullptr;
    ++m_loads; // what of a big page still waits to come in comes after the way back
    forgetSnapshot();
    m_kept = KeptPage{owner, codeText};
    m_view->runJavaScript(QStringLiteral("velvor.park()"));
}

bool TVisualEditor::ResumeDocument(const TDocumentRec *owner, const QByteArray &codeText, const QString &base,
                                   bool modified)
{
    if (!m_kept)
        return false;
    if (m_kept->owner != owner || m_kept->codeText != codeText || m_base != base || !HasDocument() || m_busy) {
        DropDocument();
        return false;
    }
    m_kept.reset();
    // Busy as a load is: the page's first report comes while the way in still runs.
    const QScopedValueRollback<bool> busy(m_busy, true);
    const std::optional<QVariant> answer =
        ask(QStringLiteral("velvor.unpark(%1)").arg(modified ? QStringLiteral("true") : QStringLiteral("false")));
    const QVariantMap resumed = answer ? answer->toMap() : QVariantMap();
    if (resumed.isEmpty()) {
        if (m_alive)
            DropDocument();
        return false;
    }
    m_pageOwner = owner;
    m_resumed = true;
    applySnapshot(resumed.value(QStringLiteral("snapshot")));
    if (resumed.value(QStringLiteral("more")).toBool()) {
        const quint64 load = ++m_loads;
        QTimer::singleShot(0, this, [this, load] { loadHeldContent(load); });
    }
    emit SourceSet();
    return true;
}

bool TVisualEditor::LoadSource(const QByteArray &html, const TDocumentRec *owner)
{
    m_handover = VisualHandover(html);
    m_pageOwner = nullptr;
    const bool ok = loadHandover(false);
    if (ok)
        m_pageOwner = owner;
    if (ok)
        emit SourceSet();
    return ok;
}

void TVisualEditor::TakeKeyboard()
{
    setFocus();
    if (HasDocument() && !m_busy)
        m_view->runJavaScript(QStringLiteral("velvor.focusContent()"));
}

void TVisualEditor::StopLoad()
{
    if (m_busy) {
        m_stopRequested = true;
        m_view->stop();
        for (const BoundedWait::Handle &wait : m_waits)
            BoundedWait::Abort(wait);
    }
    emit Stopped();
}

// ---- the document --------------------------------------------------------------------------

namespace {

// {k: index, e: subtree end} keeps an element, {o: index, e: subtree end} and {c: 1} are the
// tags of one kept around its pieces, {s: 1} a run as written, {m: markup} is markup.
EditPiece editPieceFrom(const QVariantMap &item)
{
    EditPiece piece;
    const bool open = item.contains(QStringLiteral("o"));
    if (open || item.contains(QStringLiteral("k"))) {
        piece.kind = open ? EditPiece::Kind::Open : EditPiece::Kind::Keep;
        piece.index = item.value(QLatin1String(open ? "o" : "k")).toInt();
        piece.subtreeEnd = item.value(QStringLiteral("e")).toInt();
    } else if (item.contains(QStringLiteral("c"))) {
        piece.kind = EditPiece::Kind::Close;
    } else if (item.contains(QStringLiteral("s"))) {
        piece.kind = EditPiece::Kind::Same;
    } else {
        piece.markup = item.value(QStringLiteral("m")).toString();
    }
    return piece;
}

VisualHandover::PageMarkup pageMarkupFrom(const QVariantMap &page)
{
    VisualHandover::PageMarkup markup;
    markup.complete = page.value(QStringLiteral("complete")).toBool();
    markup.bodyLayoutHeld = page.value(QStringLiteral("held")).toBool();
    markup.bodyStartTag = page.value(QStringLiteral("bodyTag")).toString();
    markup.body = page.value(QStringLiteral("body")).toString();
    markup.document = page.value(QStringLiteral("document")).toString();
    const QVariant edits = page.value(QStringLiteral("edits"));
    markup.editsGiven = edits.isValid() && !edits.isNull();
    if (markup.editsGiven) {
        for (const QVariant &entry : edits.toList()) {
            const QVariantMap edit = entry.toMap();
            EditedElement element{edit.value(QStringLiteral("index")).toInt(),
                                  edit.value(QStringLiteral("end")).toInt(),
                                  edit.value(QStringLiteral("whole")).toBool(),
                                  edit.value(QStringLiteral("markup")).toString(),
                                  false,
                                  {},
                                  edit.value(QStringLiteral("tag")).toString()};
            const QVariant pieces = edit.value(QStringLiteral("pieces"));
            element.piecewise = pieces.isValid() && !pieces.isNull();
            for (const QVariant &item : pieces.toList())
                element.pieces.push_back(editPieceFrom(item.toMap()));
            markup.edits.push_back(std::move(element));
        }
        markup.elementNames =
            page.value(QStringLiteral("names")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return markup;
}

} // namespace

QByteArray TVisualEditor::DocumentHtml(bool lowerCaseNewMarkup)
{
    if (!m_pageTouched)
        return m_handover.source();
    std::optional<QVariant> value = ask(QStringLiteral("velvor.serialize(false)"));
    if (!value)
        return m_handover.source();
    VisualHandover::PageMarkup markup = pageMarkupFrom(value->toMap());
    if (!value->toMap().value(QStringLiteral("changed")).toBool())
        return m_handover.source();
    if (!markup.complete) {
        ShowPrompt({QStringLiteral("The Visual Editor could not read this page to its end: markup that is not closed "
                                   "(such as a quote, a comment or a script) hides the rest of it from the browser.\n\n"
                                   "The changes made in the Visual Editor cannot be taken back without losing that "
                                   "text, so the document is kept as it was."),
                    QStringLiteral("Visual Editor"), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
        return m_handover.source();
    }
    // Where an element cannot be placed in the original, the editor gives the element around it
    // (or the untouched one's markup) and the program tries again; the whole body is the last
    // resort. Each round gives up one element, so the rounds are few.
    QStringList lift;
    QStringList noKeep;
    QStringList implied;
    constexpr int rounds = 16;
    for (int round = 0; markup.editsGiven && round < rounds; ++round) {
        const VisualHandover::Splice splice = m_handover.spliceEdits(markup, lowerCaseNewMarkup);
        if (splice.bytes)
            return *splice.bytes;
        if (splice.lift >= 0)
            lift.append(QString::number(splice.lift));
        else if (splice.noKeep >= 0)
            noKeep.append(QString::number(splice.noKeep));
        else if (splice.implied >= 0)
            implied.append(QString::number(splice.implied));
        else
            break;
        value = ask(
            QStringLiteral("velvor.serialize(false, {lift: [%1], noKeep: [%2], implied: [%3]})")
                .arg(lift.join(QLatin1Char(',')), noKeep.join(QLatin1Char(',')), implied.join(QLatin1Char(','))));
        if (!value)
            return m_handover.source();
        markup = pageMarkupFrom(value->toMap());
    }
    if (markup.editsGiven) {
        value = ask(QStringLiteral("velvor.serialize(true)"));
        if (!value)
            return m_handover.source();
        markup = pageMarkupFrom(value->toMap());
    }
    return m_handover.rebuild(markup, lowerCaseNewMarkup);
}

bool TVisualEditor::ChangedSinceLoad()
{
    if (!m_pageTouched)
        return false;
    const std::optional<QVariant> value = ask(QStringLiteral("velvor.changed()"));
    return value && value->toBool();
}

bool TVisualEditor::IsModified()
{
    const std::optional<QVariant> value = ask(QStringLiteral("velvor.modified()"));
    return value && value->toBool();
}

void TVisualEditor::SetModified(bool modified)
{
    // The modified state is the editor's, no change of the page.
    ask(QStringLiteral("velvor.setModified(%1)").arg(modified ? QStringLiteral("true") : QStringLiteral("false")));
}

int TVisualEditor::SelStart()
{
    const std::optional<QVariant> value = Evaluate(QStringLiteral("velvor.selectionOffsets()"));
    return value ? value->toList().value(0).toInt() : 0;
}

int TVisualEditor::SelLength()
{
    const std::optional<QVariant> value = Evaluate(QStringLiteral("velvor.selectionOffsets()"));
    return value ? value->toList().value(1).toInt() : 0;
}

QByteArray TVisualEditor::SelectedHtml()
{
    const std::optional<QVariant> value = Evaluate(QStringLiteral("velvor.selectedHtml()"));
    return value ? m_handover.fromPage(value->toString()) : QByteArray();
}

QString TVisualEditor::SelectedText()
{
    const std::optional<QVariant> value = Evaluate(QStringLiteral("velvor.selectedText()"));
    return value ? value->toString() : QString();
}

bool TVisualEditor::PasteHtml(const QByteArray &html)
{
    return callAndApply(QStringLiteral("velvor.paste(") + ScriptString(m_handover.toPage(html)) + QLatin1Char(')'));
}

bool TVisualEditor::InsertReference(const QByteArray &reference)
{
    if (!PasteHtml(reference))
        return false;
    m_handover.writeAsReference(reference);
    return true;
}

bool TVisualEditor::SetBodyAttribute(const QString &name, const QByteArray &value)
{
    return callAndApply(QStringLiteral("velvor.setBodyAttribute(%1, %2)")
                            .arg(ScriptString(name), ScriptString(m_handover.toPage(value))));
}

void TVisualEditor::EscapeSelection()
{
    callAndApply(QStringLiteral("velvor.collapseSelection(false)"));
}

void TVisualEditor::MoveInsertionPointToStart()
{
    callAndApply(QStringLiteral("velvor.caretToStart()"));
}

// ---- commands and snapshots ----------------------------------------------------------------

bool TVisualEditor::ExecCommand(const QString &command, const QString &value)
{
    const QString argument = value.isNull() ? QStringLiteral("undefined") : ScriptString(value);
    return callAndApply(QStringLiteral("velvor.exec(%1, %2)").arg(ScriptString(command), argument));
}

QString TVisualEditor::PageTitle()
{
    const std::optional<QVariant> title = Evaluate(QStringLiteral("document.title"));
    return title ? title->toString() : QString();
}

bool TVisualEditor::SetPageTitle(const QString &title)
{
    // The head stays out of the page's markup where the page is edited in its body only: the title
    // goes into the bytes as written, so that nothing else of the head changes.
    VisualHandover written = m_handover;
    const bool inBytes = written.setTitle(title);
    const std::optional<QVariant> result =
        Evaluate(QStringLiteral("velvor.setTitle(%1, %2)")
                     .arg(ScriptString(title), inBytes ? QStringLiteral("true") : QStringLiteral("false")));
    if (!result)
        return false;
    const QVariantMap map = result->toMap();
    if (map.value(QStringLiteral("kept")).toBool())
        m_handover = std::move(written);
    return map.value(QStringLiteral("done")).toBool();
}

VisualCommandState TVisualEditor::CommandState(const QString &command) const
{
    return m_snapshot.commands.value(command);
}

QString TVisualEditor::CommandValue(const QString &command) const
{
    return m_snapshot.values.value(command);
}

bool TVisualEditor::RefreshSnapshot()
{
    const std::optional<QVariant> snapshot = Evaluate(QStringLiteral("velvor.snapshot()"));
    if (!snapshot)
        return false;
    applySnapshot(*snapshot);
    return true;
}

QString TVisualEditor::SelectedElementName() const
{
    return HasDocument() ? m_snapshot.elementAttribute(QStringLiteral("name")) : QString();
}

bool TVisualEditor::LinkUnderSelection(QString &href, QString &target) const
{
    if (!HasDocument() || !m_snapshot.hasLink)
        return false;
    href = m_snapshot.linkHref;
    target = m_snapshot.linkTarget;
    return true;
}

void TVisualEditor::applySnapshot(const QVariant &snapshot)
{
    const QJsonObject object = QJsonObject::fromVariantMap(snapshot.toMap());
    if (object.isEmpty() || !m_alive)
        return;
    VisualSnapshot next = VisualSnapshot::FromJson(object);
    if (next.seq <= m_snapshot.seq)
        return; // an older report overtaken by a newer one
    m_snapshot = std::move(next);
    emit DisplayChanged();
}

// ---- elements ------------------------------------------------------------------------------

namespace {

VisualElement elementFrom(TVisualEditor *editor, const std::optional<QVariant> &value)
{
    if (!value)
        return {};
    const QVariantMap map = value->toMap();
    const int id = map.value(QStringLiteral("id")).toInt();
    return id ? VisualElement(editor, id, map.value(QStringLiteral("tag")).toString()) : VisualElement();
}

} // namespace

VisualElement TVisualEditor::SelectedElement() const
{
    if (!m_alive || !m_hostReady || m_snapshot.elementId == 0)
        return {};
    return VisualElement(const_cast<TVisualEditor *>(this), m_snapshot.elementId, m_snapshot.elementTag);
}

VisualElement TVisualEditor::Body()
{
    return elementFrom(this, Evaluate(QStringLiteral("velvor.body()")));
}

VisualElement TVisualEditor::CreateElement(const QString &markup)
{
    return elementFrom(this, Evaluate(QStringLiteral("velvor.createElement(%1)").arg(ScriptString(markup))));
}

bool TVisualEditor::SelectElement(const VisualElement &element)
{
    return !element.isNull() && callAndApply(QStringLiteral("velvor.selectElement(%1)").arg(element.id()));
}

bool TVisualEditor::PlaceCaretAtPoint(const QPoint &point)
{
    return callAtPoint(QStringLiteral("caretAt"), point);
}

bool TVisualEditor::PlaceCaretForMenu(const QPoint &point)
{
    return callAtPoint(QStringLiteral("menuAt"), point);
}

bool TVisualEditor::callAtPoint(const QString &function, const QPoint &point)
{
    if (!HasDocument())
        return false;
    const QPoint inView = m_view->mapFrom(this, point);
    const qreal zoom = m_view->zoomFactor() > 0 ? m_view->zoomFactor() : 1.0;
    return callAndApply(
        QStringLiteral("velvor.%1(%2, %3)").arg(function).arg(inView.x() / zoom).arg(inView.y() / zoom));
}

// ---- words ---------------------------------------------------------------------------------

QList<TVisualEditor::Word> TVisualEditor::Words()
{
    QList<Word> words;
    const std::optional<QVariant> value = Evaluate(QStringLiteral("velvor.words()"));
    if (!value)
        return words;
    for (const QVariant &entry : value->toList()) {
        const QVariantList parts = entry.toList();
        words.append({parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toString()});
    }
    return words;
}

bool TVisualEditor::SelectText(int node, int offset, int length)
{
    return callAndApply(QStringLiteral("velvor.selectText(%1, %2, %3)").arg(node).arg(offset).arg(length));
}

QString TVisualEditor::WordAtSelection()
{
    const std::optional<QVariant> value = Evaluate(QStringLiteral("velvor.wordAtSelection()"));
    return value ? value->toString() : QString();
}

bool TVisualEditor::ReplaceSelectionText(const QString &text)
{
    return ExecCommand(QStringLiteral("insertText"), text);
}

// ---- input ---------------------------------------------------------------------------------

void TVisualEditor::watchChildren(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watchChildren(child);
}

bool TVisualEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
        m_pageTouched = true; // a key, click or typed character of the user's may change the page
        break;
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watchChildren(child);
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        m_pageTouched = true;
        auto *drop = static_cast<QDropEvent *>(event);
        QObject *source = drop->source();
        // A drag inside the page (moving a selection) is the page's own business.
        for (QObject *o = source; o; o = o->parent())
            if (o == m_view)
                return false;
        if (qobject_cast<QTreeView *>(source) || qobject_cast<QListView *>(source)) {
            QPoint at = drop->position().toPoint();
            if (auto *widget = qobject_cast<QWidget *>(watched))
                at = widget->mapTo(this, at);
            if (event->type() == QEvent::Drop)
                emit DragDrop(drop, at);
            else
                emit DragOver(static_cast<QDragMoveEvent *>(event), at);
        } else {
            drop->ignore();
        }
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
