/*
 * Builds a tabbed panel with four pages: search results, conversion messages, conversion output
 * and debug. The shell fills each page through these methods, and it can also reach the tree and
 * memo widgets directly as public members. Search hits arrive as strings that ExtendedSearch
 * splits into a label and a position. Double-click and Find Next pass the results tree and
 * FSearchText to the hit helpers, together with the workspace's host. The conversion output is
 * kept as raw bytes next to its decoded memo text, and the Debug tab always exists but gets a memo
 * only when asked for.
 */
#include "shell/extras/ExtrasPanel.h"

#include "common/ByteKeepingText.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"
#include "shell/findreplace/ExtendedSearch.h"
#include "shell/findreplace/SearchHits.h"
#include "shell/xhtml/XhtmlConversion.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Maps a message's picture number to a standard icon: 1 is warning, 2 and 3 are critical, 4 is
// question, and any other value (0 or negative included) is information.
QIcon pictureOfMessage(int picture)
{
    QStyle *style = QApplication::style();
    switch (picture) {
    case 1: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 2:
    case 3: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 4: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    default: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
}

} // namespace

void TExtrasPanel::ListSearchResults(const QStringList &hits)
{
    lvSearchResults->clear();
    // The constructor leaves zero columns and a hidden header, so only the first listing adds the
    // File and Position headers and sets the first column to half the current width; later
    // listings keep the widths the user set.
    if (lvSearchResults->columnCount() < 2) {
        lvSearchResults->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Position")});
        lvSearchResults->setHeaderHidden(false);
        lvSearchResults->setColumnWidth(0, lvSearchResults->width() / 2);
    }
    for (const QString &hit : hits) {
        QString label;
        qsizetype position = 0;
        // A hit that SplitHitString rejects (no '?', or a position that is not a number of at
        // least 1) gets no row, but it still counts in the total.
        if (ExtendedSearch::SplitHitString(hit, &label, &position))
            new QTreeWidgetItem(lvSearchResults, {label, QString::number(position)});
    }
    // The total is hits.size() rather than the rows added; for example, three hits with one
    // malformed give two rows and "Total Found: 3".
    new QTreeWidgetItem(lvSearchResults, {QStringLiteral("Total Found: ") + QString::number(hits.size()), QString()});
}

TExtrasPanel::TExtrasPanel(bool withDebugPage, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlExtras"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcExtras = new QTabWidget(this);
    pcExtras->setObjectName(QStringLiteral("pcExtras"));
    btnCloseSearchResults = new QToolButton(pcExtras);
    btnCloseSearchResults->setObjectName(QStringLiteral("btnCloseSearchResults"));
    btnCloseSearchResults->setText(QStringLiteral("X"));
    btnCloseSearchResults->setToolTip(QStringLiteral("Close Extras Panel"));
    btnCloseSearchResults->setAutoRaise(true);
    pcExtras->setCornerWidget(btnCloseSearchResults, Qt::TopRightCorner);
    layout->addWidget(pcExtras);

    lvSearchResults = new QTreeWidget;
    lvSearchResults->setObjectName(QStringLiteral("lvSearchResults"));
    lvSearchResults->setRootIsDecorated(false);
    lvSearchResults->setHeaderHidden(true);
    // Zero columns marks the list as not yet set up, which is the state ListSearchResults tests
    // with columnCount() < 2.
    lvSearchResults->setColumnCount(0);
    pcExtras->addTab(lvSearchResults, QStringLiteral("Search Results"));
    // Only the results list is connected here; lvTidyDblClick needs the converted file's name, so
    // its caller passes that in.
    connect(lvSearchResults, &QTreeWidget::itemDoubleClicked, this, &TExtrasPanel::lvSearchResultsDblClick);

    lvTidy = new QTreeWidget;
    lvTidy->setObjectName(QStringLiteral("lvTidy"));
    lvTidy->setRootIsDecorated(false);
    lvTidy->setHeaderLabels({QStringLiteral("Row"), QStringLiteral("Col"), QStringLiteral("Message")});
    lvTidy->header()->setStretchLastSection(true);
    pcExtras->addTab(lvTidy, QStringLiteral("Messages"));

    auto *conversion = new QWidget;
    auto *conversionLayout = new QVBoxLayout(conversion);
    conversionLayout->setContentsMargins(0, 0, 0, 0);
    btnTidyCopy = new QPushButton(QStringLiteral("Copy to active code editor"), conversion);
    btnTidyCopy->setObjectName(QStringLiteral("btnTidyCopy"));
    memoTidy = new QPlainTextEdit(conversion);
    memoTidy->setObjectName(QStringLiteral("memoTidy"));
    memoTidy->setReadOnly(true);
    memoTidy->setLineWrapMode(QPlainTextEdit::NoWrap);
    conversionLayout->addWidget(btnTidyCopy, 0, Qt::AlignLeft);
    conversionLayout->addWidget(memoTidy);
    pcExtras->addTab(conversion, QStringLiteral("Conversion Output"));

    auto *debug = new QWidget;
    if (withDebugPage) {
        auto *debugLayout = new QVBoxLayout(debug);
        debugLayout->setContentsMargins(0, 0, 0, 0);
        memoDebug = new QPlainTextEdit(debug);
        memoDebug->setObjectName(QStringLiteral("memoDebug"));
        memoDebug->setReadOnly(true);
        debugLayout->addWidget(memoDebug);
    }
    // The Debug tab is added even when unused so that tab indexes match the Page enum (DebugPage
    // is 3); without the page it is only hidden and memoDebug stays null.
    pcExtras->addTab(debug, QStringLiteral("Debug"));
    pcExtras->setTabVisible(DebugPage, withDebugPage);
}

