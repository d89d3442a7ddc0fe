/*
 * Turns the object the editor's page posts into a snapshot and finds attributes of the selected
 * element. Keys the page leaves out keep the struct's defaults: false, 0 or empty strings.
 */
#include "visual/VisualSnapshot.h"

#include <QJsonArray>

VisualSnapshot VisualSnapshot::FromJson(const QJsonObject &object)
{
    VisualSnapshot snapshot;
    // JSON numbers arrive as doubles, so the sequence number is read as one and cut to an integer;
    // a missing one gives 0.
    snapshot.seq = qint64(object.value(QStringLiteral("seq")).toDouble());
    snapshot.modified = object.value(QStringLiteral("modified")).toBool();
    snapshot.changed = object.value(QStringLiteral("changed")).toBool();
    snapshot.selectionType = object.value(QStringLiteral("selectionType")).toString();
    snapshot.selectedText = object.value(QStringLiteral("selectedText")).toString();
    snapshot.description = object.value(QStringLiteral("description")).toString();
    const QJsonObject commands = object.value(QStringLiteral("commands")).toObject();
    for (auto it = commands.begin(); it != commands.end(); ++it) {
        const QJsonArray pair = it.value().toArray();
        // Each command is an [enabled, checked] array; an entry the array lacks reads as false.
        snapshot.commands.insert(it.key(), {pair.at(0).toBool(), pair.at(1).toBool()});
    }
    const QJsonObject values = object.value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        snapshot.values.insert(it.key(), it.value().toString());
    const QJsonObject element = object.value(QStringLiteral("element")).toObject();
    // With no element, or an empty one, the id stays 0 and the element's fields stay empty.
    if (!element.isEmpty()) {
        snapshot.elementId = element.value(QStringLiteral("id")).toInt();
        snapshot.elementTag = element.value(QStringLiteral("tag")).toString();
        for (const QJsonValue &pair : element.value(QStringLiteral("attributes")).toArray())
            snapshot.elementAttributes.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
        snapshot.elementPosition = element.value(QStringLiteral("position")).toString();
        snapshot.elementZIndex = element.value(QStringLiteral("zIndex")).toString();
        snapshot.elementText = element.value(QStringLiteral("text")).toString();
    }
    const QJsonObject table = object.value(QStringLiteral("table")).toObject();
    snapshot.inTableCell = table.value(QStringLiteral("cell")).toBool();
    snapshot.canMergeCells = table.value(QStringLiteral("merge")).toBool();
    snapshot.canMoveSelection = object.value(QStringLiteral("canMove")).toBool();
    const QJsonObject link = object.value(QStringLiteral("link")).toObject();
    // Any non-empty link object counts as a link, even one without href.
    snapshot.hasLink = !link.isEmpty();
    snapshot.linkHref = link.value(QStringLiteral("href")).toString();
    snapshot.linkTarget = link.value(QStringLiteral("target")).toString();
    return snapshot;
}

QString VisualSnapshot::elementAttribute(const QString &name) const
{
    // Names match without regard to case, and the first match wins.
    for (const auto &[attributeName, value] : elementAttributes)
        if (attributeName.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QStringLiteral("") : value;
    return {};
}
