#pragma once
// The status-bar message field of the link and e-mail dialogs. The message ends up inside a
// quoted script, so the field takes no apostrophe or double quote: typed ones are swallowed,
// pasted ones removed, and the caret stays after what was pasted.
#include <QLineEdit>

class QBoxLayout;
class QCheckBox;
class QLabel;

class StatusMessageEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit StatusMessageEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void removeQuotes();
};

// The status-message part of the link and e-mail dialogs: the check box "Show Status Window Message
// On MouseOver", the label "Web Browser Window Message" and the field. Ticking the box enables label
// and field and gives the field its normal background; clearing it disables both and greys the field.
struct StatusMessageControls {
    QCheckBox *check;
    QLabel *label;
    StatusMessageEdit *edit;
    void addTo(QBoxLayout *layout) const;
};
// Creates the three controls, tied together and cleared (label and field disabled).
StatusMessageControls CreateStatusMessageControls(QWidget *parent);