void TExtrasPanel::ShowPage(int page)
{
    // Page is used as a raw tab index, which lines up with Page because the constructor adds the
    // tabs in that order.
    pcExtras->setCurrentIndex(page);
}

void TExtrasPanel::ClearConversion()
{
    // All three are reset, so ConversionOutput() is empty afterwards, not only the visible
    // widgets.
    ClearConversionMessages();
    memoTidy->clear();
    m_conversionOutput.clear();
}

void TExtrasPanel::ClearConversionMessages()
{
    lvTidy->clear();
}

void TExtrasPanel::AddConversionMessage(const TidyMessageRow &message)
{
    // Row and column go in as decimal text in columns 0 and 1, where lvTidyDblClick reads them
    // back with toInt().
    auto *row = new QTreeWidgetItem(lvTidy,
                                    {QString::number(message.row), QString::number(message.column), message.text});
    row->setIcon(0, pictureOfMessage(message.picture));
    // The picture number is also stored under Qt::UserRole, so the message's kind can be read
    // without going back from the icon.
    row->setData(0, Qt::UserRole, message.picture);
}

void TExtrasPanel::ListMessages(const QList<TidyMessageRow> &messages)
{
    // Replaces the list rather than adding to it.
    ClearConversionMessages();
    for (const TidyMessageRow &message : messages)
        AddConversionMessage(message);
}

void TExtrasPanel::SetConversionOutput(const QByteArray &text)
{
    m_conversionOutput = text;
    // The memo shows the bytes decoded as UTF-8, so for other charsets its text can differ from
    // ConversionOutput().
    memoTidy->setPlainText(QString::fromUtf8(text));
}

void TExtrasPanel::AddDebugLine(const QString &line)
{
    // Null when the panel was built without the debug page; lines are then dropped.
    if (!memoDebug)
        return;
    memoDebug->appendPlainText(line);
    // Keeps the newest line in view.
    memoDebug->moveCursor(QTextCursor::End);
}

namespace {

// The code editor of the document in File: its tab activated, or the file opened; the Code
// Editor page shown. Null when neither worked.
TSynMemo *showInCodeEditor(DocumentWorkspace &ws, int tab)
{
    ws.ActivateTab(tab);
    // Events are run after each switch so that the tab change and the page change are handled
    // before the next step and before SynEditor() is read.
    QCoreApplication::processEvents();
    ws.Host().SetEditorPage(WorkspaceHost::CodePage);
    QCoreApplication::processEvents();
    return ws.SynEditor();
}

} // namespace

void TExtrasPanel::lvSearchResultsDblClick()
{
    // Does nothing while there is no workspace.
    if (DocumentWorkspace *ws = Workspace())
        OpenSearchHit(*lvSearchResults, FSearchText, ws->Host());
}

void TExtrasPanel::FindNextHit()
{
    if (DocumentWorkspace *ws = Workspace())
        ::FindNextHit(*lvSearchResults, FSearchText, ws->Host());
}

void TExtrasPanel::lvTidyDblClick(const QString &convertedFile)
{
    const QTreeWidgetItem *row = lvTidy->currentItem();
    DocumentWorkspace *ws = Workspace();
    if (!row || !ws)
        return;
    // Column 0 holds the row and column 1 the column; text that is not a number reads as 0.
    const int line = row->text(0).toInt();
    const int column = row->text(1).toInt();
    const int tab = FindTabByFileName(convertedFile);
    // No tab holds the converted file, so nothing is moved.
    if (tab < 0)
        return;
    TSynMemo *editor = showInCodeEditor(*ws, tab);
    // The point is (x = column, y = line).
    editor->SetCaretPos(QPoint(column, line));
    editor->setFocus();
}
