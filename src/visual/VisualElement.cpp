/*
 * Each element method becomes one script call, velvor.<function>(id, arguments...), evaluated by
 * the page's VisualScripting. The answer is then read as text, truth or an id/tag map. A null
 * handle passes no scripts, so no call is made and the method returns its "nothing" result.
 */
#include "visual/VisualElement.h"

namespace {

// Calls velvor.<function>(id, arguments...) in the element's page.
std::optional<QVariant> call(VisualScripting *scripts, int id, const char *function, const QStringList &arguments = {})
{
    // Without scripts or with id 0 nothing is evaluated, so callers get an empty string, false or
    // a null element.
    if (!scripts || id == 0)
        return std::nullopt;
    // Arguments are joined as given, so each must already be a script literal (ScriptString or a
    // number); id 7 with "selectContents" and no arguments gives velvor.selectContents(7).
    QString expression = QStringLiteral("velvor.") + QLatin1String(function) + QLatin1Char('(') + QString::number(id);
    for (const QString &argument : arguments)
        expression += QLatin1Char(',') + argument;
    return scripts->Evaluate(expression + QLatin1Char(')'));
}

QString text(const std::optional<QVariant> &value)
{
    // A null answer, as for a missing attribute, gives an empty string rather than the text of a
    // null variant.
    return value && !value->isNull() ? value->toString() : QString();
}

bool truth(const std::optional<QVariant> &value)
{
    return value && value->toBool();
}

QString literal(const QVariant &value)
{
    // Booleans go as script true or false; any other value, numbers included, goes as a quoted
    // string.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return VisualScripting::ScriptString(value.toString());
}

} // namespace

QString VisualElement::getAttribute(const QString &name) const
{
    return text(call(isNull() ? nullptr : m_scripts, m_id, "attribute", {VisualScripting::ScriptString(name)}));
}

bool VisualElement::hasAttribute(const QString &name) const
{
    const std::optional<QVariant> value = call(isNull() ? nullptr : m_scripts, m_id, "attribute",
                                               {VisualScripting::ScriptString(name)});
    // Unlike getAttribute, this tells an absent attribute (null answer) from one with an empty
    // value.
    return value && value->isValid() && !value->isNull();
}

bool VisualElement::setAttribute(const QString &name, const QString &value) const
{
    return truth(call(isNull() ? nullptr : m_scripts, m_id, "setAttribute",
                      {VisualScripting::ScriptString(name), VisualScripting::ScriptString(value)}));
}

bool VisualElement::removeAttribute(const QString &name) const
{
    return truth(call(isNull() ? nullptr : m_scripts, m_id, "removeAttribute", {VisualScripting::ScriptString(name)}));
}

QString VisualElement::style(const QString &property) const
{
    return text(call(isNull() ? nullptr : m_scripts, m_id, "styleValue", {VisualScripting::ScriptString(property)}));
}

bool VisualElement::setStyle(const QString &property, const QString &value) const
{
    return truth(call(isNull() ? nullptr : m_scripts, m_id, "setStyle",
                      {VisualScripting::ScriptString(property), VisualScripting::ScriptString(value)}));
}

QVariant VisualElement::property(const QString &name) const
{
    const std::optional<QVariant> value = call(isNull() ? nullptr : m_scripts, m_id, "property",
                                               {VisualScripting::ScriptString(name)});
    return value ? *value : QVariant();
}

bool VisualElement::setProperty(const QString &name, const QVariant &value) const
{
    return truth(call(isNull() ? nullptr : m_scripts, m_id, "setProperty",
                      {VisualScripting::ScriptString(name), literal(value)}));
}

VisualElement VisualElement::parentElement() const
{
    const std::optional<QVariant> value = call(isNull() ? nullptr : m_scripts, m_id, "parentOf");
    if (!value)
        return {};
    // The page answers with a map of "id" and "tag"; a missing or zero id means there is no
    // parent.
    const QVariantMap map = value->toMap();
    const int id = map.value(QStringLiteral("id")).toInt();
    // The parent shares this handle's page and scripts, so it turns null together with it.
    return id ? VisualElement(m_page.data(), m_scripts, id, map.value(QStringLiteral("tag")).toString())
              : VisualElement();
}

bool VisualElement::replaceChild(const VisualElement &newChild, const VisualElement &oldChild) const
{
    if (newChild.isNull() || oldChild.isNull())
        return false;
    // Both children go to the page by their handle numbers.
    return truth(call(isNull() ? nullptr : m_scripts, m_id, "replaceChild",
                      {QString::number(newChild.id()), QString::number(oldChild.id())}));
}

bool VisualElement::select() const
{
    return truth(call(isNull() ? nullptr : m_scripts, m_id, "selectContents"));
}
