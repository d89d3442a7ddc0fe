/*
 * Server Configuration dialog: a stacked widget switches between a list of the stored server
 * profiles and a panel that edits one. Add and Edit fill the edit panel, record the mode in
 * m_state (and, when editing, the list item in m_editedItem), and swap the Close button for the OK
 * and Cancel pair. OK checks the login, refuses a nickname already in the list, saves through
 * ServerProfiles and only then updates the list; Cancel restores the list. The list is read from
 * the store once, in the constructor, and afterwards kept in step by the add, rename and delete
 * handlers.
 */
#include "publishing/profiles/ServerConfigForm.h"

#include "platform/FlatButton.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "publishing/profiles/ProfilePasswords.h"
#include "publishing/profiles/ServerProfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// The base title. The edit panel appends " - Add" or " - Edit", and btnCancelAddClick cuts the
// title back at its first '-'.
const QString DialogCaption = QStringLiteral("Server Configuration");

// Drops the characters a nickname cannot hold, whether typed or pasted.
class NicknameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    // Filters instead of refusing: it always answers Acceptable. The cursor moves left by the
    // number of characters before it that IsNicknameCharAllowed rejects, so if one of the first
    // three is rejected, a cursor at 3 ends at 2.
    State validate(QString &input, int &pos) const override
    {
        int removedBeforeCursor = 0;
        for (int i = 0; i < pos && i < input.size(); ++i) {
            if (!ServerProfiles::IsNicknameCharAllowed(input[i]))
                ++removedBeforeCursor;
        }
        input = ServerProfiles::WithoutForbiddenNicknameChars(input);
        pos -= removedBeforeCursor;
        return Acceptable;
    }
};

// Every list item, whether loaded at start or added later, gets this same style icon.
QIcon profileIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon);
}

QToolButton *flatButton(const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// A label above its box, with the label's mnemonic leading to the box.
void addLabelled(QVBoxLayout *layout, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
}

} // namespace

