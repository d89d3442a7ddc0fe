/*
 * Runs the My Sites dialog over an in-memory copy of every stored profile, m_servers, kept in the
 * same order as the tree's top-level items. m_shown is the index of the current item, and shown()
 * gives that profile or null. The settings boxes write each change straight into the shown
 * profile, except while ShowProfile fills them, which m_filling marks. A rename is saved at once,
 * and OK, Close and Esc save every profile. Adding goes through the wizard, with this dialog
 * hidden while it runs; the new profile is appended by Timer2 after the wizard's run has ended.
 */
#include "publishing/mysites/MySitesForm.h"

#include "platform/DialogBase.h"
#include "platform/FlatButton.h"
#include "platform/PromptService.h"
#include "publishing/mysites/ServerWizardForm.h"
#include "publishing/profiles/ProfilePasswords.h"
#include "publishing/profiles/ServerProfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shown for every refused name, also when the name is empty or holds a backslash.
const QString NameTaken = QStringLiteral("A site with that name already exists, please choose another one.");

QPushButton *flatButton(const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setFlat(true);
    // With auto-default off, the button does not become the dialog's default button when it has
    // the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TwinServers::TwinServers(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("My Sites"));
    // Kept above other windows of the desktop.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *panes = new QHBoxLayout;

    auto *sitesTabs = new QTabWidget;
    auto *sites = new QWidget;
    auto *sitesLayout = new QVBoxLayout(sites);
    auto *sitesButtons = new QHBoxLayout;
    btnAdd = flatButton(QStringLiteral("Add"));
    btnDelete = flatButton(QStringLiteral("Delete"));
    btnDelete->setEnabled(false);
    sitesButtons->addWidget(btnAdd);
    sitesButtons->addWidget(btnDelete);
    sitesButtons->addStretch();
    sitesLayout->addLayout(sitesButtons);
    tvServers = new QTreeWidget;
    tvServers->setHeaderHidden(true);
    tvServers->setRootIsDecorated(false);
    // The caption editor opens with the platform's edit key or a click on the item already
    // selected; each item also needs Qt::ItemIsEditable, which LoadServers and AddWizardProfile
    // set.
    tvServers->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    sitesLayout->addWidget(tvServers);
    sitesTabs->addTab(sites, QStringLiteral("My Sites"));
    // The list pane and the settings pane share the width in the ratio 2 to 3.
    panes->addWidget(sitesTabs, 2);

    auto *settingsTabs = new QTabWidget;
    settingsTabs->addTab(buildSettings(), QStringLiteral("Settings"));
    panes->addWidget(settingsTabs, 3);
    layout->addLayout(panes);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"));
    // Stays disabled until a profile is shown; enableSettings switches it together with Delete and
    // the settings boxes.
    btnOk->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setAutoDefault(false);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    resize(640, 420);

    // Both timers are single-shot with a 100 ms delay, so their work runs after the current event
    // (a message box or the wizard's modal run) has finished.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (QTreeWidgetItem *item = tvServers->currentItem())
            tvServers->editItem(item);
    });
    connect(Timer2, &QTimer::timeout, this, &TwinServers::AddWizardProfile);
    connect(btnAdd, &QPushButton::clicked, this, &TwinServers::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TwinServers::btnDeleteClick);
    // OK first checks the shown profile's login; only when it is acceptable are all profiles saved
    // and the dialog accepted.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (refuseFaultyLogin())
            return;
        SaveServers();
        accept();
    });
    // Close goes through the reject override, which saves before closing.
    connect(btnClose, &QPushButton::clicked, this, &TwinServers::reject);
    connect(tvServers, &QTreeWidget::currentItemChanged, this, &TwinServers::tvServersChange);
    // itemChanged also fires for changes made by code, such as setText or setFlags, so every such
    // change elsewhere is made with the tree's signals blocked or while m_filling is set.
    connect(tvServers, &QTreeWidget::itemChanged, this, &TwinServers::tvServersEdited);

    // No item is current after loading, so the settings start disabled until the user picks a
    // profile.
    LoadServers();
    enableSettings(false);
}

