#pragma once
// A property panel as data: rows of fields, each with its kind, caption, width and the attribute
// it edits, plus the reading and writing rules of the fields that do more than edit one attribute.
// TCustomDHTMLProp builds the controls from the rows; the panels differ only in their tables.
#include "visual/panels/PanelValues.h"

#include <QList>
#include <QString>

#include <functional>

class TCustomDHTMLProp;

enum class FieldKind {
    Label,
    Text,     // a single-line edit
    Number,   // digits and the decimal point
    Digits,   // digits only
    DropList, // a list to choose from
    Combo,    // a list whose text can be typed
    Check,
    Radio, // the radio buttons of one panel form one group
    Button,
    Memo, // several lines, word-wrapped
    Skip, // an empty slot of the given width
    Gap,  // moves the next control right by exactly the width
};

struct PanelField {
    FieldKind kind = FieldKind::Label;
    QString caption; // of labels, check boxes, radio buttons and buttons
    int width = 0;
    QString name;      // the control's object name, by which the rules find it
    QString attribute; // read and written by default
    QList<PanelChoice> choices;
    bool emptyRemoves = false; // an empty text, or the choice with an empty value, removes the attribute
    int height = 18;
    int drop = 0; // pixels below the row top
    QString tip;
    // The value shown: the text, or for check boxes and radio buttons non-empty when checked. A
    // null string leaves the control as it is. Default: the attribute's text.
    std::function<QString(TCustomDHTMLProp &)> read;
    // What a change writes; it gets the text, or for check boxes and radio buttons "1" when
    // checked (radio buttons report only becoming checked), or nothing for a button click.
    // Default: the attribute (see emptyRemoves).
    std::function<void(TCustomDHTMLProp &, const QString &)> write;
};

struct PanelDescriptor {
    QString className; // names the panel's kind; the bar keeps a panel while the kind stays
    QString tagName;   // the tag the panel edits, passed to the attribute-change event
    int height = 54;
    QList<QList<PanelField>> rows;
    // After the fields were filled: captions and enabled states that follow the element.
    std::function<void(TCustomDHTMLProp &)> refreshed;
};

// Row tops, and the place of each control: a row starts at 4 and each control follows the one
// before with 8 pixels between them.
struct FieldPlace {
    int left = 0;
    int top = 0;
};
// WidthOf gives each field's width in use (a caption may need more than the table gives in the
// platform's font); unset, the table's widths.
QList<QList<FieldPlace>> PlaceFields(const PanelDescriptor &panel,
                                     const std::function<int(int row, int column)> &widthOf = {});
