#pragma once
// One way in for every command: the number picks the registered command, the command runs, and
// then the window refreshes focus, command states and the document status.
#include <QString>

class CommandRegistry;

// What the dispatcher needs from the window: the steps after a command.
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    // Gives the keyboard focus back to the editor of the showing page.
    virtual void FocusEditor() = 0;
    virtual void UpdateFileStates() = 0;
    virtual void UpdateEditStates() = 0;
    // Line, column and "Saved"/"UNSAVED" in the status bar.
    virtual void UpdateDocumentStatus() = 0;
};

// What runs after the command has acted.
enum class AfterCommand {
    FileStatesOnly, // Close: only the file items are looked at again
    Nothing,        // commands that open windows of their own or leave the program's window
    FocusAndEditStates,
};
AfterCommand AfterCommandFor(int number);

// Runs the command registered for the number with the caption and description of the item, then
// the steps after the command and, in every case, refreshes the document status. A number of a
// command family that nobody registered says that it is not available yet; a number outside the
// families and a number that no family acts on only run the steps after. An error escaping the
// command or a later step is shown as a message; the override cursor is restored and the
// remaining steps run.
void DispatchCommand(CommandHost &host, const CommandRegistry &registry, int number, const QString &caption,
                     const QString &description);
