#pragma once
// What the visual editor's page last reported about its selection and commands. The page pushes a
// new snapshot after every change, so reading it never waits on the page.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

struct VisualCommandState {
    bool enabled = false;
    bool checked = false;
};

struct VisualSnapshot {
    qint64 seq = 0;
    bool modified = false;
    bool changed = false;  // the page differs from what was loaded
    QString selectionType; // "None", "Caret", "Text" or "Control"
    QString selectedText;  // at most 65536 characters
    QString description;   // the elements around the selection: "<body> <p> <b>"
    QHash<QString, VisualCommandState> commands;
    QHash<QString, QString> values; // fontName, fontSize, foreColor, backColor, formatBlock

    // The selected element: the control selected as a whole, else the element holding the selection.
    int elementId = 0;
    QString elementTag; // upper case, as the page reports it
    QList<QPair<QString, QString>> elementAttributes;
    QString elementPosition; // inline style position
    QString elementZIndex;   // inline style z-index
    QString elementText;     // the text of a text area, or of a comment

    bool inTableCell = false;      // a table cell holds the selection's start
    bool canMergeCells = false;    // and a later cell of its row can join it
    bool canMoveSelection = false; // selected content that a new layer could take in

    bool hasLink = false; // an a element with href encloses the selected element
    QString linkHref;
    QString linkTarget;

    static VisualSnapshot FromJson(const QJsonObject &object);
    // The attribute's value, or a null string when the element does not have it.
    QString elementAttribute(const QString &name) const;
};
