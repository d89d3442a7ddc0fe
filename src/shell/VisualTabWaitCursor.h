#pragma once
// A click on the Visual Editor tab shows the wait cursor from the press on: the page control
// shows the page (the page engine's view, the first time at some cost) before the switch itself
// begins, which shows the wait cursor only then.
#include <QObject>

class QTabWidget;

class VisualTabWaitCursor : public QObject
{
public:
    // Watches the tab bar of Pages, whose page at VisualPage is the Visual Editor.
    VisualTabWaitCursor(QTabWidget *pages, int visualPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTabWidget *m_pages;
    int m_visualPage;
};
