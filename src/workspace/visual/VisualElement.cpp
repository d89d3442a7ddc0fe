/*
 * A handle to an element of the editor's page that holds only the editor, a numeric id and a tag
 * name. Every query or change is sent as a call to a velvor function in the page, with the id as
 * its first argument, and the result comes back through TVisualEditor::Evaluate. A handle with no
 * editor or with id 0 makes no call.
 */
#include "workspace/visual/VisualElement.h"

#include "workspace/visual/VisualEditor.h"

VisualElement::VisualElement(TVisualEditor *editor, int id, const QString &tagName)
    : m_editor(editor), m_id(id), m_tagName(tagName)
{
}

namespace {

// Calls velvor.<function>(id, arguments...) in the element's page.
std::optional<QVariant> call(TVisualEditor *editor, int id, const char *function, const QStringList &arguments = {})
{
    if (!editor || id == 0)
        return std::nullopt;
    // Arguments are pasted in as given, so callers pass them already written as script literals
    // (ScriptString output or a number). For example, id 12 with arguments a and b gives
    // velvor.setStyle(12,a,b).
    QString expression = QStringLiteral("velvor.") + QLatin1String(function) + QLatin1Char('(') + QString::number(id);
    for (const QString &argument : arguments)
        expression += QLatin1Char(',') + argument;
    return editor->Evaluate(expression + QLatin1Char(')'));
}

QString text(const std::optional<QVariant> &value)
{
    // A missing result and a script null both read as an empty string, so getAttribute cannot tell
    // an absent attribute from an empty one; hasAttribute makes that distinction.
    return value && !value->isNull() ? value->toString() : QString();
}

bool truth(const std::optional<QVariant> &value)
{
    // No result counts as false, so every setter reports failure when the call could not be made.
    return value && value->toBool();
}

QString literal(const QVariant &value)
{
    // Booleans go as bare true or false so that the script receives a boolean; every other value,
    // numbers included, goes as a string literal.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return TVisualEditor::ScriptString(value.toString());
}

} // namespace

QString VisualElement::getAttribute(const QString &name) const
{
    return text(call(m_editor, m_id, "attribute", {TVisualEditor::ScriptString(name)}));
}

bool VisualElement::hasAttribute(const QString &name) const
{
    const std::optional<QVariant> value = call(m_editor, m_id, "attribute", {TVisualEditor::ScriptString(name)});
    return value && value->isValid() && !value->isNull();
}

bool VisualElement::setAttribute(const QString &name, const QString &value) const
{
    return truth(call(m_editor, m_id, "setAttribute", {TVisualEditor::ScriptString(name), TVisualEditor::ScriptString(value)}));
}

bool VisualElement::removeAttribute(const QString &name) const
{
    return truth(call(m_editor, m_id, "removeAttribute", {TVisualEditor::ScriptString(name)}));
}

QString VisualElement::style(const QString &property) const
{
    return text(call(m_editor, m_id, "styleValue", {TVisualEditor::ScriptString(property)}));
}

bool VisualElement::setStyle(const QString &property, const QString &value) const
{
    return truth(call(m_editor, m_id, "setStyle", {TVisualEditor::ScriptString(property), TVisualEditor::ScriptString(value)}));
}

QVariant VisualElement::property(const QString &name) const
{
    const std::optional<QVariant> value = call(m_editor, m_id, "property", {TVisualEditor::ScriptString(name)});
    return value ? *value : QVariant();
}

bool VisualElement::setProperty(const QString &name, const QVariant &value) const
{
    return truth(call(m_editor, m_id, "setProperty", {TVisualEditor::ScriptString(name), literal(value)}));
}

VisualElement VisualElement::parentElement() const
{
    const std::optional<QVariant> value = call(m_editor, m_id, "parentOf");
    if (!value)
        return {};
    const QVariantMap map = value->toMap();
    const int id = map.value(QStringLiteral("id")).toInt();
    // The page answers with a map of id and tag; a missing id or an id of 0 gives a null handle.
    return id ? VisualElement(m_editor, id, map.value(QStringLiteral("tag")).toString()) : VisualElement();
}

bool VisualElement::replaceChild(const VisualElement &newChild, const VisualElement &oldChild) const
{
    if (newChild.isNull() || oldChild.isNull())
        return false;
    return truth(call(m_editor, m_id, "replaceChild", {QString::number(newChild.id()), QString::number(oldChild.id())}));
}

bool VisualElement::select() const
{
    return truth(call(m_editor, m_id, "selectContents"));
}
