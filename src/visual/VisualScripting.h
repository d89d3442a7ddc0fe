#pragma once
// What an element handle asks of the page it lives in: an expression evaluated in the editor's
// script world, and the literal form of a string for such an expression. The visual editor provides
// it, so the handle needs nothing else of the editor.
#include <QString>
#include <QVariant>

#include <optional>

class VisualScripting
{
public:
    // Evaluates an expression in the script's world and waits for its value; nothing after a
    // failure (reported) or when no document is loaded.
    virtual std::optional<QVariant> Evaluate(const QString &expression) = 0;
    // A string as a script literal.
    static QString ScriptString(const QString &text);

protected:
    ~VisualScripting() = default;
};
