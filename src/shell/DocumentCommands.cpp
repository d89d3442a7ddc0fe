// The document commands.
#include "shell/DocumentCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/xhtml/XhtmlConversion.h"

#include <functional>

namespace {

TSynMemo &codeEditor()
{
    // Reached only from commands that first check that a document is open.
    return *Workspace()->SynEditor();
}

// The number after the first "&" of a bookmark entry's caption ("Bookmark &3").
int bookmarkNumber(const QString &caption)
{
    // Without an "&", indexOf gives -1 and mid(0) reads the whole caption, so the amp check is
    // needed: "Bookmark &3" gives 3, "Bookmark &x" gives -1.
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    bool ok = false;
    const int n = caption.mid(amp + 1).trimmed().toInt(&ok);
    return (amp >= 0 && ok) ? n : -1;
}

void ConvertToXHTML(const CommandServices &services)
{
    // The previous conversion's messages are cleared and the output page is shown before
    // converting; when a document record is found, its file name is passed on as the converted
    // file.
    TExtrasPanel &extras = services.window.ExtrasPanel();
    QWidget *window = services.workspace.Window();
    extras.ClearConversion();
    services.window.ShowExtrasPanel(TExtrasPanel::ConversionOutputPage);
    if (const TDocumentRec *record = GetDocumentRec(-1))
        services.window.SetConvertedFile(record->FileName);

    // The option file is looked for in the program folder; when it is missing, a message is shown
    // and the conversion still runs.
    const QString optionFile = Globals().ProgramFolder + QStringLiteral("XHTML.tdy");
    const XhtmlConversionResult result = ConvertToXhtml(DocumentGetText(), optionFile);
    if (!result.optionFileFound)
        ShowMessage(QStringLiteral("Cannot find configuration file: \n\n") + optionFile);
    // The messages are listed whether or not the conversion succeeded, so a failed run shows the
    // errors that stopped it.
    for (const TidyMessageRow &message : result.messages)
        extras.AddConversionMessage(message);

    if (!result.converted) {
        // Tidy writes nothing for a page with errors: the page stays as it is and the errors
        // are listed.
        services.window.ShowExtrasPanel(TExtrasPanel::MessagesPage);
        ShowPrompt(
            {.text = QStringLiteral("The document could not be converted to XHTML.\n\n"
                                    "The errors that stopped the conversion are listed on the Messages tab below."),
             .caption = QStringLiteral("Conversion Failed"),
             .icon = PromptIcon::Warning,
             .parent = window});
        return;
    }
    // The converted text goes to the output tab first, so it is kept whichever answer the user
    // gives.
    extras.SetConversionOutput(result.text);
    const PromptButton answer = AskQuestion(
        QStringLiteral("XHTML Conversion complete.  Would you like to replace the current source code with the "
                       "converted source code?"),
        QStringLiteral("Copy Code?"), PromptButton::Yes | PromptButton::No);
    if (answer == PromptButton::Yes) {
        // Yes copies the text into the editor and ends without the second prompt; any other answer
        // leaves the text on the tab.
        CopyConversionToEditor(extras, services.commands);
        return;
    }
    ShowPrompt({.text = QStringLiteral("Your converted XHTML code is on the Conversion Output tab below."),
                .caption = QStringLiteral("Conversion Complete"),
                .icon = PromptIcon::Information,
                .parent = window});
}

} // namespace

void CopyConversionToEditor(const TExtrasPanel &extras, CommandHost &commands)
{
    // With no document open, or with an empty conversion output, nothing is copied.
    if (!HasOpenDocuments() || extras.ConversionOutput().isEmpty())
        return;
    TSynMemo &editor = codeEditor();
    // The edit group makes the whole replacement a single undo step.
    editor.BeginEditGroup();
    // The output is the page's bytes, as the conversion got them.
    editor.SetText(extras.ConversionOutput());
    editor.EndEditGroup();
    // Selection start 1 with length 0 leaves the caret at the start with nothing selected.
    editor.SetSelStart(1);
    editor.SetSelLength(0);
    // Undo and the other edit states are refreshed to match the new text.
    commands.UpdateEditStates();
}

// The markup validation waits for its dialog: until it registers, its item says that it is not
// available yet. The reports and the page properties register with their dialogs (docprops/).
void RegisterDocumentCommands(CommandRegistry &registry, const CommandServices &services)
{
    // With no document open the document commands do nothing.
    const auto command = [](std::function<void(const CommandCall &)> action) {
        // The open-document check runs at each call, not at registration, so the commands can be
        // registered before any document exists.
        return RegisteredCommand{[action](const CommandCall &call) {
            if (HasOpenDocuments())
                action(call);
        }};
    };
    registry.Register(Cmd::BookmarkSet, command([](const CommandCall &call) {
                          // A caption without a number after "&", or with a number outside 0 to
                          // BookmarkCount - 1, toggles nothing.
                          if (const int n = bookmarkNumber(call.caption); n >= 0 && n < TSynMemo::BookmarkCount)
                              codeEditor().ToggleBookmark(n);
                      }));
    registry.Register(Cmd::BookmarkGoto, command([](const CommandCall &call) {
                          // A bookmark that is not set leads nowhere.
                          const int n = bookmarkNumber(call.caption);
                          if (n >= 0 && n < TSynMemo::BookmarkCount && codeEditor().IsBookmarkSet(n))
                              codeEditor().GotoBookmark(n);
                      }));
    registry.Register(Cmd::ClearBookmarks, command([](const CommandCall &) { codeEditor().ClearBookmark(-1); }));
    registry.Register(Cmd::HighlighterEntry, command([](const CommandCall &call) {
                          bool ok = false;
                          // The entry's description holds the file type as a number; a description
                          // that is not a number, or a missing document record, changes nothing.
                          const int fileType = call.description.toInt(&ok);
                          TDocumentRec *record = GetDocumentRec(-1);
                          if (ok && record) {
                              // The type is stored on both the record and the editor, so the two
                              // stay in step.
                              record->FileType = fileType;
                              codeEditor().SetFileType(fileType);
                          }
                      }));
    // The services are captured by value and handed to ConvertToXHTML at each call.
    registry.Register(Cmd::ConvertXHTML, command([services](const CommandCall &) { ConvertToXHTML(services); }));
}
