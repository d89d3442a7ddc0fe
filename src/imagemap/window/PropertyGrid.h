#pragma once
// A two-column property grid: one row per property with its caption and an editor for its value
// (a text, an editable choice, a read-only label, a read-only text with a "..." button). A row's
// edit is committed with Enter, by leaving the editor, or by picking a choice from the list.
#include <QString>
#include <QStringList>
#include <QTableWidget>

class PropertyGrid : public QTableWidget
{
    Q_OBJECT
public:
    enum class Kind { Text, Choice, Label, File };
    struct Row {
        QString caption;
        Kind kind = Kind::Text;
        QString hint;
        QStringList choices; // Choice rows
    };

    PropertyGrid(const QList<Row> &rows, QWidget *parent = nullptr);

    int rowCountOf() const { return int(m_rows.size()); }
    const Row &rowAt(int row) const { return m_rows.at(row); }
    QString value(int row) const;
    // Shows the value without counting it as an edit.
    void setValue(int row, const QString &value);
    // Gives the row's editor the keyboard focus.
    void focusRow(int row);
    // Ends any edit in progress, committing it when it changed the value.
    void commitEdit();
    // The editor widget of a row (for tests and key handling).
    QWidget *editorAt(int row) const;

signals:
    void rowEdited(int row, const QString &value);
    void rowFocused(int row); // an editor got the focus
    void fileButtonClicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitRow(int row);

    QList<Row> m_rows;
    QStringList m_shown; // the value each row showed before the edit
    bool m_updating = false;
};
