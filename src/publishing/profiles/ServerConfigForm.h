#pragma once
// The "Server Configuration" dialog: lists, adds, edits and deletes the editor's FTP server
// profiles (ServerProfiles.h). Every change goes to the store at once.
//
// Two panels share one place: the profile list (Browsing) and the edit panel (Adding, Editing).
// "Cool" writes the edited profile and goes back to the list; "No Way!" (and Esc) goes back
// without writing; "Close" ends the dialog.
#include "platform/DialogBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;

class TfrmSeverConfig : public DialogBase
{
    Q_OBJECT
public:
    enum class State { Browsing, Adding, Editing };

    explicit TfrmSeverConfig(QWidget *parent = nullptr);

    State state() const { return m_state; }

    // Fills the edit panel from the stored profile Name.
    void LoadProfileIntoForm(const QString &name);
    // Writes the edit panel as the profile Name; with OldName, that profile goes first (a rename).
    // False, after telling the user, when the store refuses.
    bool SaveProfileFromForm(const QString &name, const QString &oldName);

    // Selection panel.
    QWidget *pnlProfileSelect;
    QListWidget *lvProfiles;
    QToolButton *btnAdd;
    QToolButton *btnDelete;
    QToolButton *btnEdit;
    QPushButton *btnClose;
    // Edit panel.
    QWidget *pnlProfiles;
    QLineEdit *txtProfileName;
    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QLabel *lblPasswordKept; // where the password goes
    QLineEdit *txtHostName;
    QLineEdit *txtPort;
    QCheckBox *chkPassive;
    QLineEdit *txtAddDir;
    QPushButton *btnAddDir;
    QListWidget *lstDirs;
    QPushButton *btnDeleteDir;
    QPushButton *btnApply;
    QPushButton *btnCancelAdd;

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnApplyClick();
    void btnCancelAddClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *createSelectionPanel();
    QWidget *createEditPanel();
    void showEditPanel(State state, const QString &captionSuffix);
    void updateProfileButtons();
    QListWidgetItem *findProfileItem(const QString &name) const;
    void refuseDuplicate();
    // The store refused a change: the user is told why and the dialog stays as it is.
    void showStoreError(const QString &error);

    QStackedWidget *m_panels;
    State m_state = State::Browsing;
    QListWidgetItem *m_editedItem = nullptr;
};

// Shows the dialog modally; every change is written to the store at once.
void ShowServerConfiguration();
