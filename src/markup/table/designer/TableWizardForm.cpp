/*
 * The table designer dialog: a rich-text design surface on one tab and a browser preview on the
 * other. Editing commands go to the TableDesign functions, .vtf files are read and written through
 * TableContent and TableFile, and OK turns the document into HTML body markup that
 * ExecuteTableDesigner hands back. State shared by the methods: m_fileName, where "Untitled" means
 * never saved; m_loading, which holds back command-state updates while a design is replaced; and
 * m_tableCounter, which names inserted tables. The menus must be built before the toolbars and
 * before the first command-state update, because both look actions up by name, and the first table
 * is asked for only on the first showing.
 */
#include "markup/table/designer/TableWizardForm.h"
#include "platform/WaitCursor.h"

#include "common/GeneralUtils.h"
#include "markup/table/designer/NewTableForm.h"
#include "markup/table/designer/TableContent.h"
#include "markup/table/designer/TableDesign.h"
#include "markup/table/designer/TableFile.h"
#include "markup/table/designer/TableHtml.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "platform/pages/PageView.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>

using namespace TableDesign;

namespace {

// Used as the name of an unsaved design: save() goes to Save As while it is the file name, and
// startFolder falls back to the working folder.
const QString UntitledName = QStringLiteral("Untitled");
const QString FileFilter = QStringLiteral("Velvor Table File (*.vtf)");

void showError(QWidget *parent, const QString &text)
{
    ShowPrompt({text, QStringLiteral("Error"), PromptIcon::Error, PromptButton::Ok, PromptButton::None, parent});
}

// Where a file dialog starts: the current file's folder, else the working folder.
QString startFolder(const QString &fileName)
{
    // For example, "C:/docs/a.vtf" starts the dialog in "C:/docs", while "Untitled" starts it in
    // the working folder.
    return fileName == UntitledName ? Globals().WorkingFolder : QFileInfo(fileName).absolutePath();
}

// The design surface. What is pasted or dropped in may not take the designer beyond its limits:
// a table copied from a web page can hold more cells than the designer lays out in minutes.
class DesignSurface : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;

protected:
    // Only rich-text HTML is measured. It is parsed into a throwaway document so that its tables
    // can be counted before anything reaches the design, and returning early leaves the design
    // unchanged. Plain text and other data go straight to the base class.
    void insertFromMimeData(const QMimeData *source) override
    {
        if (acceptRichText() && source->hasHtml()) {
            QTextDocument pasted;
            pasted.setHtml(source->html());
            if (!TableDesign::HasRoomFor(textCursor(), TableDesign::MeasureTables(pasted))) {
                showError(this, TooLargeMessage());
                return;
            }
        }
        QTextEdit::insertFromMimeData(source);
    }
};

} // namespace

