/*
 * Builds the markup of the Insert Form dialog and of the form-list dialog from plain option
 * structs. BuildFormTags writes the form's opening part with its start comment and its closing
 * part with its end comment. BuildFormList sends a radio group to buildRadioGroup and every other
 * kind to buildSelect. The encoding and alignment tables are function-local statics that the
 * dialogs index into as well.
 */
#include "markup/forms/FormMarkup.h"

#include "common/HtmlEntities.h"

namespace FormMarkup {

namespace {

const QByteArray crlf = "\r\n";

// Typed text becomes UTF-8 first and is then escaped for an attribute value.
QByteArray formFieldValue(const QString &typed)
{
    return HtmlEntities::encodeAttribute(typed.toUtf8());
}

// An index outside the table, such as -1, gives no attribute, the same result as Default.
QByteArray alignAttribute(int index)
{
    const QList<AlignChoice> &choices = AlignChoices();
    return index >= 0 && index < choices.size() ? choices[index].attribute : QByteArray();
}

Tags buildSelect(const FormListOptions &options)
{
    Tags tags;
    // Each align attribute carries its own leading space, so it follows the name's closing quote
    // directly.
    tags.openTag = "<select name=\"" + formFieldValue(options.name) + '"' + alignAttribute(options.alignIndex);
    if (options.kind == ListKind::ListBox) {
        if (options.multiSelect)
            tags.openTag += " multiple";
        // A list box's size is its row count: three grid rows give size="3".
        tags.openTag += " size=\"" + QByteArray::number(options.rows.size()) + '"';
    }
    tags.openTag += '>' + crlf;
    for (int r = 0; r < options.rows.size(); ++r) {
        // Only the row equal to currentRow is marked; a currentRow past the last row marks none.
        tags.openTag += r == options.currentRow ? "  <option selected" : "  <option";
        tags.openTag += " value=\"" + formFieldValue(options.rows[r].value) + "\">" + options.rows[r].item.toUtf8()
                        + "</option>" + crlf;
    }
    tags.closeTag = "</select>";
    return tags;
}

Tags buildRadioGroup(const FormListOptions &options)
{
    Tags tags;
    for (int r = 0; r < options.rows.size(); ++r) {
        // Every button repeats the same escaped name, which puts them in one group; closeTag is
        // never set and stays empty.
        tags.openTag += "<input name=\"" + formFieldValue(options.name) + "\" type=\"radio\"";
        if (r == options.currentRow)
            tags.openTag += " checked";
        tags.openTag += " value=\"" + formFieldValue(options.rows[r].value) + "\">" + options.rows[r].item.toUtf8()
                        + "<br>" + crlf;
    }
    return tags;
}

} // namespace

const QStringList &EncodingChoices()
{
    static const QStringList choices = {QStringLiteral("No Method used"),
                                        QStringLiteral("application/x-www-form-urlencoded"),
                                        QStringLiteral("Other method")};
    return choices;
}

Tags BuildFormTags(const FormOptions &options)
{
    Tags tags;
    tags.openTag = "<!-- Start of FORM -->\n<form method=\"";
    tags.openTag += options.method == FormMethod::Get ? "GET\"" : "POST\"";
    // "No Method used" means no encoding type, so it writes no attribute.
    if (options.encodingIndex >= 1 && options.encodingIndex < EncodingChoices().size())
        tags.openTag += " enctype=\"" + EncodingChoices()[options.encodingIndex].toUtf8() + '"';
    // The action goes through the URL-attribute encoder rather than the plain attribute one.
    tags.openTag += " action=\"" + HtmlEntities::encodeUrlAttribute(options.action.toUtf8()) + "\">\n";
    tags.closeTag = "\n</form>\n<!-- End of FORM -->";
    return tags;
}

const QList<AlignChoice> &AlignChoices()
{
    static const QList<AlignChoice> choices = {
        {QStringLiteral("Left"), " align=\"left\""},
        {QStringLiteral("Text Top"), " align=\"texttop\""},
        {QStringLiteral("BaseLine"), " align=\"baseline\""},
        {QStringLiteral("Top"), " align=\"top\""},
        {QStringLiteral("Default"), {}},
        {QStringLiteral("Bottom"), " align=\"bottom\""},
        {QStringLiteral("Right"), " align=\"right\""},
        {QStringLiteral("Absmiddle"), " align=\"absmiddle\""},
        {QStringLiteral("Absbottom"), " align=\"absbottom\""},
    };
    return choices;
}

int DefaultAlignIndex()
{
    // Must match the position of Default in AlignChoices: fifth entry, index 4.
    return 4;
}

Tags BuildFormList(const FormListOptions &options)
{
    return options.kind == ListKind::RadioGroup ? buildRadioGroup(options) : buildSelect(options);
}

} // namespace FormMarkup
