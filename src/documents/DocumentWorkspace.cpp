#include "documents/DocumentWorkspace.h"

#include "common/GeneralUtils.h"
#include "common/PreviewCopies.h"
#include "documents/VisualEditorBridge.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"

#include <QScopedValueRollback>
#include <Qsci/qscidocument.h>
#include <Qsci/qsciscintilla.h>

#include <QSignalBlocker>
#include <QTabBar>

#include <utility>

namespace {

DocumentWorkspace *currentWorkspace = nullptr;

// Lends a document's store to the hidden view for the lifetime of the object.
class ScratchAttachment
{
public:
    ScratchAttachment(QsciScintilla &view, TFileObject &object) : m_view(view), m_object(object)
    {
        m_object.LendTo(m_view);
    }
    ~ScratchAttachment() { m_object.TakeBackFrom(m_view); }
    ScratchAttachment(const ScratchAttachment &) = delete;
    ScratchAttachment &operator=(const ScratchAttachment &) = delete;

private:
    QsciScintilla &m_view;
    TFileObject &m_object;
};

} // namespace

DocumentWorkspace *Workspace()
{
    return currentWorkspace;
}

void SetWorkspace(DocumentWorkspace *workspace)
{
    currentWorkspace = workspace;
}

DocumentWorkspace::DocumentWorkspace(TSynMemo *editor, QWidget *tabParent)
    : m_defaultHost(std::make_unique<WorkspaceHost>())
{
    if (!editor) {
        m_ownedEditor = std::make_unique<TSynMemo>();
        editor = m_ownedEditor.get();
    }
    m_editor = editor;
    if (tabParent) {
        m_tabBar = new QTabBar(tabParent);
    } else {
        m_ownedTabBar = std::make_unique<QTabBar>();
        m_tabBar = m_ownedTabBar.get();
    }
    m_tabBar->setShape(QTabBar::RoundedSouth);
    m_tabBar->setMovable(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setDocumentMode(true);
    connect(m_tabBar, &QTabBar::currentChanged, this, &DocumentWorkspace::onTabClicked);
    connect(m_editor, &TSynMemo::OnTextChanging, this, &DocumentWorkspace::onEditorTextChanging);
    connect(m_editor, &TSynMemo::OnTextChange, this, &DocumentWorkspace::onEditorTextChanged);
}

DocumentWorkspace::~DocumentWorkspace()
{
    if (currentWorkspace == this)
        currentWorkspace = nullptr;
    // The tab strip may belong to a window that goes first; never touch it here.
    disconnect(m_tabBar, nullptr, this, nullptr);
    // The editor keeps the spare store, every record its own; freeing the records frees them.
    if (m_shown && m_shown->EditorState)
        m_shown->EditorState->StoreFrom(*m_editor);
    m_shown = nullptr;
    // Temporary copies of documents still open go with them.
    for (const auto &record : m_records)
        PreviewCopies::Remove(record->TempFileName);
    m_records.clear();
}

int DocumentWorkspace::ActiveIndex() const
{
    return m_records.empty() ? -1 : m_tabBar->currentIndex();
}

TDocumentRec *DocumentWorkspace::Record(int index) const
{
    if (index == -1)
        index = ActiveIndex();
    if (index < 0 || index >= Count())
        return nullptr;
    return m_records[size_t(index)].get();
}

int DocumentWorkspace::IndexOf(const TDocumentRec *record) const
{
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].get() == record)
            return int(i);
    return -1;
}

TDocumentRec *DocumentWorkspace::ShownActiveRecord() const
{
    TDocumentRec *record = Record(-1);
    return record && record == ShownRecord() ? record : nullptr;
}

VisualEditorBridge *DocumentWorkspace::ActiveVisualEditor() const
{
    if (FEditorView != EditorView::Visual || !m_visual)
        return nullptr;
    const TDocumentRec *active = ShownActiveRecord();
    return active && m_visual->PageOwner() == active ? m_visual : nullptr;
}

void DocumentWorkspace::onTabClicked(int index)
{
    // The strip has already moved on; put it back on the shown document so the leaving one is
    // stored as the active tab, then switch the regular way.
    const int shownIndex = IndexOf(m_shown);
    if (shownIndex >= 0 && shownIndex != index) {
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(shownIndex);
    }
    ActivateTab(index);
}

void DocumentWorkspace::onEditorTextChanging()
{
    // Marked at once: a save or a tab switch right after the edit, in the same event, must find
    // it, and must not have its own state overturned by a notice that comes later.
    if (FSwitchingTabs || !m_shown)
        return;
    m_shown->Modified = true;
    m_textChangeToReport = true;
}

void DocumentWorkspace::onEditorTextChanged()
{
    if (std::exchange(m_textChangeToReport, false))
        emit DocumentTextChanged();
}

QsciScintilla &DocumentWorkspace::scratchView() const
{
    if (!m_scratch) {
        m_scratch = std::make_unique<QsciScintilla>();
        m_scratch->setUtf8(true);
        // Nobody listens to this view: its edits need no change notices.
        m_scratch->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    }
    return *m_scratch;
}

template <typename Action>
auto DocumentWorkspace::withStore(const TDocumentRec &record, Action action) const
{
    if (&record == m_shown)
        return action(*m_editor->Editor());
    QsciScintilla &view = scratchView();
    // A record always has its store; a fresh, empty one stands in for a missing one.
    TFileObject empty;
    const ScratchAttachment attached(view, record.EditorState ? *record.EditorState : empty);
    return action(view);
}

QByteArray DocumentWorkspace::StoredText(const TDocumentRec &record) const
{
    return withStore(record, [](QsciScintilla &view) { return ScintillaBytes::Text(view); });
}

