/*
 * Registers the Insert menu's page-part commands with the command registry. Every command is
 * wrapped by whenReady, so it does nothing unless ReadyToInsert(host) holds at the moment it is
 * called. The head and header tags and the head-only snippets come from two tables and are
 * registered in loops. The other commands call small functions that run a dialog or picker and
 * insert its result only when it was accepted. Text goes in through the shared insert helpers:
 * around the selection, as a tag pair, at the caret, or into the head.
 */
#include "markup/insert/InsertCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "documents/DocumentFileInserts.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/VisualEditorBridge.h"
#include "markup/InsertCommandSupport.h"
#include "markup/comment/CommentForm.h"
#include "markup/comment/CommentMarkup.h"
#include "markup/list/ListForm.h"
#include "markup/media/FlashForm.h"
#include "markup/media/SoundForm.h"
#include "markup/rule/RuleForm.h"
#include "markup/transition/PageTransitionForm.h"
#include "platform/DialogBase.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <QInputDialog>

namespace {

// One table row: the command number and the tags put before and after the selection.
struct TagCommand {
    int number;
    const char *openTag;
    const char *closeTag;
};

// Tags around the selection.
constexpr TagCommand tagCommands[] = {
    {Cmd::Head, "<head>", "</head>"}, {Cmd::Header1, "<h1>", "</h1>"}, {Cmd::Header2, "<h2>", "</h2>"},
    {Cmd::Header3, "<h3>", "</h3>"},  {Cmd::Header4, "<h4>", "</h4>"}, {Cmd::Header5, "<h5>", "</h5>"},
    {Cmd::Header6, "<h6>", "</h6>"},
};

// One table row: the command number and the text put into the head. The style block uses CRLF line
// breaks and leaves an empty line inside its comment.
struct HeadCommand {
    int number;
    const char *text;
};

// Markup that belongs in the page's head.
constexpr HeadCommand headCommands[] = {
    {Cmd::MetaDescription, "<meta name=\"description\" content=\"\">"},
    {Cmd::MetaKeywords, "<meta name=\"keywords\" content=\"\">"},
    {Cmd::StyleBlock, "<style type=\"text/css\">\r\n<!--\r\n\r\n-->\r\n</style>"},
};

// Runs Action when a document is open, after the focus went back to its editor.
template <class Action>
RegisteredCommand whenReady(CommandHost &host, Action action)
{
    // The host is captured by reference, so the CommandHost must outlive the registered commands.
    return {[&host, action](const CommandCall &call) {
                // When no document is ready the call is simply dropped, with no message.
                if (ReadyToInsert(host))
                    action(call);
            },
            {}};
}

void insertList()
{
    QByteArray markup, closeMarkup;
    // The selection is handed to the list dialog, and its open and close markup are inserted only
    // on OK.
    if (ExecuteListForm(GetSelectedText(), markup, closeMarkup))
        InsertTagPair(markup, closeMarkup, " ");
}

void insertComment()
{
    // The selected text is edited in the comment dialog; on OK the edited text, not the original
    // selection, goes between the comment markers.
    QByteArray text = GetSelectedText();
    if (ExecuteCommentForm(text))
        InsertAroundSelection(CommentMarkup::CommentOpen, CommentMarkup::CommentClose, text);
}

void insertRule()
{
    QByteArray tag;
    // A rule has no closing tag, so the close part is empty.
    if (ExecuteRuleForm(tag))
        InsertTagPair(tag, {});
}

// The sound is named relative to the document's preview copy as it stands; none is made here, so
// before the first preview the full path is used.
void insertSound()
{
    const DocumentWorkspace *workspace = Workspace();
    const TDocumentRec *record = workspace ? workspace->ShownActiveRecord() : nullptr;
    QByteArray markup;
    // With no workspace or no shown record the base name is empty.
    if (ExecuteSoundForm(record ? record->TempFileName : QString(), markup))
        InsertText(markup);
}

void insertFlash()
{
    QByteArray openMarkup, closeMarkup;
    if (ExecuteInsertFlash(openMarkup, closeMarkup))
        InsertTagPair(openMarkup, closeMarkup, {});
}

void insertPageTransition()
{
    QByteArray markup;
    // The page transition's markup always goes into the head, not at the caret.
    if (ExecutePageTransition(markup))
        InsertIntoHead(markup);
}

// In the code view an empty title element in the head; in the visual view the page's title is
// asked for and set.
void insertTitle()
{
    VisualEditorBridge *visual = ActiveVisualEditor();
    // No visual editor means the code view is active.
    if (!visual) {
        InsertIntoHead("<title></title>");
        return;
    }
    bool ok = false;
    // The current title is offered as the starting text; on Cancel the title is left as it was.
    const QString title = QInputDialog::getText(ApplicationOwner(), QStringLiteral("Page Title"),
                                                QStringLiteral("Page Title"), QLineEdit::Normal, visual->PageTitle(),
                                                &ok);
    if (ok)
        visual->SetPageTitle(title);
}

void insertColorValue()
{
    const QByteArray color = PickHTMLColor();
    // An empty colour means the picker was cancelled, and nothing is inserted.
    if (!color.isEmpty())
        InsertText(color);
}

// Started as a program of its own; a failure to start it is reported.
void runFlashTextWizard()
{
    const QString program = FlashTextWizardPath();
    // The program is started with no arguments in the program folder.
    const int result = GeneralUtils::ShellExecuteOpen(program, {}, Globals().ProgramFolder);
    GeneralUtils::ShowShellExecuteError(result, ApplicationOwner(), program);
}

} // namespace

void RegisterInsertCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    // Each lambda holds a reference to its table row; the tables are namespace-scope constexpr
    // arrays, so those references stay valid for the program's life.
    for (const TagCommand &command : tagCommands)
        registry.Register(command.number, whenReady(host, [&command](const CommandCall &) {
                              InsertTagPair(command.openTag, command.closeTag);
                          }));
    for (const HeadCommand &command : headCommands)
        registry.Register(command.number,
                          whenReady(host, [&command](const CommandCall &) { InsertIntoHead(command.text); }));
    registry.Register(Cmd::List, whenReady(host, [](const CommandCall &) { insertList(); }));
    registry.Register(Cmd::Comment, whenReady(host, [](const CommandCall &) { insertComment(); }));
    registry.Register(Cmd::HorizontalRule, whenReady(host, [](const CommandCall &) { insertRule(); }));
    registry.Register(Cmd::Title, whenReady(host, [](const CommandCall &) { insertTitle(); }));
    registry.Register(Cmd::Color, whenReady(host, [](const CommandCall &) { insertColorValue(); }));
    // The link-target entry inserts the text carried in the call's description.
    registry.Register(Cmd::LinkTargetEntry,
                      whenReady(host, [](const CommandCall &call) { InsertLink(call.description); }));
    registry.Register(Cmd::Sound, whenReady(host, [](const CommandCall &) { insertSound(); }));
    registry.Register(Cmd::InsertFlashTag, whenReady(host, [](const CommandCall &) { insertFlash(); }));
    registry.Register(Cmd::PageTransition, whenReady(host, [](const CommandCall &) { insertPageTransition(); }));
    registry.Register(Cmd::FlashTextWizard, whenReady(host, [](const CommandCall &) { runFlashTextWizard(); }));
}
