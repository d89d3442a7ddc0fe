#pragma once
// A handle to an element of the visual editor's page. The element itself stays in the page; the
// editor's script keeps the map from handle numbers to elements. Every call goes to the page and
// waits for its answer (bounded, see TVisualEditor); a failure gives the call's "nothing" result:
// an empty string, false or a null element.
#include "visual/VisualScripting.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class VisualElement
{
public:
    VisualElement() = default;
    // The page is the visual editor (a QObject that provides VisualScripting); the handle turns null
    // when it is destroyed.
    template <class Page>
    VisualElement(Page *page, int id, const QString &tagName)
        : m_page(page), m_scripts(page), m_id(id), m_tagName(tagName)
    {
    }

    bool isNull() const { return m_id == 0 || m_page.isNull(); }
    explicit operator bool() const { return !isNull(); }
    int id() const { return m_id; }
    // Upper case, as the page reports it ("IMG", "TD").
    QString tagName() const { return m_tagName; }
    friend bool operator==(const VisualElement &a, const VisualElement &b)
    {
        return a.m_id == b.m_id && a.m_page == b.m_page;
    }

    // Empty when the element does not have the attribute.
    QString getAttribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    bool setAttribute(const QString &name, const QString &value) const;
    bool removeAttribute(const QString &name) const;

    // Inline style properties by their CSS names ("position", "z-index", "width").
    QString style(const QString &property) const;
    // An empty value removes the property.
    bool setStyle(const QString &property, const QString &value) const;
    bool removeStyle(const QString &property) const { return setStyle(property, QString()); }

    // innerHTML, innerText, outerHTML, checked, value, className, id.
    QVariant property(const QString &name) const;
    bool setProperty(const QString &name, const QVariant &value) const;
    QString innerHTML() const { return property(QStringLiteral("innerHTML")).toString(); }
    QString innerText() const { return property(QStringLiteral("innerText")).toString(); }

    VisualElement parentElement() const;
    // Puts newChild in the place of oldChild, a child of this element.
    bool replaceChild(const VisualElement &newChild, const VisualElement &oldChild) const;
    // Selects the text of an input or textarea element.
    bool select() const;

private:
    VisualElement(QObject *page, VisualScripting *scripts, int id, const QString &tagName)
        : m_page(page), m_scripts(scripts), m_id(id), m_tagName(tagName)
    {
    }

    QPointer<QObject> m_page;
    VisualScripting *m_scripts = nullptr;
    int m_id = 0;
    QString m_tagName;
};