bool DocumentWorkspace::StoredTextEquals(const TDocumentRec &record, const QByteArray &bytes) const
{
    return withStore(record, [&bytes](QsciScintilla &view) { return ScintillaBytes::Equals(view, bytes); });
}

void DocumentWorkspace::SetStoredText(TDocumentRec &record, const QByteArray &text)
{
    replaceStoredText(record, [&](QsciScintilla &view) { return ConvertLineEnds(text, ScintillaBytes::LineEnds(view)); });
}

void DocumentWorkspace::SetStoredPage(TDocumentRec &record, const QByteArray &bytes)
{
    replaceStoredText(record, [&](QsciScintilla &) { return bytes; });
}

void DocumentWorkspace::replaceStoredText(TDocumentRec &record,
                                          const std::function<QByteArray(QsciScintilla &)> &bytesFor)
{
    const bool shown = &record == m_shown;
    withStore(record, [&](QsciScintilla &view) {
        const QByteArray bytes = bytesFor(view);
        if (bytes == ScintillaBytes::Text(view))
            return;
        view.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        ScintillaBytes::ReplaceRange(view, 0, ScintillaBytes::Length(view), bytes);
        view.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
        if (shown)
            view.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
        record.Modified = true;
    });
}

void DocumentWorkspace::LoadStoredBytes(TDocumentRec &record, const QByteArray &bytes)
{
    // A load is no edit: it marks nothing modified.
    const QScopedValueRollback<bool> switching(FSwitchingTabs, true);
    // The document is shown in its own encoding: what the page declares, else UTF-8 when its
    // bytes are valid UTF-8, else windows-1252; its bytes stay as they are either way.
    const PageCharset charset = PageCharset::ForPage(bytes);
    if (&record == m_shown)
        m_editor->SetCharset(charset);
    else if (record.EditorState)
        record.EditorState->SetCharset(charset);
    withStore(record, [&](QsciScintilla &view) { ScintillaBytes::Load(view, bytes); });
}

void DocumentWorkspace::ReplaceStoredRanges(TDocumentRec &record, const std::vector<ByteReplacement> &replacements)
{
    if (replacements.empty())
        return;
    withStore(record, [&](QsciScintilla &view) {
        view.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
            ScintillaBytes::ReplaceRange(view, it->start, it->end, it->bytes);
        view.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    });
    record.Modified = true;
}

LineEndStyle DocumentWorkspace::StoredLineEnds(const TDocumentRec &record) const
{
    return withStore(record, [](QsciScintilla &view) { return ScintillaBytes::LineEnds(view); });
}

const PageCharset &DocumentWorkspace::StoredCharset(const TDocumentRec &record) const
{
    if (&record == m_shown)
        return m_editor->Charset();
    static const PageCharset fresh;
    return record.EditorState ? record.EditorState->Charset() : fresh;
}

void DocumentWorkspace::SetStoredLineEnds(TDocumentRec &record, LineEndStyle style)
{
    withStore(record, [style](QsciScintilla &view) { ScintillaBytes::SetLineEnds(view, style); });
}

void DocumentWorkspace::MarkStoreSaved(TDocumentRec &record)
{
    withStore(record, [](QsciScintilla &view) { view.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT); });
}

void DocumentWorkspace::TakeFromEditor(TDocumentRec &record)
{
    if (&record != m_shown || !record.EditorState)
        return;
    record.EditorState->StoreFrom(*m_editor);
    m_shown = nullptr;
}

void DocumentWorkspace::BringIntoEditor(TDocumentRec &record)
{
    if (&record == m_shown || !record.EditorState)
        return;
    if (m_shown)
        TakeFromEditor(*m_shown);
    {
        const QScopedValueRollback<bool> switching(FSwitchingTabs, true);
        RestoreFileObject(*record.EditorState, *m_editor);
    }
    m_shown = &record;
}

int DocumentWorkspace::AppendTab(std::unique_ptr<TDocumentRec> record, const QString &caption)
{
    m_records.push_back(std::move(record));
    m_tags.push_back(FTabCounter);
    const QSignalBlocker blocker(m_tabBar);
    const int index = m_tabBar->addTab(QString());
    SetTabCaption(index, caption);
    m_tabBar->setCurrentIndex(index);
    return index;
}

void DocumentWorkspace::RemoveTab(int index)
{
    TDocumentRec *record = Record(index);
    if (!record)
        return;
    if (record == m_shown)
        TakeFromEditor(*record);
    // A closed document's page is never left in the visual editor, where typing would still go,
    // nor kept aside there for a way back that no longer comes.
    if (m_visual && (m_visual->PageOwner() == record || m_visual->KeptPageOwner() == record))
        m_visual->DropDocument();
    {
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->removeTab(index);
    }
    m_records.erase(m_records.begin() + index);
    m_tags.erase(m_tags.begin() + index);
}

// The tab bar takes a single "&" as the mark of an access key: a file name's own "&" goes in
// doubled, so that the tab shows the name as it stands.
void DocumentWorkspace::SetTabCaption(int index, const QString &caption)
{
    if (index >= 0 && index < Count())
        m_tabBar->setTabText(index, QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString DocumentWorkspace::TabCaption(int index) const
{
    return (index >= 0 && index < Count())
               ? m_tabBar->tabText(index).replace(QStringLiteral("&&"), QStringLiteral("&"))
               : QString();
}

int DocumentWorkspace::TabTag(int index) const
{
    return (index >= 0 && index < Count()) ? m_tags[size_t(index)] : 0;
}
