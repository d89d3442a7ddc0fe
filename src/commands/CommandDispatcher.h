#pragma once
// One way in for every command: the number picks the family, the family acts, and then the
// window refreshes focus, command states and the document status.
#include <QString>

// What the dispatcher needs from the window: one entry per family and the steps after a command.
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    virtual void DoFileCommand(int number, const QString &caption) = 0;
    virtual void DoEditCommand(int number, const QString &caption) = 0;
    virtual void DoViewCommand(int number) = 0;
    virtual void DoInsertCommand(int number, const QString &description) = 0;
    virtual void DoFormatCommand(int number) = 0;
    virtual void DoToolsCommand(int number, const QString &caption, const QString &description) = 0;
    virtual void DoHelpCommand(int number) = 0;
    virtual void DoSidePanelCommand(int number) = 0;
    virtual void DoFileBrowserCommand(int number, const QString &caption, const QString &description) = 0;
    virtual void DoDocumentCommand(int number, const QString &caption, const QString &description) = 0;
    virtual void DoDesignerCommand(int number) = 0;
    virtual void DoPreviewCommand(int number) = 0;

    // Gives the keyboard focus back to the editor of the showing page.
    virtual void FocusEditor() = 0;
    virtual void UpdateFileStates() = 0;
    virtual void UpdateEditStates() = 0;
    // Line, column and "Saved"/"UNSAVED" in the status bar.
    virtual void UpdateDocumentStatus() = 0;
};

// What runs after the family has acted.
enum class AfterCommand {
    FileStatesOnly,   // Close: only the file items are looked at again
    Nothing,          // commands that open windows of their own or leave the program's window
    FocusAndEditStates,
};
AfterCommand AfterCommandFor(int number);

// Routes the number to its family with that family's arguments, then runs the steps after the
// command and, in every case, refreshes the document status. An error escaping a family or a
// later step is shown as a message; the override cursor is restored and the remaining steps run.
void DispatchCommand(CommandHost &host, int number, const QString &caption, const QString &description);
