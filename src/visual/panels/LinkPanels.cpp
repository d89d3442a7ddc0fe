// The link and comment panels.
#include "visual/panels/PanelTables.h"

#include "visual/panels/DHTMLProperties.h"

#include <QLineEdit>

namespace PanelTables {

PanelDescriptor LinkPanel()
{
    PanelField address = Edit(FieldKind::Text, 180, QStringLiteral("href"), QStringLiteral("href"));
    // An emptied address leaves the link as it is rather than making it point nowhere.
    address.write = [](TCustomDHTMLProp &p, const QString &text) {
        if (!text.trimmed().isEmpty())
            p.SetAttribute(QStringLiteral("href"), text);
    };
    QList<PanelChoice> targets;
    for (const char *target : {"_blank", "_parent", "_self", "_top"})
        targets.append({QLatin1String(target), QLatin1String(target)});

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropLink");
    panel.tagName = QStringLiteral("a");
    panel.rows = {
        {Label(QStringLiteral("Link: "), 180), Label(QStringLiteral("Target: "), 90)},
        {address, Choice(FieldKind::Combo, 90, QStringLiteral("target"), QStringLiteral("target"), targets)},
    };
    return panel;
}

PanelDescriptor CommentPanel()
{
    PanelField text = Edit(FieldKind::Text, 180, QStringLiteral("comment"), QString());
    text.read = [](TCustomDHTMLProp &p) { return p.ElementText(); };

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropComment");
    panel.tagName = QStringLiteral("comment");
    panel.rows = {{Label(QStringLiteral("Comment: "), 180)}, {text}};
    // The comment is shown, not edited here: typing that could not reach the page would be lost.
    panel.refreshed = [](TCustomDHTMLProp &p) {
        if (auto *edit = qobject_cast<QLineEdit *>(p.Field(QStringLiteral("comment"))))
            edit->setReadOnly(true);
    };
    return panel;
}

} // namespace PanelTables
