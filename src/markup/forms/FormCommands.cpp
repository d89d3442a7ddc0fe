/*
 * Registers the form items of the Insert menu with the command registry. Each handler first checks
 * ReadyToInsert on the shared command host and stops when it fails. The form and the three list
 * kinds open a dialog and insert its tags only on OK, while the single fields insert their fixed
 * tags straight away. Every result goes in through InsertTagPair.
 */
#include "markup/forms/FormCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentText.h"
#include "markup/InsertCommandSupport.h"
#include "markup/forms/FormInsertForm.h"
#include "markup/forms/FormListForm.h"

namespace {

// One single-field command: its command number and the tag pair it inserts; an empty close tag
// means only the opening tag is put in.
struct FieldCommand {
    int number;
    const char *openTag;
    const char *closeTag;
};

// Fields put in empty, before the selection (the text area around it), for the user to fill in.
constexpr FieldCommand fieldCommands[] = {
    {Cmd::Checkbox, "<input type=\"checkbox\" name=\"\" value=\"\">", ""},
    {Cmd::RadioButton, "<input type=\"radio\" name=\"\" value=\"\">", ""},
    {Cmd::FormImage, "<input type=\"image\" name=\"\" value=\"\">", ""},
    {Cmd::Textbox, "<input type=\"text\" name=\"\" value=\"\">", ""},
    {Cmd::PasswordTextbox, "<input type=\"password\" name=\"\" value=\"\">", ""},
    {Cmd::HiddenText, "<input type=\"hidden\" name=\"\" value=\"\">", ""},
    {Cmd::FileBrowseTextbox, "<input type=\"file\" name=\"\" value=\"\">", ""},
    {Cmd::TextArea, "<textarea name=\"\" rows=\"\" cols=\"\">", "</textarea>"},
    {Cmd::Button, "<input type=\"button\" value=\"\">", ""},
    {Cmd::SubmitButton, "<input type=\"submit\">", ""},
    {Cmd::ResetButton, "<input type=\"reset\">", ""},
};

// Opens Insert Form with an empty action box; when the dialog is cancelled nothing is inserted.
void insertForm(CommandHost &host)
{
    if (!ReadyToInsert(host))
        return;
    QByteArray openTag, closeTag;
    if (ExecuteFormInsert(QString(), openTag, closeTag))
        InsertTagPair(openTag, closeTag);
}

// The list kind decides the dialog's caption and controls; cancelling inserts nothing.
void insertFormList(CommandHost &host, FormMarkup::ListKind kind)
{
    if (!ReadyToInsert(host))
        return;
    QByteArray openTag, closeTag;
    if (ExecuteFormListForm(kind, openTag, closeTag))
        InsertTagPair(openTag, closeTag);
}

} // namespace

void RegisterFormCommands(CommandRegistry &registry, const CommandServices &services)
{
    // Every lambda below captures this reference, so the command host must outlive the handlers
    // held by the registry.
    CommandHost &host = services.commands;
    registry.Register(Cmd::InsertForm, {[&host](const CommandCall &) { insertForm(host); }, {}});
    const std::pair<int, FormMarkup::ListKind> lists[] = {{Cmd::DropDownList, FormMarkup::ListKind::DropDown},
                                                          {Cmd::RadioGroup, FormMarkup::ListKind::RadioGroup},
                                                          {Cmd::Listbox, FormMarkup::ListKind::ListBox}};
    // kind is copied into each lambda because the lists array is local and ends with this
    // function; a reference to it would dangle.
    for (const auto &[number, kind] : lists)
        registry.Register(number, {[&host, kind = kind](const CommandCall &) { insertFormList(host, kind); }, {}});
    // field is captured by reference, which holds because fieldCommands is a namespace-scope array
    // with static storage that lives for the whole program.
    for (const FieldCommand &field : fieldCommands)
        registry.Register(field.number, {[&host, &field](const CommandCall &) {
                                             // The ready check runs at each call, not once at
                                             // registration.
                                             if (ReadyToInsert(host))
                                                 InsertTagPair(field.openTag, field.closeTag);
                                         },
                                         {}});
}
