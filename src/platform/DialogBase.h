#pragma once
// The base of every dialog: OK and Cancel captioned from the program-wide captions, Esc cancels,
// the flat help button and F1 open the help, and OK runs the dialog's own check before closing.
//
// Each dialog has one entry routine that builds it, fills it, runs it modally and copies its
// results out only after OK, returning true exactly on OK; ExecuteDialog below is that routine's
// skeleton:
//
//     bool ExecuteFoo(QByteArray &markup)
//     {
//         return ExecuteDialog<TfrmFoo>([&](TfrmFoo &d) { d.fill(...); },
//                                       [&](TfrmFoo &d) { markup = d.markup(); });
//     }
#include <QDialog>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class TkxFlatBtn;

class DialogBase : public QDialog
{
    Q_OBJECT
public:
    // Without a parent the dialog belongs to the application's active window and centres on it.
    explicit DialogBase(QWidget *parent = nullptr);

    QString helpTopic() const { return m_helpTopic; }
    void setHelpTopic(const QString &topic) { m_helpTopic = topic; }
    // F1 opens the help (on by default).
    void setF1Help(bool on);

    // Null until createButtonRow has made them.
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    TkxFlatBtn *helpButton() const { return m_helpButton; }

public slots:
    // Opens the help with this dialog's topic.
    void showHelp();
    // What OK does: the dialog's check, then close with Accepted.
    void okClicked();

protected:
    // The dialog's own work when OK is pressed (validate, build results); false keeps it open.
    virtual bool acceptInput() { return true; }

    enum class HelpButton { None, Shown, ShownWithoutAction };
    // A row holding the help button on the left and OK and Cancel on the right. OK is the default
    // button and runs okClicked; Cancel closes with Rejected, as Esc does.
    QHBoxLayout *createButtonRow(HelpButton help = HelpButton::Shown);

private:
    QString m_helpTopic;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    TkxFlatBtn *m_helpButton = nullptr;
    class QShortcut *m_f1 = nullptr;
};

// Modal results of the dialogs that answer more than OK (Accepted) or Cancel (Rejected).
enum ModalResult { mrCancel = QDialog::Rejected, mrOk = QDialog::Accepted, mrYes = 6, mrNo = 7 };

// The window a dialog that "belongs to the application" is centred on.
QWidget *ApplicationOwner();

// The flat help button of the dialogs: 25 x 25, its glyph above, no caption.
TkxFlatBtn *CreateHelpButton(QWidget *parent);
// The flat folder-browse button: 21 x 21, its glyph on the left.
TkxFlatBtn *CreateBrowseButton(QWidget *parent);

// Asks for a folder, starting in `start`; the chosen folder with a trailing "/", or empty.
QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start);
// Asks for an existing file in `start` with a Qt name filter ("All Files (*)"); empty when cancelled.
QString BrowseForFile(QWidget *parent, const QString &title, const QString &start, const QString &filter);

// Builds the dialog, lets `fill` set it up, runs it modally and, only when it closed with OK,
// lets `read` take the results. True exactly on OK.
template <class Dialog, class Fill, class Read>
bool ExecuteDialog(Fill fill, Read read)
{
    Dialog dialog(ApplicationOwner());
    fill(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    read(dialog);
    return true;
}