TfrmTableWizard::TfrmTableWizard(QWidget *parent) : DialogBase(parent)
{
    setHelpTopic(QStringLiteral("tables.html"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setFileName(UntitledName);

    // The surface's context menu is the pop-up menu pumMain, which buildMenus creates.
    rvMain = new DesignSurface(this);
    rvMain->setObjectName(QStringLiteral("rvMain"));
    rvMain->setAcceptRichText(true);
    rvMain->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    rvMain->setContextMenuPolicy(Qt::CustomContextMenu);
    EmbeddedWB1 = new TPageView(this);
    pcMain = new QTabWidget(this);
    pcMain->addTab(rvMain, QStringLiteral("Table Design"));
    pcMain->addTab(EmbeddedWB1, QStringLiteral("IE Preview"));
    // Tab 1 is the preview. Each switch to it writes the page again, so it shows the design as it
    // is at that moment.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            Preview();
    });

    auto *bar = new QMenuBar(this);
    // Must come before buildToolBars and UpdateCommandStates: both fetch actions from m_actions by
    // name, and a name not yet registered yields a null action.
    buildMenus(bar);
    auto *toolRows = new QVBoxLayout;
    toolRows->setSpacing(0);
    buildToolBars(toolRows);

    // Hidden until the first showing has asked for the first table.
    pnlMain = new QWidget(this);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(toolRows);
    mainLayout->addWidget(pcMain, 1);
    pnlMain->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(pnlMain, 1);
    layout->addLayout(createButtonRow(HelpButton::None));
    resize(900, 620);

    connect(rvMain, &QTextEdit::cursorPositionChanged, this, &TfrmTableWizard::UpdateCommandStates);
    connect(rvMain, &QTextEdit::selectionChanged, this, &TfrmTableWizard::UpdateCommandStates);
    connect(rvMain, &QTextEdit::undoAvailable, this, &TfrmTableWizard::UpdateCommandStates);
    connect(rvMain, &QTextEdit::redoAvailable, this, &TfrmTableWizard::UpdateCommandStates);
    connect(rvMain, &QTextEdit::currentCharFormatChanged, this, &TfrmTableWizard::UpdateCommandStates);
    connect(rvMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pumMain->popup(rvMain->viewport()->mapToGlobal(at)); });
    // Gives the commands their starting states; the document is empty, so the caret is not in a
    // table and the table commands start disabled.
    UpdateCommandStates();
}

void TfrmTableWizard::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    setWindowTitle(QStringLiteral("Velvor Table Designer - ") + fileName);
}

void TfrmTableWizard::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The first table is asked for once the window is up.
    QTimer::singleShot(0, this, [this] {
        InsertNewTable();
        pnlMain->show();
        rvMain->setFocus();
    });
}

void TfrmTableWizard::InsertNewTable()
{
    QTextCursor cursor = rvMain->textCursor();
    // Where not even a table of one cell fits, no size is asked for.
    if (!HasRoomFor(cursor, TableExtent{1, 1, 1})) {
        showError(this, TooLargeMessage());
        return;
    }
    TableProperties properties;
    // A cancelled dialog returns false and leaves the document untouched.
    if (!ExecuteTableProperties(this, true, properties, cursor))
        return;
    // Tables are named "tbl0", "tbl1", ... The counter only grows and newFile does not reset it,
    // so names stay distinct for the dialog's lifetime.
    TableDesign::InsertNewTable(cursor, properties, QStringLiteral("tbl") + QString::number(m_tableCounter++));
    // The cursor moved with the insertion, so it is given back to the editor to put the caret
    // there.
    rvMain->setTextCursor(cursor);
    UpdateCommandStates();
}

void TfrmTableWizard::growTable(bool (*grow)(const QTextCursor &))
{
    const QTextCursor cursor = rvMain->textCursor();
    // Outside a table the command does nothing. A false result means the table may not grow, and
    // the user is told why.
    if (cursor.currentTable() && !grow(cursor))
        showError(this, TooLargeMessage());
}

void TfrmTableWizard::EditTableProperties()
{
    QTextTable *table = rvMain->textCursor().currentTable();
    if (!table) {
        ShowPrompt({QStringLiteral("Please select a table"), ApplicationTitle(), PromptIcon::None, PromptButton::Ok,
                    PromptButton::None, this});
        return;
    }
    TableProperties properties = ReadTableProperties(table);
    // The changes go to the same table that was read, and only when the dialog is confirmed.
    if (ExecuteTableProperties(this, false, properties))
        ApplyTableProperties(table, properties);
}

QByteArray TfrmTableWizard::exportBody(bool forPreview) const
{
    // The base is copied into the lambda, so the picture source does not refer back to the dialog.
    const QString base = m_pictureBase;
    const TableHtml::PictureSource source = [forPreview, base](const QString &name) {
        // The preview uses the stored file names as they are, while the inserted markup gets URLs
        // relative to m_pictureBase.
        return forPreview ? name : GeneralUtils::MakeRelativeURL(name, base);
    };
    return TableHtml::ExportBody(TableContent::ReadDocument(*rvMain->document()), source);
}

