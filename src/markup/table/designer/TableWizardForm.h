#pragma once
// "Velvor Table Designer": an editing surface in which tables are drawn and formatted, with the
// table properties dialog, table files (*.vtf), a browser preview, and on OK the table as HTML.
// Its menus and toolbars are built in TableWizardMenus.cpp.
#include "platform/DialogBase.h"

#include <QByteArray>
#include <QHash>

#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class QTextCursor;
class QTextEdit;
class TPageView;
class QWidget;

class TfrmTableWizard : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmTableWizard(QWidget *parent = nullptr);

    QWidget *pnlMain;
    QTabWidget *pcMain;
    QTextEdit *rvMain;
    TPageView *EmbeddedWB1;
    QMenu *pumMain;

    // The menu command named Name ("miCellMerge", "miUndo", ...).
    QAction *action(const QString &name) const { return m_actions.value(name); }

    QString fileName() const { return m_fileName; }
    // Picture sources in the exported markup are relative to this file's folder; with none they
    // are file URLs.
    void setPictureBase(const QString &fileName) { m_pictureBase = fileName; }
    QByteArray markup() const { return m_markup; }

    // The commands; the file ones that ask for a name have a form that takes it.
    void InsertNewTable();
    void EditTableProperties();
    // Builds the markup from the design; false (after saying why) when there is nothing to insert.
    bool ExportTableHTML();
    // Writes the preview page and shows it; the page's file, or empty after a message.
    QString Preview();
    void newFile();
    void openFile();
    bool openFrom(const QString &fileName);
    bool save();
    bool saveAs();
    bool saveTo(const QString &fileName);
    void insertImage();
    bool insertImageFrom(const QString &fileName);
    void fillColor();
    void chooseFont();
    void UpdateCommandStates();

protected:
    void showEvent(QShowEvent *event) override;
    bool acceptInput() override;

private:
    QAction *addAction(QMenu *menu, const char *name, const QString &caption, const std::function<void()> &run);
    template <class Operation>
    QAction *addCursorAction(QMenu *menu, const char *name, const QString &caption, Operation operation);
    void buildMenus(class QMenuBar *bar);
    void buildToolBars(class QVBoxLayout *rows);
    void setFileName(const QString &fileName);
    // Runs an insert-row or insert-column command on the caret's table; says so when the table may
    // not grow.
    void growTable(bool (*grow)(const QTextCursor &));
    QByteArray exportBody(bool forPreview) const;

    QHash<QString, QAction *> m_actions;
    QString m_fileName;
    QString m_pictureBase;
    int m_tableCounter = 0;
    bool m_firstActivation = true;
    bool m_loading = false;
    QByteArray m_markup;
};

// Runs the designer with pictures resolved against DocumentFileName's folder. On OK Markup is the
// designed table as HTML. True exactly on OK.
bool ExecuteTableDesigner(const QString &documentFileName, QByteArray &markup);