QWidget *TwinServers::buildSettings()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    txtHostName = new QLineEdit;
    txtUsername = new QLineEdit;
    txtPassword = new QLineEdit;
    txtPassword->setEchoMode(QLineEdit::Password);
    // The defaults of the empty form are port 21 and a 60-second timeout, limited to 5 to 120
    // seconds.
    txtPort = new QLineEdit(QStringLiteral("21"));
    txtTimeout = new QSpinBox;
    txtTimeout->setRange(5, 120);
    txtTimeout->setValue(60);
    txtHostDirName = new QLineEdit;
    txtLocalDirName = new QLineEdit;
    txtComment = new QLineEdit;
    chkAnonymous = new QCheckBox(QStringLiteral("Anonymous"));
    chkPassiveMode = new QCheckBox(QStringLiteral("Passive Mode"));
    chkSavePassword = new QCheckBox(QStringLiteral("Save Password"));
    noop = new QCheckBox(QStringLiteral("Stay Connected"));
    protocolDrop = new QComboBox;
    // The position in this list is the value stored in Protocol; position 1 is the one that
    // protocolChosen gives port 22.
    protocolDrop->addItems(MySites::ConnectionTypes());

    auto *localRow = new QHBoxLayout;
    auto *browse = CreateBrowseButton(page);
    localRow->addWidget(txtLocalDirName);
    localRow->addWidget(browse);
    form->addRow(QStringLiteral("Host Name"), txtHostName);
    form->addRow(QStringLiteral("Username"), txtUsername);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(QStringLiteral("Port"), txtPort);
    form->addRow(QStringLiteral("Timeout (secs)"), txtTimeout);
    form->addRow(QStringLiteral("Initial Host Folder"), txtHostDirName);
    form->addRow(QStringLiteral("Initial Local Folder"), localRow);
    form->addRow(QStringLiteral("Comment"), txtComment);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *box : {chkAnonymous, chkPassiveMode, chkSavePassword, noop})
        checks->addWidget(box);
    form->addRow(checks);
    lblPasswordKept = new QLabel(ProfilePasswords::WhereKept());
    lblPasswordKept->setWordWrap(true);
    form->addRow(lblPasswordKept);
    form->addRow(QStringLiteral("Connection Type:"), protocolDrop);
    // Every control here is enabled or disabled together by enableSettings.
    m_settingsControls = {txtHostName,     txtUsername, txtPassword,  txtPort,        txtTimeout,
                          txtHostDirName,  txtLocalDirName, browse,   txtComment,     chkAnonymous,
                          chkPassiveMode,  chkSavePassword, noop,     protocolDrop};

    connect(browse, &QAbstractButton::clicked, this, [this] {
        const QString folder = BrowseForFolder(this, QString(), txtLocalDirName->text());
        // An empty result leaves the box as it was.
        if (!folder.isEmpty())
            txtLocalDirName->setText(folder);
    });
    // Ties a line edit to one QString member of the shown profile through a pointer to member.
    // Nothing is written when no profile is shown or while ShowProfile is filling the boxes.
    // Return goes through btnOk->click(), so the login check still runs.
    const auto text = [this](QLineEdit *box, QString PWServerData::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString &value) {
            if (PWServerData *data = shown(); data && !m_filling)
                data->*field = value;
        });
        connect(box, &QLineEdit::returnPressed, this, [this] { btnOk->click(); });
    };
    text(txtHostName, &PWServerData::HostName);
    text(txtUsername, &PWServerData::Username);
    text(txtPassword, &PWServerData::Password);
    text(txtHostDirName, &PWServerData::HostDirName);
    text(txtLocalDirName, &PWServerData::LocalDirName);
    text(txtComment, &PWServerData::Comment);
    const auto number = [this](QLineEdit *box, int PWServerData::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString &value) {
            bool ok = false;
            // Only text that parses as a whole number is stored: "8021" and " 8021 " give 8021,
            // while "80x" or an empty box keeps the previous port.
            const int parsed = value.trimmed().toInt(&ok);
            if (PWServerData *data = shown(); data && !m_filling && ok)
                data->*field = parsed;
        });
        connect(box, &QLineEdit::returnPressed, this, [this] { btnOk->click(); });
    };
    number(txtPort, &PWServerData::Port);
    connect(txtTimeout, &QSpinBox::valueChanged, this, [this](int value) {
        if (PWServerData *data = shown(); data && !m_filling)
            data->Timeout = value;
    });
    const auto check = [this](QCheckBox *box, bool PWServerData::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (PWServerData *data = shown(); data && !m_filling)
                data->*field = on;
        });
    };
    // Each box writes its own flag; for Anonymous this handler is connected before
    // anonymousToggled, so Qt runs it first.
    check(chkAnonymous, &PWServerData::Anonymous);
    check(chkPassiveMode, &PWServerData::PassiveMode);
    check(chkSavePassword, &PWServerData::SavePassword);
    check(noop, &PWServerData::UseNoop);
    connect(chkAnonymous, &QCheckBox::toggled, this, &TwinServers::anonymousToggled);
    // activated fires only for a choice made by the user, not for setCurrentIndex in ShowProfile,
    // so showing a profile never resets its port.
    connect(protocolDrop, &QComboBox::activated, this, &TwinServers::protocolChosen);
    return page;
}

void TwinServers::setOkCaption(const QString &caption)
{
    btnOk->setText(caption);
}

QString TwinServers::selectedName() const
{
    const QTreeWidgetItem *item = tvServers->currentItem();
    return item ? item->text(0) : QString();
}