bool TfrmTableWizard::ExportTableHTML()
{
    const QByteArray body = exportBody(false);
    // Markup that is only blanks and line ends counts as no table.
    if (body.trimmed().isEmpty()) {
        showError(this, QStringLiteral("There is no table to insert."));
        return false;
    }
    m_markup = body;
    return true;
}

bool TfrmTableWizard::acceptInput()
{
    // OK succeeds only when there is markup to insert; otherwise the user has already been told
    // why.
    return ExportTableHTML();
}

QString TfrmTableWizard::Preview()
{
    // A fixed file in the private temp folder, overwritten by each preview.
    const QString page = GeneralUtils::PrivateTempFolder() + QStringLiteral("~temp.html");
    QString error;
    if (!GeneralUtils::WriteFileText(TableHtml::Page(exportBody(true), QStringLiteral("table test")), page, &error)) {
        showError(this, error);
        return {};
    }
    EmbeddedWB1->setUrl(QUrl::fromLocalFile(page));
    return page;
}

void TfrmTableWizard::newFile()
{
    // Clearing the editor fires the signals connected to UpdateCommandStates; m_loading silences
    // them until the single refresh at the end.
    m_loading = true;
    setFileName(UntitledName);
    rvMain->clear();
    // Without this, undo could bring back the previous design's content.
    rvMain->document()->clearUndoRedoStacks();
    m_loading = false;
    UpdateCommandStates();
}

