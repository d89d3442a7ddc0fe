#pragma once
// What the Tools, visual-editor and preview commands reach of the main window: its editors, the
// browser of the Preview page and its bar layout.
#include <QList>
#include <QString>

class QToolBar;
class TPageView;
class QWidget;
class TSynMemo;
class TVisualEditor;

class ToolsHost
{
public:
    virtual ~ToolsHost() = default;

    virtual QWidget *ToolsParent() const = 0;
    virtual TSynMemo &CodeEditor() const = 0;
    // The visual editor control, whichever page is shown; null before it exists.
    virtual TVisualEditor *VisualEditorControl() const = 0;
    // The visual editor while its page is the one shown, else null.
    virtual TVisualEditor *ShownVisualEditor() const = 0;
    // The browser of the Preview page; null until the page was first shown.
    virtual TPageView *PreviewPageBrowser() const = 0;
    // The check state of the command's item (a check item flips before its command runs).
    virtual bool CommandChecked(int number) const = 0;

    // The bar layout: saved to and loaded from the user folder + FileName, and the layout the
    // window starts with.
    virtual void SaveToolbarLayout(const QString &fileName) = 0;
    virtual void LoadToolbarLayout(const QString &fileName, bool quiet) = 0;
    virtual void ResetToolbars() = 0;
    virtual QList<QToolBar *> ToolBars() const = 0;
};
