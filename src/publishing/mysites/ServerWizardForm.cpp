/*
 * Builds the five wizard steps as pages of one stacked widget, page N at index N-1. Each page
 * comes from page(), with its step label, question, content and a row of Cancel plus that step's
 * buttons. Every move goes through goTo, which switches the page and focuses its first control,
 * and showEvent sends each showing to step 1. Forward moves are gated: step 1 needs a non-empty
 * name the callback does not report as taken, step 2 needs an empty LoginFault, step 3 a non-empty
 * host. Finish accepts, and profile() then reads the boxes as they stand.
 */
#include "publishing/mysites/ServerWizardForm.h"

#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "publishing/mysites/ProxyForm.h"
#include "publishing/profiles/ServerProfiles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

const QString TwinServerWizard::AnonymousPassword = QStringLiteral("guest@example");

namespace {

// With autoDefault off, Return does not press these buttons through the dialog's default-button
// handling; Return in each box is wired to its step's Next button explicitly below.
QPushButton *button(const QString &caption)
{
    auto *pushButton = new QPushButton(caption);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

// NameTaken may be empty; nextFromName then does no name check.
TwinServerWizard::TwinServerWizard(std::function<bool(const QString &)> nameTaken, QWidget *parent)
    : QDialog(parent), m_nameTaken(std::move(nameTaken))
{
    setWindowTitle(QStringLiteral("Server Profile Wizard"));
    setMinimumSize(460, 300);
    auto *layout = new QVBoxLayout(this);
    pages = new QStackedWidget;
    layout->addWidget(pages);

    // Step 1: the name.
    auto *nameBox = new QWidget;
    auto *nameForm = new QFormLayout(nameBox);
    eNickname = new QLineEdit;
    nameForm->addRow(new QLabel(QStringLiteral("Profile Name: (example: My Home Site)")));
    nameForm->addRow(eNickname);
    btnNext1 = button(QStringLiteral("Next >>"));
    // Pages are added in step order, which goTo relies on: step N is index N-1.
    pages->addWidget(page(1, QStringLiteral("Server Profile Name"),
                          QStringLiteral("What would you like to name this server profile?"), nameBox, {btnNext1}));

    // Step 2: the login.
    auto *loginBox = new QWidget;
    auto *loginForm = new QFormLayout(loginBox);
    eUser = new QLineEdit;
    ePass = new QLineEdit;
    ePass->setEchoMode(QLineEdit::Password);
    cAnon = new QCheckBox(QStringLiteral("Anonymous"));
    cSavePass = new QCheckBox(QStringLiteral("Save Password"));
    // Starts checked, matching WizardProfile's savePassword default.
    cSavePass->setChecked(true);
    loginForm->addRow(QStringLiteral("Username:"), eUser);
    loginForm->addRow(QStringLiteral("Password:"), ePass);
    loginForm->addRow(cAnon);
    loginForm->addRow(cSavePass);
    auto *back2 = button(QStringLiteral("<< Back"));
    btnNext2 = button(QStringLiteral("Next >>"));
    pages->addWidget(page(2, QStringLiteral("Username and Password"),
                          QStringLiteral("What is your username and password used to connect to this server?"),
                          loginBox, {back2, btnNext2}));

    // Step 3: the host.
    auto *hostBox = new QWidget;
    auto *hostForm = new QFormLayout(hostBox);
    eHost = new QLineEdit;
    eRemotePath = new QLineEdit;
    hostForm->addRow(new QLabel(QStringLiteral("Hostname: (example: mysite.com)")));
    hostForm->addRow(eHost);
    hostForm->addRow(new QLabel(QStringLiteral("Default folder on host: (optional)")));
    hostForm->addRow(eRemotePath);
    auto *back3 = button(QStringLiteral("<< Back"));
    btnNext3 = button(QStringLiteral("Next >>"));
    pages->addWidget(page(3, QStringLiteral("Hostname"),
                          QStringLiteral("What is the default Hostname for this server?"), hostBox, {back3, btnNext3}));

    // Step 4: the proxy.
    auto *proxyBox = new QWidget;
    auto *proxyLayout = new QVBoxLayout(proxyBox);
    btnProxy = button(QStringLiteral("Yes, I use a proxy or socks server."));
    // Takes the same path as Next: straight to step 5, with no proxy dialog.
    auto *noProxy = button(QStringLiteral("No, I don't even  know what that is."));
    proxyLayout->addWidget(btnProxy);
    proxyLayout->addWidget(noProxy);
    auto *back4 = button(QStringLiteral("<< Back"));
    btnNext4 = button(QStringLiteral("Next >>"));
    pages->addWidget(page(4, QStringLiteral("Advanced Settings"),
                          QStringLiteral("Do you use a proxy or socks server to access the internet?"), proxyBox,
                          {back4, btnNext4}));

    // Step 5: done.
    auto *hosting = new QLabel(
        QStringLiteral("<a href=\"https://www.example.com/hosting\">Web hosting information</a>"));
    // The link is opened by the linkActivated handler below rather than by the label itself.
    hosting->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(hosting, &QLabel::linkActivated, this,
            [this](const QString &link) { GeneralUtils::OpenWithAssociatedApp(link, this); });
    auto *back5 = button(QStringLiteral("<< Back"));
    btnFinish = button(QStringLiteral("Finish"));
    pages->addWidget(page(5, QString(),
                          QStringLiteral("Congratulations, you have sucessfully completed the server setup."), hosting,
                          {back5, btnFinish}));

    // Next stays disabled while the name is empty.
    connect(eNickname, &QLineEdit::textChanged, this, [this] { btnNext1->setEnabled(!eNickname->text().isEmpty()); });
    connect(eHost, &QLineEdit::textChanged, this, [this] { btnNext3->setEnabled(!eHost->text().isEmpty()); });
    // textChanged fires only on a change, so the empty start must be set here.
    btnNext1->setEnabled(false);
    btnNext3->setEnabled(false);
    connect(btnNext1, &QPushButton::clicked, this, &TwinServerWizard::nextFromName);
    // click() does nothing on a disabled button, so Return with an empty name is ignored.
    connect(eNickname, &QLineEdit::returnPressed, btnNext1, &QPushButton::click);
    connect(btnNext2, &QPushButton::clicked, this, &TwinServerWizard::nextFromLogin);
    for (QLineEdit *box : {eUser, ePass})
        connect(box, &QLineEdit::returnPressed, btnNext2, &QPushButton::click);
    // Repeats the host check.
    connect(btnNext3, &QPushButton::clicked, this, [this] {
        if (!eHost->text().isEmpty())
            goTo(4);
    });
    for (QLineEdit *box : {eHost, eRemotePath})
        connect(box, &QLineEdit::returnPressed, btnNext3, &QPushButton::click);
    connect(btnNext4, &QPushButton::clicked, this, [this] { goTo(5); });
    connect(noProxy, &QPushButton::clicked, this, [this] { goTo(5); });
    // The proxy dialog saves to its own key; the wizard stays on step 4 and its profile holds no
    // proxy data.
    connect(btnProxy, &QPushButton::clicked, this, [this] { ShowProxySettings(this); });
    connect(back2, &QPushButton::clicked, this, [this] { goTo(1); });
    connect(back3, &QPushButton::clicked, this, [this] { goTo(2); });
    connect(back4, &QPushButton::clicked, this, [this] { goTo(3); });
    connect(back5, &QPushButton::clicked, this, [this] { goTo(4); });
    // Step 5 has nothing to check, so Finish accepts at once.
    connect(btnFinish, &QPushButton::clicked, this, &QDialog::accept);
    // Checking fills the fixed user and password; unchecking clears both boxes, including anything
    // typed before checking. The boxes stay editable throughout.
    connect(cAnon, &QCheckBox::toggled, this, [this](bool on) {
        eUser->setText(on ? QStringLiteral("anonymous") : QString());
        ePass->setText(on ? AnonymousPassword : QString());
    });
}

// Cancel on every page rejects the dialog from whatever step it is on.
QWidget *TwinServerWizard::page(int number, const QString &heading, const QString &question, QWidget *content,
                                const QList<QPushButton *> &buttons)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    // Step 3, for example, reads "Server Profile Wizard (Step 3 of 5)".
    auto *step = new QLabel(QStringLiteral("Server Profile Wizard (Step %1 of 5)").arg(number));
    layout->addWidget(step);
    // Step 5 passes an empty heading and so gets no title label.
    if (!heading.isEmpty()) {
        auto *title = new QLabel(heading);
        QFont font = title->font();
        font.setBold(true);
        // The title is set bold at 1.3 times the label's own point size.
        font.setPointSizeF(font.pointSizeF() * 1.3);
        title->setFont(font);
        layout->addWidget(title);
    }
    auto *questionLabel = new QLabel(question);
    questionLabel->setWordWrap(true);
    layout->addWidget(questionLabel);
    layout->addWidget(content);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    auto *cancel = button(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    row->addStretch();
    for (QPushButton *pushButton : buttons)
        row->addWidget(pushButton);
    layout->addLayout(row);
    return widget;
}

void TwinServerWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handling, so each showing lands on step 1 with the name box focused.
    goTo(1);
}

void TwinServerWizard::goTo(int number)
{
    // Number runs 1 to 5; a number outside that range makes at() below throw std::out_of_range.
    pages->setCurrentIndex(number - 1);
    // Each step starts in its first box, whatever box of it had the focus on an earlier showing.
    const std::array<QWidget *, 5> firstBoxes = {eNickname, eUser, eHost, btnProxy, btnFinish};
    firstBoxes.at(number - 1)->setFocus();
}

int TwinServerWizard::step() const
{
    // Converts the stack's 0-based index back to a step number.
    return pages->currentIndex() + 1;
}

void TwinServerWizard::nextFromName()
{
    if (eNickname->text().isEmpty())
        return;
    // The callback decides what "taken" means; here it is only asked after the empty check.
    if (m_nameTaken && m_nameTaken(eNickname->text())) {
        ShowMessage(QStringLiteral("A site with that name already exists, please choose another one."));
        return;
    }
    goTo(2);
}

void TwinServerWizard::nextFromLogin()
{
    bool inUserName = false;
    // An empty result means the login is acceptable; otherwise inUserName tells which box holds
    // the fault.
    const QString fault = ServerProfiles::LoginFault(eUser->text(), ePass->text(), &inUserName);
    if (!fault.isEmpty()) {
        AskQuestion(fault, QStringLiteral("Warning"), PromptButton::Ok, PromptIcon::Warning);
        (inUserName ? eUser : ePass)->setFocus();
        return;
    }
    goTo(3);
}

// Reads the boxes at call time, whatever step the wizard is on.
WizardProfile TwinServerWizard::profile() const
{
    WizardProfile result;
    result.nickname = eNickname->text();
    result.host = eHost->text();
    result.user = eUser->text();
    result.password = ePass->text();
    result.hostFolder = eRemotePath->text();
    result.anonymous = cAnon->isChecked();
    result.savePassword = cSavePass->isChecked();
    return result;
}
