#pragma once
// The five-step "Server Profile Wizard" that makes a new My Sites profile. Every showing starts at
// step 1; the boxes keep what was typed before. Finish closes with OK; the caller takes the values.
#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

struct WizardProfile {
    QString nickname, host, user, password, hostFolder;
    bool anonymous = false;
    bool savePassword = true;
};

class TwinServerWizard : public QDialog
{
    Q_OBJECT
public:
    // NameTaken tells whether a My Sites profile of exactly that name exists.
    explicit TwinServerWizard(std::function<bool(const QString &)> nameTaken, QWidget *parent = nullptr);

    WizardProfile profile() const;
    int step() const; // 1 to 5

    QStackedWidget *pages = nullptr;
    QLineEdit *eNickname = nullptr;
    QLineEdit *eUser = nullptr;
    QLineEdit *ePass = nullptr;
    QCheckBox *cAnon = nullptr;
    QCheckBox *cSavePass = nullptr;
    QLineEdit *eHost = nullptr;
    QLineEdit *eRemotePath = nullptr;
    QPushButton *btnNext1 = nullptr;
    QPushButton *btnNext2 = nullptr;
    QPushButton *btnNext3 = nullptr;
    QPushButton *btnNext4 = nullptr;
    QPushButton *btnProxy = nullptr;
    QPushButton *btnFinish = nullptr;

    // The fixed password that "Anonymous" fills in.
    static const QString AnonymousPassword;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *page(int number, const QString &heading, const QString &question, QWidget *content,
                  const QList<QPushButton *> &buttons);
    void goTo(int number);
    void nextFromName();
    // Step 2 "Next >>": a user name or password with a line break is refused (ServerProfiles::LoginFault).
    void nextFromLogin();

    std::function<bool(const QString &)> m_nameTaken;
};
