#pragma once
// Every message box and question of the program goes through here, so that tests can answer
// them and read their exact texts. Button captions are the plain English ones; no translation.
#include <QFlags>
#include <QString>

#include <functional>

class QWidget;

enum class PromptIcon { None, Information, Warning, Error, Question };

enum class PromptButton : int {
    None = 0x0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
};
Q_DECLARE_FLAGS(PromptButtons, PromptButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PromptButtons)

struct PromptRequest {
    QString text;
    QString caption;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButton::Ok;
    // The button that Enter presses; None picks the first of Yes, Ok in the set.
    PromptButton defaultButton = PromptButton::None;
    QWidget *parent = nullptr;
};

// Shows the prompt (or hands it to the installed handler) and returns the button pressed.
// Closing the box without a button gives Cancel when offered, else No, else Ok.
// Unattended mode: when the environment variable VELVOR_PROMPT_LOG names a file (and no handler is
// installed), the prompt is appended to that file as one line (caption, tab, text with line feeds
// written as "\n") and answered as a closed box is, without a window.
PromptButton ShowPrompt(const PromptRequest &request);

// How many prompts have been shown (or answered by the handler or the log) since the start: a
// caller can tell whether the user was asked anything while it ran some other code.
quint64 PromptsShown();

// Convenience forms.
void ShowMessage(const QString &text); // the application title as caption, no icon, OK
PromptButton AskQuestion(const QString &text, const QString &caption, PromptButtons buttons,
                         PromptIcon icon = PromptIcon::Question);

// Replaces the on-screen box, for tests and unattended runs; an empty handler restores it.
using PromptHandler = std::function<PromptButton(const PromptRequest &)>;
void SetPromptHandler(PromptHandler handler);

// The caption ShowMessage uses: the product's name.
QString ApplicationTitle();
