/*
 * Builds one caption cell and one editor widget per Row, then tracks edits: editors call
 * commitRow, which compares the value with the one last shown or committed in m_shown and emits
 * rowEdited only on a change, while setValue updates m_shown under m_updating so values set by
 * code never count as edits. An event filter on each editor and its inner line edit turns focus
 * changes into rowFocused.
 */
#include "imagemap/window/PropertyGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

PropertyGrid::PropertyGrid(const QList<Row> &rows, QWidget *parent)
    : QTableWidget(int(rows.size()), 2, parent), m_rows(rows)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < rows.size(); ++row) {
        // m_shown starts empty for each row, so committing an empty value before any setValue
        // emits nothing.
        m_shown.append(QString());
        auto *caption = new QTableWidgetItem(rows[row].caption);
        // Enabled only: the caption can be neither selected nor edited.
        caption->setFlags(Qt::ItemIsEnabled);
        setItem(row, 0, caption);
        QWidget *editor = nullptr;
        switch (rows[row].kind) {
        case Kind::Text: {
            auto *edit = new QLineEdit;
            connect(edit, &QLineEdit::editingFinished, this, [this, row] { commitRow(row); });
            editor = edit;
            break;
        }
        case Kind::Choice: {
            auto *combo = new QComboBox;
            combo->setEditable(true);
            combo->addItems(rows[row].choices);
            // The list opens as wide as its entries, wider than the grid's column if need be.
            QAbstractItemView *list = combo->view();
            list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                                  + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
            combo->lineEdit()->setMaxLength(255);
            // No entry is chosen at first; the value is only the edit text.
            combo->setCurrentIndex(-1);
            connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, row] { commitRow(row); });
            // Picking from the list commits at once, without waiting for the editor to lose focus.
            connect(combo, &QComboBox::activated, this, [this, row] { commitRow(row); });
            editor = combo;
            break;
        }
        case Kind::Label: editor = new QLabel; break;
        case Kind::File: {
            auto *holder = new QWidget;
            auto *layout = new QHBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto *edit = new QLineEdit;
            edit->setReadOnly(true);
            auto *button = new QToolButton;
            button->setText(QStringLiteral("..."));
            connect(button, &QToolButton::clicked, this, [this, row] { emit fileButtonClicked(row); });
            layout->addWidget(edit, 1);
            layout->addWidget(button);
            editor = holder;
            break;
        }
        }
        // Focus can land on the combo's line edit or the File row's inner line edit rather than
        // the cell widget, so those are watched too.
        editor->installEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->lineEdit()->installEventFilter(this);
        if (rows[row].kind == Kind::File)
            editor->findChild<QLineEdit *>()->installEventFilter(this);
        setCellWidget(row, 1, editor);
    }
    resizeRowsToContents();
    // Scroll bars are off, so the grid is made exactly as tall as its rows plus its frame and
    // shows every row.
    int height = 2 * frameWidth();
    for (int row = 0; row < rows.size(); ++row)
        height += rowHeight(row);
    setFixedHeight(height);
}

QWidget *PropertyGrid::editorAt(int row) const
{
    return cellWidget(row, 1);
}

QString PropertyGrid::value(int row) const
{
    QWidget *editor = editorAt(row);
    // Combo boxes are tested before line edits; a File row's holder is a plain QWidget and is read
    // through its child line edit.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(editor))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    if (auto *edit = editor ? editor->findChild<QLineEdit *>() : nullptr)
        return edit->text();
    return {};
}

void PropertyGrid::setValue(int row, const QString &value)
{
    m_updating = true;
    QWidget *editor = editorAt(row);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Clearing the chosen entry first leaves the given text as the combo's only value.
        combo->setCurrentIndex(-1);
        combo->setEditText(value);
    } else if (auto *label = qobject_cast<QLabel *>(editor)) {
        label->setText(value);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(value);
    } else if (auto *edit = editor ? editor->findChild<QLineEdit *>() : nullptr) {
        edit->setText(value);
    }
    // Recording the value here means a later commit that finds it unchanged emits nothing.
    m_shown[row] = value;
    m_updating = false;
}

void PropertyGrid::focusRow(int row)
{
    if (QWidget *editor = editorAt(row))
        editor->setFocus();
}

void PropertyGrid::commitEdit()
{
    for (int row = 0; row < m_rows.size(); ++row)
        commitRow(row);
}

void PropertyGrid::commitRow(int row)
{
    // Skipped while setValue runs or while the grid is disabled, so neither produces a rowEdited.
    if (m_updating || !isEnabled())
        return;
    const Kind kind = m_rows[row].kind;
    // Label and File rows hold read-only editors, so only Text and Choice rows ever emit
    // rowEdited.
    if (kind != Kind::Text && kind != Kind::Choice)
        return;
    const QString current = value(row);
    // Example: a row shows "a", the user types "b" and presses Enter, so rowEdited(row, "b") is
    // emitted; leaving the editor fires editingFinished again, finds "b" equal to m_shown and
    // emits nothing.
    if (current == m_shown[row])
        return;
    m_shown[row] = current;
    emit rowEdited(row, current);
}

bool PropertyGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < m_rows.size(); ++row) {
            QWidget *editor = editorAt(row);
            if (editor == watched || editor->isAncestorOf(qobject_cast<QWidget *>(watched)))
                emit rowFocused(row);
        }
    }
    // The event is only observed and passed on, never consumed.
    return QTableWidget::eventFilter(watched, event);
}
