#include "platform/PromptService.h"

#include "platform/StartupGlobals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

quint64 shownPrompts = 0;

PromptHandler &installedHandler()
{
    static PromptHandler handler;
    return handler;
}

QMessageBox::Icon toMessageBoxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

PromptButton escapeAnswer(PromptButtons buttons)
{
    if (buttons & PromptButton::Cancel)
        return PromptButton::Cancel;
    if (buttons & PromptButton::No)
        return PromptButton::No;
    return PromptButton::Ok;
}

PromptButton showMessageBox(const PromptRequest &request)
{
    QMessageBox box(request.parent);
    // Messages name tags ("extra <body> tags") and file names; a box that guessed rich text would
    // take those for markup and show nothing of them.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setWindowTitle(request.caption);
    box.setIcon(toMessageBoxIcon(request.icon));
    // Tabs line values up in columns; the box is made as wide as such lines instead of breaking
    // them, which would put a value under its label.
    if (request.text.contains(QLatin1Char('\t')))
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            label->setWordWrap(false);
            label->setMinimumWidth(label->sizeHint().width());
        }

    struct Choice {
        PromptButton button;
        const char *caption;
        QMessageBox::ButtonRole role;
    };
    static const Choice choices[] = {
        {PromptButton::Yes, "Yes", QMessageBox::YesRole},
        {PromptButton::No, "No", QMessageBox::NoRole},
        {PromptButton::Ok, "OK", QMessageBox::AcceptRole},
        {PromptButton::Cancel, "Cancel", QMessageBox::RejectRole},
    };
    std::vector<std::pair<QAbstractButton *, PromptButton>> added;
    PromptButton preferred = request.defaultButton;
    if (preferred == PromptButton::None)
        preferred = (request.buttons & PromptButton::Yes) ? PromptButton::Yes : PromptButton::Ok;
    for (const Choice &choice : choices) {
        if (!(request.buttons & choice.button))
            continue;
        QAbstractButton *button = box.addButton(QString::fromLatin1(choice.caption), choice.role);
        added.emplace_back(button, choice.button);
        if (choice.button == preferred)
            box.setDefaultButton(qobject_cast<QPushButton *>(button));
        if (choice.button == escapeAnswer(request.buttons))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto &[button, answer] : added)
        if (box.clickedButton() == button)
            return answer;
    return escapeAnswer(request.buttons);
}

// One line per prompt: the caption, a tab, and the text with its line feeds written as "\n".
void appendToPromptLog(const QString &logFile, const PromptRequest &request)
{
    QFile log(logFile);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString text = request.text;
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    log.write((request.caption + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8());
}

} // namespace

PromptButton ShowPrompt(const PromptRequest &request)
{
    ++shownPrompts;
    if (const PromptHandler &handler = installedHandler())
        return handler(request);
    // When VELVOR_PROMPT_LOG names a file, no window is shown: the prompt is logged there and
    // answered as if its box had been closed.
    const QString logFile = qEnvironmentVariable("VELVOR_PROMPT_LOG");
    if (!logFile.isEmpty()) {
        appendToPromptLog(logFile, request);
        return escapeAnswer(request.buttons);
    }
    return showMessageBox(request);
}

quint64 PromptsShown()
{
    return shownPrompts;
}

void ShowMessage(const QString &text)
{
    ShowPrompt({.text = text, .caption = ApplicationTitle()});
}

PromptButton AskQuestion(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon icon)
{
    return ShowPrompt({.text = text, .caption = caption, .icon = icon, .buttons = buttons});
}

void SetPromptHandler(PromptHandler handler)
{
    installedHandler() = std::move(handler);
}

QString ApplicationTitle()
{
    return ProductTitle;
}
