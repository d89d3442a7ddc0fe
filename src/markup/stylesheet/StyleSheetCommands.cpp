/*
 * Registers four editor commands built on the style sheet dialogs. The style sheet wizard command
 * asks for a selector and declarations and builds the rule "  selector{declarations}". It puts
 * that rule into the page's style block, first creating the block inside head, or a head after
 * "<html>", when the page has none. The style attribute command inserts bare declarations, and the
 * class and ID commands insert an empty "." or "#" rule. Changes to the style block are made by
 * selecting text in the source editor and replacing it.
 */
#include "markup/stylesheet/StyleSheetCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "common/StringUtils.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "markup/stylesheet/CSSNewItemForm.h"
#include "markup/stylesheet/CSSWizardForm.h"
#include "markup/stylesheet/StylePromptForm.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using StringUtils::PosAnyCase;

// Holds an empty comment, so that AddStyleRule finds "-->" and puts the rule inside the comment.
const QByteArray StyleBlock = "<style type=\"text/css\">\r\n<!--\r\n-->\r\n</style>";

// Selects the first occurrence of Find (all lower or all upper case) and replaces it.
void ReplaceFirstOccurrence(TSynMemo &editor, const QByteArray &find, const QByteArray &replacement)
{
    const qsizetype position = PosAnyCase(editor.Text(), find);
    if (position <= 0)
        return;
    editor.SetSelStart(int(position));
    editor.SetSelLength(int(find.size()));
    editor.SetSelText(replacement);
}

// The rule goes on its own line before the style block's "-->", left selected; a block without
// a comment gets it before "</style>".
void AddStyleRule(TSynMemo &editor, const QByteArray &rule)
{
    const QByteArray text = editor.Text();
    const qsizetype style = PosAnyCase(text, "<style");
    // Searching from around "<style" stops an earlier "-->" elsewhere in the page from being used.
    // max clamps the start to 0 when PosAnyCase returns zero or a negative value.
    const qsizetype close = text.indexOf("-->", std::max<qsizetype>(0, style - 1));
    if (close < 0) {
        // Fallback for a block without a comment: the rule goes on its own line just before
        // "</style>".
        ReplaceFirstOccurrence(editor, "</style>", rule + "\r\n</style>");
        return;
    }
    const QByteArray replacement = rule + "\r\n-->";
    editor.SetSelStart(int(close + 1));
    editor.SetSelLength(3);
    editor.SetSelText(replacement);
    // Example for the length set next: a replacement of 22 bytes holding one "\r\n" gives a
    // selection of 21.
    editor.SetSelStart(int(close + 1));
    // The selection length counts a line break as one character.
    editor.SetSelLength(int(replacement.size() - replacement.count("\r\n")));
}

void RunStyleSheetWizard(CommandHost &host)
{
    DocumentWorkspace *workspace = Workspace();
    if (!workspace || !HasOpenDocuments() || workspace->ActiveVisualEditor())
        return;
    QString selector;
    QByteArray declarations;
    // The empty separator makes the declarations abut, e.g. "  .note{font-size: 12px;font-weight:
    // 700;}".
    if (!ExecuteStylePrompt(QString(), selector, declarations))
        return;
    const QByteArray rule = "  " + selector.toUtf8() + "{" + declarations + "}";
    TSynMemo &editor = *workspace->SynEditor();
    // The text is read once, before any edit, so the three checks below see the page as it was.
    const QByteArray text = editor.Text();
    editor.BeginEditGroup();
    // An existing style block is reused first. Otherwise a block is added before "</head>", or a
    // head holding a block after "<html>"; a page with none of these gets the rule through
    // InsertTagPair.
    if (PosAnyCase(text, "</style>") > 0) {
        AddStyleRule(editor, rule);
    } else if (PosAnyCase(text, "</head>") > 0) {
        ReplaceFirstOccurrence(editor, "</head>", StyleBlock + "\r\n</head>");
        AddStyleRule(editor, rule);
    } else if (PosAnyCase(text, "<html>") > 0) {
        ReplaceFirstOccurrence(editor, "<html>", "<html>\r\n<head>\r\n" + StyleBlock + "\r\n</head>\r\n");
        AddStyleRule(editor, rule);
    } else {
        InsertTagPair(rule, {}, {});
    }
    // Every branch reaches this line, so the edit group is always closed before the edit states
    // are updated.
    editor.EndEditGroup();
    host.UpdateEditStates();
}

void InsertStyleDeclarations(CommandHost &host)
{
    if (!HasOpenDocuments())
        return;
    host.FocusEditor();
    QByteArray declarations;
    // Only the declarations are inserted, with no selector or braces around them.
    if (ExecuteCSSWizard(QString(), declarations))
        InsertText(declarations);
}

void NewStyleClassOrID(CommandHost &host, bool isClass)
{
    if (!HasOpenDocuments())
        return;
    host.FocusEditor();
    TfrmCSSNewItem form(ApplicationOwner());
    if (isClass) {
        form.setWindowTitle(QStringLiteral("New Style Sheet Class"));
        form.lblPrompt->setText(QStringLiteral("Please enter a unique name for your new CLASS.\n"
                                               "(i.e. headline, note, footnote, etc...)"));
        form.lblNote->setText(
            QStringLiteral("NOTE: You can use a class as many times as you wish thoughout your document."));
    } else {
        form.setWindowTitle(QStringLiteral("New Style Sheet ID"));
        form.lblPrompt->setText(QStringLiteral("Please enter a unique name for your new ID.\n"
                                               "(i.e. myID1, myID2, myID3, etc...)"));
        form.lblNote->setText(QStringLiteral("NOTE: You can ONLY use an ID once in your document per rule."));
    }
    if (form.exec() != QDialog::Accepted)
        return;
    const QByteArray name = form.txtNew->text().toUtf8();
    // Example: a class named note passes ".note {" and "}" to InsertTagPair; an ID gives "#note {"
    // instead.
    InsertTagPair((isClass ? "." : "#") + name + " {", "}", {});
}

} // namespace

void RegisterStyleSheetCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    // The lambdas keep a reference to host, so the object behind services.commands must outlive
    // the registered commands.
    registry.Register(Cmd::StyleSheetWizard, {[&host](const CommandCall &) { RunStyleSheetWizard(host); }, {}});
    registry.Register(Cmd::StyleAttributeWizard, {[&host](const CommandCall &) { InsertStyleDeclarations(host); }, {}});
    registry.Register(Cmd::NewStyleClass, {[&host](const CommandCall &) { NewStyleClassOrID(host, true); }, {}});
    registry.Register(Cmd::NewStyleID, {[&host](const CommandCall &) { NewStyleClassOrID(host, false); }, {}});
}
