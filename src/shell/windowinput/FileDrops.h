#pragma once
// Files dropped on the main window (its editors included) and items dragged from the side panel.
// A dropped file is handled by its type: a site-map profile goes to the site-map tool, a page or
// text file opens (with documents open, the insert-or-open question follows after 250 ms, one
// question for each such file, in the order dropped), a picture or sound is inserted, anything
// else is opened as text or linked after a question.
#include <QObject>
#include <QStringList>

class QDropEvent;
class QMimeData;
class QTimer;
class QWidget;
class TSynMemo;

class TFileDrops : public QObject
{
    Q_OBJECT

public:
    static constexpr int QuestionDelay = 250;

    // Takes the drops of Window, of its empty workspace and of the code editor.
    TFileDrops(QWidget &window, TSynMemo &editor);

    // WMDropFiles: the files in the order given. Whether documents are open is decided once,
    // before the first of them.
    void DropFiles(const QStringList &fileNames);
    // The files still waiting for their question.
    QStringList Waiting() const { return m_waiting; }
    QTimer *timDelayFileLoad = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropFile(const QString &fileName, bool documentsOpen);
    void askNext();

    QWidget &m_window;
    TSynMemo &m_editor;
    QStringList m_waiting;
    QStringList m_dropped; // files of the editor's drop, handled together
};
