#pragma once
// The status-bar message field of the link and e-mail dialogs. The message ends up inside a
// quoted script, so the field takes no apostrophe or double quote: typed ones are swallowed,
// pasted ones removed, and the caret stays after what was pasted.
#include <QLineEdit>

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

// Ties the check box to the message label and field: ticked enables both and gives the field the
// window colour, cleared disables both and greys the field. Applies the box's current state.
void BindStatusMessage(QCheckBox *check, QLabel *label, StatusMessageEdit *edit);
