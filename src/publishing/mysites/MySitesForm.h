#pragma once
// The "My Sites" dialog: lists the My Sites profiles, edits, renames, deletes and adds them (through
// the Server Profile Wizard) and returns the chosen one. Every profile is saved when it closes.
#include "publishing/mysites/MySitesStore.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TwinServerWizard;

class TwinServers : public QDialog
{
    Q_OBJECT
public:
    explicit TwinServers(QWidget *parent = nullptr);

    void setOkCaption(const QString &caption);
    // The name of the selected profile, or empty.
    QString selectedName() const;
    const std::vector<PWServerData> &servers() const { return m_servers; }
    int shownIndex() const { return m_shown; }
    // Adds the wizard's profile and selects it (what the wizard's Finish leads to).
    void AddWizardProfile();
    // Renames the shown profile as the caption editor would.
    void renameShown(const QString &newName);
    // The Delete button and the Add button.
    void btnDeleteClick();
    void btnAddClick();
    TwinServerWizard *wizard() const { return m_wizard; }

    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QTreeWidget *tvServers = nullptr;
    QLineEdit *txtHostName = nullptr;
    QLineEdit *txtUsername = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtPort = nullptr;
    QSpinBox *txtTimeout = nullptr; // the timeout's box and its up-down arrows in one
    QLineEdit *txtHostDirName = nullptr;
    QLineEdit *txtLocalDirName = nullptr;
    QLineEdit *txtComment = nullptr;
    QCheckBox *chkAnonymous = nullptr;
    QCheckBox *chkPassiveMode = nullptr;
    QCheckBox *chkSavePassword = nullptr;
    QLabel *lblPasswordKept = nullptr; // where a saved password goes
    QCheckBox *noop = nullptr;
    QComboBox *protocolDrop = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnClose = nullptr;
    QTimer *Timer1 = nullptr; // reopens the caption editor after a refused name
    QTimer *Timer2 = nullptr; // adds the wizard's profile once the wizard has gone

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Close, Esc and the close box: every profile is saved, then the dialog closes with Cancel.
    void reject() override;

private:
    QWidget *buildSettings();
    void LoadServers();
    void SaveServers();
    void ShowProfile();
    void enableSettings(bool on);
    void tvServersChange();
    void tvServersEdited(QTreeWidgetItem *item);
    // A refused name (taken, the record's own included, empty, or holding "\\") keeps the old one
    // and reopens the caption editor shortly after the message.
    void rename(int index, const QString &newName);
    void protocolChosen(int index);
    void anonymousToggled(bool on);
    PWServerData *shown();
    // The confirm button's check: a shown profile whose login holds a line break is refused with
    // a message (ServerProfiles::LoginFault) and the box at fault gets the focus; true then.
    bool refuseFaultyLogin();
    bool nameExists(const QString &name) const;

    std::vector<PWServerData> m_servers;
    QList<QWidget *> m_settingsControls;
    TwinServerWizard *m_wizard = nullptr;
    int m_shown = -1;
    bool m_filling = false;
    bool m_activated = false;
};

// The dialog with OKCaption on its confirm button. True with Name the selected profile when it
// closed with OK and a profile was selected; otherwise false (Name empty after OK without one).
bool ShowMySites(const QString &okCaption, QString &name);
