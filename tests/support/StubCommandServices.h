#pragma once
// What a feature's registration takes, for a test that runs the feature's commands without the main
// window: the test's own command host, a plain workspace host, and a window and tools that hold
// nothing. The window keeps the code cleaner's messages; a command that asks for the extras panel or
// the code editor through them has no place in such a test (it uses the real main window).
#include "commands/CommandServices.h"
#include "documents/WorkspaceHost.h"
#include "shell/tools/ToolsHost.h"

#include <QList>

#include <cstdlib>

class StubWindowCommandHost : public WindowCommandHost
{
public:
    void CloseWindow() override {}
    int MenuTabIndex() const override { return -1; }
    void ShowExtrasPanel(int) override {}
    TExtrasPanel &ExtrasPanel() override { std::abort(); }
    void ShowSearchResults(const QStringList &, const QString &) override {}
    void FindNextSearchHit() override {}
    void ShowCleanerMessages(const QList<TidyMessageRow> &messages) override { cleanerMessages.append(messages); }
    void SetConvertedFile(const QString &) override {}

    QList<QList<TidyMessageRow>> cleanerMessages; // one list a run that had messages
};

class StubToolsHost : public ToolsHost
{
public:
    QWidget *ToolsParent() const override { return nullptr; }
    TSynMemo &CodeEditor() const override { std::abort(); }
    TVisualEditor *VisualEditorControl() const override { return nullptr; }
    TVisualEditor *ShownVisualEditor() const override { return nullptr; }
    TPageView *PreviewPageBrowser() const override { return nullptr; }
    bool CommandChecked(int) const override { return false; }
    void SaveToolbarLayout(const QString &) override {}
    void LoadToolbarLayout(const QString &, bool) override {}
    void ResetToolbars() override {}
    QList<QToolBar *> ToolBars() const override { return {}; }
};

struct StubCommandServices {
    explicit StubCommandServices(CommandHost &commands) : services{workspace, commands, window, tools} {}
    StubCommandServices(const StubCommandServices &) = delete;
    StubCommandServices &operator=(const StubCommandServices &) = delete;
    operator const CommandServices &() const { return services; }

    WorkspaceHost workspace;
    StubWindowCommandHost window;
    StubToolsHost tools;
    CommandServices services;
};