TfrmSeverConfig::TfrmSeverConfig(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(DialogCaption);
    setHelpTopic(QStringLiteral("uploading.html"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    TkxFlatBtn *help = CreateHelpButton(this);
    connect(help, &QAbstractButton::clicked, this, &DialogBase::showHelp);
    top->addWidget(help);
    layout->addLayout(top);

    m_panels = new QStackedWidget(this);
    m_panels->addWidget(createSelectionPanel());
    m_panels->addWidget(createEditPanel());
    layout->addWidget(m_panels, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnApply = new QPushButton(Globals().OKButtonCaption, this);
    btnApply->setToolTip(QStringLiteral("Server Profile"));
    btnCancelAdd = new QPushButton(Globals().CancelButtonCaption, this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    // No button is auto-default, so none becomes the default button that Enter would press.
    for (QPushButton *button : {btnApply, btnCancelAdd, btnClose}) {
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    // OK stays disabled until the nickname box holds text; the textChanged handler in
    // createEditPanel enables it.
    btnApply->setEnabled(false);
    btnApply->hide();
    btnCancelAdd->hide();
    m_panels->setCurrentWidget(pnlProfileSelect);

    connect(btnApply, &QPushButton::clicked, this, &TfrmSeverConfig::btnApplyClick);
    connect(btnCancelAdd, &QPushButton::clicked, this, &TfrmSeverConfig::btnCancelAddClick);
    // Close accepts the dialog. Edits are already in the store by then, since each OK saves at
    // once.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // Filled once; the handlers below add, rename and delete items themselves instead of reloading
    // from the store.
    for (const QString &name : ServerProfiles::ListProfileNames())
        new QListWidgetItem(profileIcon(), name, lvProfiles);
}

QWidget *TfrmSeverConfig::createSelectionPanel()
{
    pnlProfileSelect = new QWidget(this);
    auto *layout = new QVBoxLayout(pnlProfileSelect);
    layout->setContentsMargins(0, 0, 0, 0);
    lvProfiles = new QListWidget(pnlProfileSelect);
    lvProfiles->setViewMode(QListView::IconMode);
    lvProfiles->setMovement(QListView::Static);
    lvProfiles->setResizeMode(QListView::Adjust);
    lvProfiles->setWordWrap(true);
    lvProfiles->setSpacing(8);
    // No in-place editing, so renames go through the edit panel and the store changes with them.
    lvProfiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single selection, so Edit and Delete act on the first selected item, which is the only one.
    lvProfiles->setSelectionMode(QAbstractItemView::SingleSelection);
    addLabelled(layout, QStringLiteral("Select a Server Profile"), lvProfiles);

    auto *buttons = new QHBoxLayout;
    btnAdd = flatButton(QStringLiteral("Add"), pnlProfileSelect);
    btnDelete = flatButton(QStringLiteral("Delete"), pnlProfileSelect);
    btnEdit = flatButton(QStringLiteral("Edit"), pnlProfileSelect);
    for (QToolButton *button : {btnAdd, btnDelete, btnEdit})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    btnDelete->setEnabled(false);
    btnEdit->setEnabled(false);

    connect(lvProfiles, &QListWidget::itemSelectionChanged, this, &TfrmSeverConfig::updateProfileButtons);
    // Double-click edits only when an item is selected, as the Edit button does.
    connect(lvProfiles, &QListWidget::itemDoubleClicked, this, [this] {
        if (!lvProfiles->selectedItems().isEmpty())
            btnEditClick();
    });
    connect(btnAdd, &QToolButton::clicked, this, &TfrmSeverConfig::btnAddClick);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmSeverConfig::btnDeleteClick);
    connect(btnEdit, &QToolButton::clicked, this, &TfrmSeverConfig::btnEditClick);
    return pnlProfileSelect;
}

QWidget *TfrmSeverConfig::createEditPanel()
{
    pnlProfiles = new QWidget(this);
    auto *layout = new QVBoxLayout(pnlProfiles);
    layout->setContentsMargins(0, 0, 0, 0);

    txtProfileName = new QLineEdit(pnlProfiles);
    txtProfileName->setValidator(new NicknameValidator(txtProfileName));
    addLabelled(layout, QStringLiteral("&Nickname of the Server Profile"), txtProfileName);
    txtUserName = new QLineEdit(pnlProfiles);
    addLabelled(layout, QStringLiteral("&Username (This is your login name)"), txtUserName);
    txtPassword = new QLineEdit(pnlProfiles);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    addLabelled(layout, QStringLiteral("&Password"), txtPassword);
    // The text is read once, when the dialog is built; it does not follow a keyring that starts or
    // stops later.
    lblPasswordKept = new QLabel(ProfilePasswords::WhereKept(), pnlProfiles);
    lblPasswordKept->setWordWrap(true);
    layout->addWidget(lblPasswordKept);
    txtHostName = new QLineEdit(pnlProfiles);
    addLabelled(layout, QStringLiteral("Web &Server Address (for example ftp.example.com or 192.0.2.10)"), txtHostName);

    auto *portRow = new QHBoxLayout;
    // The port is a plain text box, kept as text, with no range check here.
    txtPort = new QLineEdit(pnlProfiles);
    auto *portLabel = new QLabel(QStringLiteral("P&ort:"), pnlProfiles);
    portLabel->setBuddy(txtPort);
    chkPassive = new QCheckBox(QStringLiteral("Use Passive Mode"), pnlProfiles);
    portRow->addWidget(portLabel);
    portRow->addWidget(txtPort);
    portRow->addSpacing(12);
    portRow->addWidget(chkPassive);
    portRow->addStretch(1);
    layout->addLayout(portRow);

    txtAddDir = new QLineEdit(pnlProfiles);
    auto *dirsLabel = new QLabel(QStringLiteral("Remote &Directories: eg. pub/web/yourname/images"), pnlProfiles);
    dirsLabel->setBuddy(txtAddDir);
    layout->addWidget(dirsLabel);
    auto *addRow = new QHBoxLayout;
    btnAddDir = new QPushButton(QStringLiteral("Add"), pnlProfiles);
    addRow->addWidget(txtAddDir, 1);
    addRow->addWidget(btnAddDir);
    layout->addLayout(addRow);
    auto *listRow = new QHBoxLayout;
    lstDirs = new QListWidget(pnlProfiles);
    btnDeleteDir = new QPushButton(QStringLiteral("Delete"), pnlProfiles);
    listRow->addWidget(lstDirs, 1);
    listRow->addWidget(btnDeleteDir, 0, Qt::AlignTop);
    layout->addLayout(listRow, 1);
    for (QPushButton *button : {btnAddDir, btnDeleteDir}) {
        button->setAutoDefault(false);
        // Both start disabled. The handlers below enable them from the box text and the list
        // selection.
        button->setEnabled(false);
    }

    // This also fires on the setText in LoadProfileIntoForm and the clear in btnAddClick, so OK
    // follows every change of the nickname.
    connect(txtProfileName, &QLineEdit::textChanged, this,
            [this](const QString &text) { btnApply->setEnabled(!text.isEmpty()); });
    connect(txtAddDir, &QLineEdit::textChanged, this,
            [this](const QString &text) { btnAddDir->setEnabled(!text.trimmed().isEmpty()); });
    // Adds the box's text as typed. The trim only decides whether the button is enabled, and the
    // box keeps its text after the add.
    connect(btnAddDir, &QPushButton::clicked, this, [this] { lstDirs->addItem(txtAddDir->text()); });
    connect(lstDirs, &QListWidget::itemSelectionChanged, this,
            [this] { btnDeleteDir->setEnabled(!lstDirs->selectedItems().isEmpty()); });
    connect(btnDeleteDir, &QPushButton::clicked, this, [this] {
        qDeleteAll(lstDirs->selectedItems());
        // No other entry becomes selected in its place.
        lstDirs->clearSelection();
        btnDeleteDir->setEnabled(!lstDirs->selectedItems().isEmpty());
    });
    return pnlProfiles;
}

void TfrmSeverConfig::updateProfileButtons()
{
    const bool selected = !lvProfiles->selectedItems().isEmpty();
    btnDelete->setEnabled(selected);
    btnEdit->setEnabled(selected);
}

// Letter case is ignored, as profile names compare. It returns the first match in list order, or
// null when there is none.
QListWidgetItem *TfrmSeverConfig::findProfileItem(const QString &name) const
{
    for (int row = 0; row < lvProfiles->count(); ++row) {
        QListWidgetItem *item = lvProfiles->item(row);
        if (item->text().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void TfrmSeverConfig::LoadProfileIntoForm(const QString &name)
{
    // Reads the store, not the list item, so the form shows what was last saved. The folder entry
    // box is left as it was.
    const ServerProfile profile = ServerProfiles::LoadServerProfile(name);
    txtProfileName->setText(name);
    txtUserName->setText(profile.username);
    txtPassword->setText(profile.password);
    txtHostName->setText(profile.host);
    txtPort->setText(profile.port);
    chkPassive->setChecked(profile.passive);
    lstDirs->clear();
    lstDirs->addItems(profile.folders);
}

// An empty OldName saves under Name alone; a non-empty one is passed to the store as the old name.
// On a store error the message is shown, and false keeps the caller on the edit panel with the
// form intact.
bool TfrmSeverConfig::SaveProfileFromForm(const QString &name, const QString &oldName)
{
    ServerProfile profile;
    profile.name = name;
    profile.username = txtUserName->text();
    profile.password = txtPassword->text();
    profile.host = txtHostName->text();
    profile.port = txtPort->text();
    profile.passive = chkPassive->isChecked();
    for (int row = 0; row < lstDirs->count(); ++row)
        profile.folders << lstDirs->item(row)->text();
    QString error;
    if (ServerProfiles::SaveServerProfile(profile, oldName, &error))
        return true;
    showStoreError(error);
    return false;
}

void TfrmSeverConfig::showStoreError(const QString &error)
{
    AskQuestion(error, QStringLiteral("Error"), PromptButton::Ok, PromptIcon::Error);
}

// Shared by Add and Edit: it records the mode that btnApplyClick and keyPressEvent read, and shows
// OK and Cancel in place of Close.
void TfrmSeverConfig::showEditPanel(State state, const QString &captionSuffix)
{
    m_state = state;
    setWindowTitle(DialogCaption + captionSuffix);
    m_panels->setCurrentWidget(pnlProfiles);
    btnApply->show();
    btnCancelAdd->show();
    btnClose->hide();
    txtProfileName->setFocus();
}

void TfrmSeverConfig::btnAddClick()
{
    // The folder list and the passive box keep what they showed last.
    for (QLineEdit *box : {txtProfileName, txtUserName, txtPassword, txtHostName, txtPort, txtAddDir})
        box->clear();
    // A new profile starts with port "21" filled in.
    txtPort->setText(QStringLiteral("21"));
    // No item is edited while adding; btnApplyClick makes a new one.
    m_editedItem = nullptr;
    showEditPanel(State::Adding, QStringLiteral(" - Add"));
}

void TfrmSeverConfig::btnEditClick()
{
    const QList<QListWidgetItem *> selected = lvProfiles->selectedItems();
    if (selected.isEmpty())
        return;
    // The item is kept until OK or Cancel, so OK updates this item and not whatever is current
    // then.
    m_editedItem = selected.constFirst();
    LoadProfileIntoForm(m_editedItem->text());
    showEditPanel(State::Editing, QStringLiteral(" - Edit"));
}

void TfrmSeverConfig::btnDeleteClick()
{
    QApplication::beep();
    if (AskQuestion(QStringLiteral("Do you want to delete the selected server profile?"), QStringLiteral("Confirm"),
                    PromptButton::Yes | PromptButton::No)
        != PromptButton::Yes)
        return;
    // The selection is read again after the question, and nothing happens if it is gone.
    const QList<QListWidgetItem *> selected = lvProfiles->selectedItems();
    if (selected.isEmpty())
        return;
    QString error;
    // The store is changed first, and the list item is deleted only when that succeeded, so a
    // failure leaves the list and the store matching.
    if (!ServerProfiles::DeleteServerProfile(selected.constFirst()->text(), &error)) {
        showStoreError(error);
        return;
    }
    delete selected.constFirst();
    // Reflows the icon grid after the removal; the button update then follows whatever selection
    // remains.
    lvProfiles->doItemsLayout();
    updateProfileButtons();
}

void TfrmSeverConfig::refuseDuplicate()
{
    QApplication::beep();
    AskQuestion(QStringLiteral("There is already a server profile with this name."), QStringLiteral("Information"),
                PromptButton::Ok, PromptIcon::Information);
    txtProfileName->setFocus();
}

void TfrmSeverConfig::btnApplyClick()
{
    bool inUserName = false;
    // The login check comes before any name check, and InUserName tells which box should get the
    // focus.
    const QString loginFault = ServerProfiles::LoginFault(txtUserName->text(), txtPassword->text(), &inUserName);
    if (!loginFault.isEmpty()) {
        QApplication::beep();
        AskQuestion(loginFault, QStringLiteral("Warning"), PromptButton::Ok, PromptIcon::Warning);
        (inUserName ? txtUserName : txtPassword)->setFocus();
        return;
    }
    const QString name = txtProfileName->text();
    QListWidgetItem *item = nullptr;
    if (m_state == State::Adding) {
        // Duplicates are judged against the list, which mirrors the store, without regard to
        // letter case.
        if (findProfileItem(name)) {
            refuseDuplicate();
            return;
        }
        if (!SaveProfileFromForm(name, {}))
            return;
        // The new item goes at the end of the list, and only after the store accepted the profile.
        item = new QListWidgetItem(profileIcon(), name, lvProfiles);
    } else if (m_state == State::Editing && m_editedItem) {
        const QString caption = m_editedItem->text();
        const bool renamed = name != caption;
        // A change of letter case alone finds the profile itself and is refused as well.
        if (renamed && findProfileItem(name)) {
            refuseDuplicate();
            return;
        }
        // An unchanged name passes an empty old name, the same as a new profile.
        if (!SaveProfileFromForm(name, renamed ? caption : QString()))
            return;
        item = m_editedItem;
    } else {
        return;
    }
    // Applies a rename to the edited item; for a new item it repeats the name.
    item->setText(name);
    lvProfiles->setCurrentItem(item);
    item->setSelected(true);
    // Returns to the list the same way Cancel does, with the saved item current and selected.
    btnCancelAddClick();
}

void TfrmSeverConfig::btnCancelAddClick()
{
    // This also runs after a successful OK, so it only changes what is shown, never the store.
    const QString caption = windowTitle();
    const qsizetype dash = caption.indexOf(u'-');
    // Cuts at the first '-', so "Server Configuration - Edit" loses its " - Edit" part; the base
    // title holds no '-'.
    if (dash >= 0)
        setWindowTitle(caption.left(dash));
    m_state = State::Browsing;
    m_editedItem = nullptr;
    m_panels->setCurrentWidget(pnlProfileSelect);
    btnClose->show();
    btnApply->hide();
    btnCancelAdd->hide();
    lvProfiles->setFocus();
    if (QListWidgetItem *current = lvProfiles->currentItem(); current && current->isSelected())
        lvProfiles->setCurrentItem(current);
}

void TfrmSeverConfig::keyPressEvent(QKeyEvent *event)
{
    // Esc presses "No Way!" while it is shown and does nothing while the list is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_state != State::Browsing)
            btnCancelAdd->click();
        return;
    }
    // Esc with any modifier falls through to DialogBase.
    DialogBase::keyPressEvent(event);
}

void ShowServerConfiguration()
{
    // Modal and parented to the application owner. Its result is not read, since every OK has
    // already saved.
    TfrmSeverConfig dialog(ApplicationOwner());
    dialog.exec();
}
