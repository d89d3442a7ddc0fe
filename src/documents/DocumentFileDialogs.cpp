#include "documents/DocumentFileDialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {

FileDialogHandler &installedHandler()
{
    static FileDialogHandler handler;
    return handler;
}

// Qt sizes the Size, Type and Date Modified columns of its own dialog for "128.88 GB", "mp3Folder"
// and "10/29/81 02:02PM", and opens the dialog narrower than its columns: this system's dates, the
// sizes and the names of the types were cut. The Size and Date columns get the width of their
// longest text before the dialog shows, every column the width of what it lists once the folder
// is read, and the dialog grows by what its list lacks to show all its columns.
class WholeColumns : public QObject
{
public:
    explicit WholeColumns(QFileDialog &dialog) : QObject(&dialog), m_dialog(dialog)
    {
        m_list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!m_list)
            return; // the system's own dialog
        const QFontMetrics metrics(m_list->font());
        const QLocale locale = QLocale::system();
        widen(1, metrics.horizontalAdvance(locale.formattedDataSize(1023LL * 1024 * 1024 + 1023LL * 1024 * 1023)));
        widen(3, metrics.horizontalAdvance(
                     locale.toString(QDateTime(QDate(2088, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)));
        if (auto *files = dialog.findChild<QFileSystemModel *>())
            connect(files, &QFileSystemModel::directoryLoaded, this, [this] {
                const QAbstractItemView *view = m_list; // where the width a column's rows need is public
                for (int column = 1; column < m_list->header()->count(); ++column)
                    widen(column, view->sizeHintForColumn(column));
                if (m_dialog.isVisible())
                    growToColumns();
            });
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            growToColumns();
        return QObject::eventFilter(watched, event);
    }

private:
    // The column at least that wide for its text, with the room the list leaves around a text.
    void widen(int column, int textWidth)
    {
        QHeaderView *header = m_list->header();
        const int wanted = textWidth + 2 * m_list->fontMetrics().averageCharWidth();
        if (column < header->count() && header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }

    void growToColumns()
    {
        const int missing =
            m_list->header()->length() + m_list->verticalScrollBar()->sizeHint().width() - m_list->viewport()->width();
        if (missing <= 0)
            return;
        int width = m_dialog.width() + missing;
        if (const QScreen *screen = m_dialog.screen())
            width = std::min(width, screen->availableGeometry().width());
        m_dialog.resize(width, m_dialog.height());
    }

    QFileDialog &m_dialog;
    QTreeView *m_list = nullptr;
};

QStringList runOnScreen(const FileDialogRequest &request)
{
    QFileDialog dialog(request.parent, request.title, request.folder, QtFileFilter(request.filter));
    dialog.setOption(QFileDialog::ReadOnly, false);
    new WholeColumns(dialog);
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QStringList RunFileDialog(const FileDialogRequest &request)
{
    return installedHandler() ? installedHandler()(request) : runOnScreen(request);
}

void SetFileDialogHandler(FileDialogHandler handler)
{
    installedHandler() = std::move(handler);
}

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString &mask : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            masks << (mask.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : mask.trimmed());
        // A caption that shows its patterns already ("PDF Files (*.pdf)") gets Qt's form of them in
        // their place rather than a second list after them.
        QString caption = parts[i];
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
        caption.remove(shownPatterns);
        filters << caption + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