void TfrmTableWizard::openFile()
{
    QFileDialog dialog(this, QString(), startFolder(m_fileName), FileFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFrom(dialog.selectedFiles().first());
}

bool TfrmTableWizard::openFrom(const QString &fileName)
{
    m_loading = true;
    // Resets m_loading and refreshes the commands on every return path, including a failed load.
    const auto done = qScopeGuard([this] {
        m_loading = false;
        UpdateCommandStates();
    });
    std::optional<QList<TableContent::Item>> content;
    QString refusal;
    {
        const WaitCursor cursor;
        QByteArray bytes;
        // When the file cannot be read, refusal stays empty and the generic "Error during loading"
        // is shown; TableFile::Read may supply its own reason.
        if (GeneralUtils::ReadFileText(fileName, bytes))
            content = TableFile::Read(bytes, &refusal);
    }
    // A file that cannot be read leaves the design and its name as they were.
    if (!content) {
        showError(this, refusal.isEmpty() ? QStringLiteral("Error during loading") : refusal);
        return false;
    }
    // The new content replaces the document, and its undo history is dropped so the load cannot be
    // undone into the old design.
    TableContent::WriteDocument(*rvMain->document(), *content);
    rvMain->document()->clearUndoRedoStacks();
    rvMain->moveCursor(QTextCursor::Start);
    setFileName(fileName);
    return true;
}

bool TfrmTableWizard::save()
{
    // A design that has never been saved asks for a name first.
    return m_fileName == UntitledName ? saveAs() : saveTo(m_fileName);
}

bool TfrmTableWizard::saveAs()
{
    QFileDialog dialog(this, QStringLiteral("Save"), startFolder(m_fileName), FileFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".vtf".
    dialog.setDefaultSuffix(QStringLiteral("vtf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveTo(dialog.selectedFiles().first());
}

bool TfrmTableWizard::saveTo(const QString &fileName)
{
    bool written;
    {
        const WaitCursor cursor;
        // The document is saved as what TableContent reads from it, serialized by TableFile.
        written = GeneralUtils::WriteFileText(TableFile::Write(TableContent::ReadDocument(*rvMain->document())),
                                              fileName);
    }
    if (!written) {
        showError(this, QStringLiteral("Error during saving"));
        return false;
    }
    // The name changes only after a successful write, so a failed Save As keeps the old name and
    // title.
    setFileName(fileName);
    return true;
}

void TfrmTableWizard::insertImage()
{
    QFileDialog dialog(this, QString(), Globals().WorkingFolder, QStringLiteral("Image Files (*.jpg *.jpeg *.gif)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        insertImageFrom(dialog.selectedFiles().first());
}

bool TfrmTableWizard::insertImageFrom(const QString &fileName)
{
    QTextCursor cursor = rvMain->textCursor();
    // InsertPicture moves the cursor. On failure that cursor is not handed back, so the caret
    // stays where it was.
    if (!InsertPicture(cursor, fileName)) {
        showError(this, QStringLiteral("Image loading error"));
        return false;
    }
    rvMain->setTextCursor(cursor);
    return true;
}

void TfrmTableWizard::fillColor()
{
    const QTextCursor cursor = rvMain->textCursor();
    // The dialog starts at white; cancelling gives an invalid color and nothing changes.
    const QColor color = QColorDialog::getColor(Qt::white, this, QString(), QColorDialog::DontUseNativeDialog);
    if (!color.isValid())
        return;
    // In a table the cells are filled, elsewhere the text's background.
    if (cursor.currentTable()) {
        SetCellColor(cursor, color);
    } else {
        QTextCharFormat change;
        change.setBackground(color);
        rvMain->mergeCurrentCharFormat(change);
    }
}

void TfrmTableWizard::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, rvMain->currentFont(), this, QString(),
                                            QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    QTextCharFormat change;
    // Only the properties set by the font dialog are merged; the selection's other character
    // formatting stays.
    change.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    rvMain->mergeCurrentCharFormat(change);
}

void TfrmTableWizard::UpdateCommandStates()
{
    // Skipped while a design is being replaced; the load or clear refreshes the states once it is
    // done.
    if (m_loading)
        return;
    const QTextCursor cursor = rvMain->textCursor();
    const bool inTable = cursor.currentTable() != nullptr;
    // These commands depend only on the caret being inside a table.
    for (const char *name :
         {"miInsertColLeft", "miInsertColRight", "miInsertRowAbove", "miInsertRowBelow", "miDeleteRows", "miDeleteCols",
          "miTableProperties", "miSelectTable", "miSelectCols", "miSelectRow", "miSelectCell", "miAlignCellTop",
          "miAlignCellMiddle", "miAlignCellBottom", "miAlignCellDefault"})
        action(QLatin1String(name))->setEnabled(inTable);
    // Merging and splitting depend on the cell selection, which TableDesign judges.
    action(QStringLiteral("miCellMerge"))->setEnabled(CanMerge(cursor));
    action(QStringLiteral("miSplitCells"))->setEnabled(CanSplit(cursor));

    const bool undo = rvMain->document()->isUndoAvailable();
    const bool redo = rvMain->document()->isRedoAvailable();
    action(QStringLiteral("miUndo"))->setEnabled(undo);
    action(QStringLiteral("miUndo"))->setToolTip(QStringLiteral("Undo "));
    action(QStringLiteral("miRedo"))->setEnabled(redo);
    action(QStringLiteral("miRedo"))->setToolTip(QStringLiteral("Redo "));
    const bool selection = cursor.hasSelection();
    for (const char *name : {"miCopy", "miCut", "miDelete"})
        action(QLatin1String(name))->setEnabled(selection);

    const QTextCharFormat format = rvMain->currentCharFormat();
    // Uses ">=" so that weights heavier than Bold also show the Bold toggle as on.
    action(QStringLiteral("miBold"))->setChecked(format.fontWeight() >= QFont::Bold);
    action(QStringLiteral("miItalics"))->setChecked(format.fontItalic());
    action(QStringLiteral("miUnderline"))->setChecked(format.fontUnderline());
}

bool ExecuteTableDesigner(const QString &documentFileName, QByteArray &markup)
{
    // The first lambda gives the dialog the document's file as its picture base; the second copies
    // the dialog's markup into Markup.
    return ExecuteDialog<TfrmTableWizard>([&](TfrmTableWizard &d) { d.setPictureBase(documentFileName); },
                                          [&](TfrmTableWizard &d) { markup = d.markup(); });
}
