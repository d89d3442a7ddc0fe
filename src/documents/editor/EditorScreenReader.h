#pragma once
// Screen-reader support of the source editor, there only while a screen reader listens. The
// editing widget's own support counts the characters from the start of the text up to the caret
// each time the caret or the text changes, and Qt makes that support for every widget it shows,
// whether or not any screen reader is running: a key near the end of a big page would cost time
// in proportion to the page. While no reader listens, the editor gets a plain description of
// itself instead; when one starts, the widget's own support takes over (and the other way round).
#include <QAccessible>
#include <QObject>

class QsciScintilla;

class EditorScreenReader : public QObject, private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit EditorScreenReader(QsciScintilla *editor, QObject *parent = nullptr);
    ~EditorScreenReader() override;

    static bool Listening();

signals:
    void listeningChanged(bool listening);

private:
    void accessibilityActiveChanged(bool active) override;

    QsciScintilla *m_editor;
};