PWServerData *TwinServers::shown()
{
    // Null when nothing is current (-1) or the index is past the end of m_servers.
    return m_shown >= 0 && m_shown < int(m_servers.size()) ? &m_servers[size_t(m_shown)] : nullptr;
}

bool TwinServers::nameExists(const QString &name) const
{
    // Checks every profile, the one being renamed included, with a case-sensitive comparison.
    return std::any_of(m_servers.begin(), m_servers.end(),
                       [&](const PWServerData &data) { return data.ItemName == name; });
}

void TwinServers::LoadServers()
{
    // Tree items are added in the same order as m_servers, so tree index and vector index agree;
    // with the signals blocked, setFlags does not reach tvServersEdited.
    m_servers = MySites::LoadServers();
    const QSignalBlocker blocker(tvServers);
    for (const PWServerData &data : m_servers) {
        auto *item = new QTreeWidgetItem(tvServers, {data.ItemName});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void TwinServers::SaveServers()
{
    QString error;
    // The store reports an error only when the main key cannot be opened; SaveServers also updates
    // each written profile's StoredKeyName in m_servers.
    if (!MySites::SaveServers(m_servers, &error))
        ShowMessage(error);
}

void TwinServers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs only on the first show; with no profiles at all, the wizard is opened through a zero
    // timer so the dialog is on screen before it starts.
    if (m_activated)
        return;
    m_activated = true;
    if (m_servers.empty())
        QTimer::singleShot(0, this, &TwinServers::btnAddClick);
}

void TwinServers::enableSettings(bool on)
{
    for (QWidget *control : m_settingsControls)
        control->setEnabled(on);
    // Delete and OK follow the same state as the settings, so neither can act without a shown
    // profile.
    btnDelete->setEnabled(on);
    btnOk->setEnabled(on);
}

bool TwinServers::refuseFaultyLogin()
{
    const PWServerData *data = shown();
    bool inUserName = false;
    // With no profile shown the fault is empty and nothing is refused.
    const QString fault = data ? ServerProfiles::LoginFault(data->Username, data->Password, &inUserName) : QString();
    if (fault.isEmpty())
        return false;
    AskQuestion(fault, QStringLiteral("Warning"), PromptButton::Ok, PromptIcon::Warning);
    (inUserName ? txtUsername : txtPassword)->setFocus();
    return true;
}

void TwinServers::tvServersChange()
{
    QTreeWidgetItem *item = tvServers->currentItem();
    // The index is the item's position in the tree, which matches its position in m_servers.
    m_shown = item ? tvServers->indexOfTopLevelItem(item) : -1;
    ShowProfile();
}

void TwinServers::ShowProfile()
{
    const PWServerData *data = shown();
    enableSettings(data != nullptr);
    if (!data)
        return;
    // Filling the boxes emits their change signals; the flag keeps those handlers from writing
    // back and keeps anonymousToggled from replacing the loaded login.
    m_filling = true;
    txtHostName->setText(data->HostName);
    txtUsername->setText(data->Username);
    txtPassword->setText(data->Password);
    txtPort->setText(QString::number(data->Port));
    txtTimeout->setValue(data->Timeout);
    txtHostDirName->setText(data->HostDirName);
    txtLocalDirName->setText(data->LocalDirName);
    txtComment->setText(data->Comment);
    chkAnonymous->setChecked(data->Anonymous);
    chkPassiveMode->setChecked(data->PassiveMode);
    chkSavePassword->setChecked(data->SavePassword);
    noop->setChecked(data->UseNoop);
    // A set Secure flag shows position 1, whatever Protocol holds.
    protocolDrop->setCurrentIndex(data->Secure ? 1 : data->Protocol);
    m_filling = false;
}

void TwinServers::anonymousToggled(bool on)
{
    // Only checking the box by hand fills in the anonymous login; unchecking it leaves the login
    // as it is.
    if (m_filling || !on || !shown())
        return;
    txtUsername->setText(QStringLiteral("anonymous"));
    txtPassword->setText(QStringLiteral("anonymous@example.com"));
}

void TwinServers::protocolChosen(int index)
{
    PWServerData *data = shown();
    if (!data || m_filling)
        return;
    // Picking a type replaces any older Secure flag with the chosen position and sets the usual
    // port: for example, position 1 gives Protocol 1 and port 22, and position 2 gives Protocol 2
    // and port 21.
    data->Protocol = index;
    data->Secure = false;
    txtPort->setText(index == 1 ? QStringLiteral("22") : QStringLiteral("21"));
}

void TwinServers::tvServersEdited(QTreeWidgetItem *item)
{
    if (!m_filling)
        rename(tvServers->indexOfTopLevelItem(item), item->text(0));
}

void TwinServers::rename(int index, const QString &newName)
{
    if (index < 0 || index >= int(m_servers.size()))
        return;
    PWServerData &data = m_servers[size_t(index)];
    QTreeWidgetItem *item = tvServers->topLevelItem(index);
    // A refused name puts the old caption back with signals blocked, so the restore does not call
    // rename again. The message is then shown, and Timer1 reopens the editor 100 ms later.
    // Renaming to the profile's current name is refused as well, because nameExists finds the
    // profile itself.
    if (nameExists(newName) || newName.isEmpty() || newName.contains(QLatin1Char('\\'))) {
        const QSignalBlocker blocker(tvServers);
        item->setText(0, data.ItemName);
        ShowMessage(NameTaken);
        Timer1->start();
        return;
    }
    {
        // Blocked so that setting the caption does not come back through tvServersEdited.
        const QSignalBlocker blocker(tvServers);
        item->setText(0, newName);
    }
    // The old key is removed at once and StoredKeyName is cleared. SaveServers then writes the
    // profile as new under its new name instead of renaming a key.
    if (!data.StoredKeyName.isEmpty())
        MySites::DeleteServer(data.StoredKeyName);
    data.StoredKeyName.clear();
    data.ItemName = newName;
    // Saves every profile, not only the renamed one.
    SaveServers();
}

void TwinServers::renameShown(const QString &newName)
{
    rename(m_shown, newName);
}

void TwinServers::reject()
{
    // Saved before the dialog closes.
    SaveServers();
    QDialog::reject();
}

void TwinServers::btnDeleteClick()
{
    PWServerData *data = shown();
    if (!data)
        return;
    // No is the default button, so Return alone does not delete.
    if (ShowPrompt({.text = QStringLiteral("Are you sure you want to delete the site profile ") + data->ItemName + u'?',
                    .caption = QStringLiteral("Confirm Deletion"),
                    .icon = PromptIcon::Question,
                    .buttons = PromptButton::Yes | PromptButton::No,
                    .defaultButton = PromptButton::No,
                    .parent = this})
        != PromptButton::Yes)
        return;
    // A profile that was never saved has no stored key, and only the list entry goes.
    if (!data->StoredKeyName.isEmpty())
        MySites::DeleteServer(data->StoredKeyName);
    // The same position is removed from the vector and the tree. tvServersChange then reads
    // m_shown again from whichever item is current afterwards, or -1.
    const int index = m_shown;
    m_servers.erase(m_servers.begin() + index);
    delete tvServers->takeTopLevelItem(index);
    tvServersChange();
}

void TwinServers::btnAddClick()
{
    // Created once and reused; its name check runs against the profile list as it is at that
    // moment.
    if (!m_wizard)
        m_wizard = new TwinServerWizard([this](const QString &name) { return nameExists(name); }, this);
    // My Sites steps aside while the wizard runs. QWidget's own hiding leaves the dialog's modal
    // run going, which QDialog's hiding would end.
    QWidget::setVisible(false);
    const bool added = m_wizard->exec() == QDialog::Accepted;
    QWidget::setVisible(true);
    if (added)
        Timer2->start();
}

void TwinServers::AddWizardProfile()
{
    if (!m_wizard)
        return;
    const WizardProfile profile = m_wizard->profile();
    // Besides the wizard's values, a new profile gets fixed values: port 21, a 120-second timeout
    // and passive mode on.
    PWServerData data;
    data.ItemName = profile.nickname;
    data.HostName = profile.host;
    data.Username = profile.user;
    data.Password = profile.password;
    data.HostDirName = profile.hostFolder;
    data.Anonymous = profile.anonymous;
    data.SavePassword = profile.savePassword;
    data.Port = 21;
    data.Timeout = 120;
    data.PassiveMode = true;
    m_servers.push_back(data);
    QTreeWidgetItem *item;
    {
        // Blocked so that setFlags does not reach rename. setCurrentItem comes after the block so
        // that currentItemChanged fires and the new profile is shown.
        const QSignalBlocker blocker(tvServers);
        item = new QTreeWidgetItem(tvServers, {data.ItemName});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    tvServers->setCurrentItem(item);
}

void TwinServers::keyPressEvent(QKeyEvent *event)
{
    // F2 and Delete are handled here only when the list has the focus and a profile is shown;
    // every other key goes to QDialog, where Esc leads to reject and saving.
    if (tvServers->hasFocus() && shown() && !m_filling) {
        if (event->key() == Qt::Key_F2) {
            tvServers->editItem(tvServers->currentItem());
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            btnDeleteClick();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool ShowMySites(const QString &okCaption, QString &name)
{
    // A dialog on the stack, parented to the application's owner window.
    TwinServers dialog(ApplicationOwner());
    dialog.setOkCaption(okCaption);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.selectedName();
    // OK with no current item gives false and an empty name.
    return !name.isEmpty();
}
