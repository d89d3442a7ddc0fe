#include "markup/format/FormatCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentText.h"
#include "documents/VisualEditorBridge.h"
#include "markup/InsertCommandSupport.h"
#include "markup/font/FontForm.h"

#include <QColor>
#include <QRegularExpression>

namespace {

// How a command acts in the visual editor: one of the editor's commands, or the code view's
// tags pasted around the selection.
enum class InVisual { EditorCommand, PasteTags };

struct FormatCommand {
    int number;
    const char *openTag;
    const char *closeTag;
    InVisual visual;
    const char *editorCommand; // with EditorCommand
    const char *editorValue;   // null for none
};

constexpr FormatCommand formatCommands[] = {
    {Cmd::Bold, "<b>", "</b>", InVisual::EditorCommand, "bold", nullptr},
    {Cmd::Italic, "<i>", "</i>", InVisual::EditorCommand, "italic", nullptr},
    {Cmd::Underline, "<u>", "</u>", InVisual::EditorCommand, "underline", nullptr},
    {Cmd::StrikeThrough, "<strike>", "</strike>", InVisual::EditorCommand, "strikeThrough", nullptr},
    {Cmd::Center, "<div align=\"center\">", "</div>", InVisual::EditorCommand, "justifyCenter", nullptr},
    {Cmd::Left, "<div align=\"left\">", "</div>", InVisual::EditorCommand, "justifyLeft", nullptr},
    {Cmd::Right, "<div align=\"right\">", "</div>", InVisual::EditorCommand, "justifyRight", nullptr},
    {Cmd::Paragraph, "<p>", "</p>", InVisual::EditorCommand, "formatBlock", "p"},
    // The editor's own line break breaks the line where the caret is, inside its block, and the
    // text typed next follows it (before a selection, which stays).
    {Cmd::Break, "<br />", "", InVisual::EditorCommand, "insertLineBreak", nullptr},
    {Cmd::FontSize1, "<font size=\"1\">", "</font>", InVisual::EditorCommand, "fontSize", "1"},
    {Cmd::FontSize2, "<font size=\"2\">", "</font>", InVisual::EditorCommand, "fontSize", "2"},
    {Cmd::FontSize3, "<font size=\"3\">", "</font>", InVisual::EditorCommand, "fontSize", "3"},
    {Cmd::FontSize4, "<font size=\"4\">", "</font>", InVisual::EditorCommand, "fontSize", "4"},
    {Cmd::FontSize5, "<font size=\"5\">", "</font>", InVisual::EditorCommand, "fontSize", "5"},
    {Cmd::FontSize6, "<font size=\"6\">", "</font>", InVisual::EditorCommand, "fontSize", "6"},
    {Cmd::FontSize7, "<font size=\"7\">", "</font>", InVisual::EditorCommand, "fontSize", "7"},
    {Cmd::FontSizePlus, "<font size=\"+1\">", "</font>", InVisual::PasteTags, nullptr, nullptr},
    {Cmd::FontSizeMinus, "<font size=\"-1\">", "</font>", InVisual::PasteTags, nullptr, nullptr},
    {Cmd::Subscript, "<sub>", "</sub>", InVisual::EditorCommand, "subscript", nullptr},
    {Cmd::Superscript, "<sup>", "</sup>", InVisual::EditorCommand, "superscript", nullptr},
    {Cmd::Strong, "<strong>", "</strong>", InVisual::PasteTags, nullptr, nullptr},
    {Cmd::Emphasis, "<em>", "</em>", InVisual::PasteTags, nullptr, nullptr},
    {Cmd::Preformatted, "<pre>", "</pre>", InVisual::PasteTags, nullptr, nullptr},
    {Cmd::Justify, "<div align=\"justify\">", "</div>", InVisual::EditorCommand, "justifyFull", nullptr},
};

void runFormat(CommandHost &host, const FormatCommand &command)
{
    if (!ReadyToInsert(host))
        return;
    if (CodeEditorShowing()) {
        InsertTagPair(command.openTag, command.closeTag);
    } else if (VisualEditorBridge *visual = VisualEditorShowing()) {
        if (command.visual == InVisual::PasteTags)
            InsertTagPair(command.openTag, command.closeTag);
        else
            visual->ExecCommand(QLatin1String(command.editorCommand),
                                command.editorValue ? QLatin1String(command.editorValue) : QString());
    }
    // On the preview and help pages the format commands do nothing.
}

// The editor reports a colour as "rgb(r, g, b)" (or "#rrggbb"); black when it reports none.
QColor reportedColor(const QString &value)
{
    static const QRegularExpression rgb(QStringLiteral("^rgba?\\((\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch match = rgb.match(value.trimmed());
    if (match.hasMatch())
        return QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QColor named(value.trimmed());
    return named.isValid() ? named : QColor(Qt::black);
}

void insertFontColor(CommandHost &host)
{
    if (!ReadyToInsert(host))
        return;
    if (CodeEditorShowing()) {
        const QByteArray color = PickHTMLColor();
        if (!color.isEmpty())
            InsertTagPair("<font color=\"" + color + "\">", "</font>");
    } else if (VisualEditorBridge *visual = VisualEditorShowing()) {
        const QByteArray color = PickHTMLColor(reportedColor(visual->CommandValue(QStringLiteral("foreColor"))));
        if (!color.isEmpty())
            visual->ExecCommand(QStringLiteral("foreColor"), QString::fromLatin1(color));
    }
}

// The font dialog's tags around the selection, in either editor (the visual editor has no font
// dialog of its own here, so it gets the same tags pasted).
void runFontWizard(CommandHost &host)
{
    if (!ReadyToInsert(host) || (!CodeEditorShowing() && !VisualEditorShowing()))
        return;
    QByteArray openTags, closeTags;
    if (ExecuteFontForm(openTags, closeTags))
        InsertTagPair(openTags, closeTags);
}

} // namespace

void RegisterFormatCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    for (const FormatCommand &command : formatCommands)
        registry.Register(command.number, {[&host, &command](const CommandCall &) { runFormat(host, command); }, {}});
    registry.Register(Cmd::FontColor, {[&host](const CommandCall &) { insertFontColor(host); }, {}});
    registry.Register(Cmd::FontWizard, {[&host](const CommandCall &) { runFontWizard(host); }, {}});
}
