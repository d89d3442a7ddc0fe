/*
 * Implements the Insert Link dialog. The constructor builds the widgets. The first showEvent fills
 * the target and remembered-URL lists while keeping any URL already in the box. eventFilter clears
 * the title hint on focus and turns Enter in the URL box into OK. acceptInput saves the URL to the
 * link list and stores the tags from LinkMarkup::BuildLinkTags for openTag and closeTag.
 * ExecuteLinkForm loads the trimmed selection into the editor first. On OK it reads back the tags
 * and the text with trailing CR LF removed.
 */
#include "markup/link/LinkForm.h"

#include "common/GeneralUtils.h"
#include "documents/EditorSettings.h"
#include "markup/SmallHtmlEditor.h"
#include "markup/link/LinkMarkup.h"
#include "markup/link/StatusMessageEdit.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

TfrmLink::TfrmLink(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Link"));
    setHelpTopic(QStringLiteral("link.html"));

    synEdit = new SmallHtmlEditor(this);
    synEdit->setMinimumHeight(70);
    cboURL = new QComboBox(this);
    cboURL->setEditable(true);
    // With NoInsert, Enter does not add the typed URL as a new item; remembered URLs come only
    // from the settings list.
    cboURL->setInsertPolicy(QComboBox::NoInsert);
    // Key presses reach the combo's inner line edit, not the combo itself, so the filter is
    // installed there.
    cboURL->lineEdit()->installEventFilter(this);
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    // Not auto-default, so Enter while Browse has focus does not open the file picker.
    btnBrowse->setAutoDefault(false);
    cboTarget = new QComboBox(this);
    cboTarget->setEditable(true);
    cboTarget->setInsertPolicy(QComboBox::NoInsert);
    cboTarget->setEditText(LinkMarkup::PageDefaultTarget);
    // The field starts out holding the hint itself; BuildLinkTags drops a title equal to the hint,
    // so an untouched field adds no title attribute.
    txtTitle = new QLineEdit(LinkMarkup::TitleHint, this);
    txtTitle->setToolTip(LinkMarkup::TitleHint);
    txtTitle->installEventFilter(this);
    const StatusMessageControls message = CreateStatusMessageControls(this);
    chkMessage = message.check;
    lblMessage = message.label;
    txtMessage = message.edit;

    auto *urlRow = new QHBoxLayout;
    urlRow->addWidget(cboURL, 1);
    urlRow->addWidget(btnBrowse);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Link &Text:"), synEdit);
    auto *urlLabel = new QLabel(QStringLiteral("&URL:"), this);
    urlLabel->setBuddy(cboURL);
    fields->addRow(urlLabel, urlRow);
    fields->addRow(QStringLiteral("Target &Frame:"), cboTarget);
    fields->addRow(QStringLiteral("T&itle:"), txtTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    message.addTo(layout);
    layout->addLayout(createButtonRow());
    resize(480, layout->sizeHint().height());

    connect(btnBrowse, &QPushButton::clicked, this, &TfrmLink::browse);
}

void TfrmLink::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // showEvent runs every time the dialog is shown; the flag keeps the lists from being filled
    // twice.
    if (m_filled)
        return;
    m_filled = true;
    // Adding the first item to an empty editable combo makes that item current and replaces its
    // text, so the typed URL is saved here and restored below.
    const QString typedUrl = cboURL->currentText();
    cboTarget->addItems(LinkMarkup::TargetChoices());
    cboTarget->setEditText(LinkMarkup::PageDefaultTarget);
    // Without settings, the URL list stays empty and only typed text is used.
    if (Settings) {
        for (const QString &url : Settings->Links->Links())
            if (!url.trimmed().isEmpty())
                cboURL->addItem(url);
    }
    cboURL->setEditText(typedUrl);
    // With no link text yet, focus starts in the text editor; otherwise the text is already given
    // and the URL box comes next.
    if (synEdit->isEmpty())
        synEdit->setFocus();
    else
        cboURL->setFocus();
}

bool TfrmLink::eventFilter(QObject *watched, QEvent *event)
{
    // The field is cleared only while it still holds the hint, so a typed title survives
    // refocusing; the focus event itself still goes on to DialogBase.
    if (watched == txtTitle && event->type() == QEvent::FocusIn && txtTitle->text() == LinkMarkup::TitleHint)
        txtTitle->clear();
    if (watched == cboURL->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return in the URL box takes the same path as the OK button. The event is consumed so
            // the combo does not handle it as well.
            okClicked();
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

bool TfrmLink::acceptInput()
{
    // The URL is handed to the link list as typed, before the tags are built.
    if (Settings)
        Settings->Links->AddLink(cboURL->currentText());
    LinkMarkup::LinkOptions options;
    options.url = cboURL->currentText();
    options.target = cboTarget->currentText();
    options.title = txtTitle->text();
    options.showStatusMessage = chkMessage->isChecked();
    options.statusMessage = txtMessage->text();
    const LinkMarkup::AnchorTags tags = LinkMarkup::BuildLinkTags(options);
    m_openTag = tags.openTag;
    m_closeTag = tags.closeTag;
    // No field is checked, so OK always closes the dialog.
    return true;
}

void TfrmLink::browse()
{
    try {
        // Browsing starts in the folder of the preview copy when one is set and exists on disk,
        // with AddTrailingBackslash applied. Otherwise it starts in the program's working folder.
        const QString startFolder = !previewCopy.isEmpty() && QFileInfo::exists(previewCopy)
                                        ? GeneralUtils::AddTrailingBackslash(QFileInfo(previewCopy).absolutePath())
                                        : Globals().WorkingFolder;
        const QString file = BrowseForFile(this, QString(), startFolder, QStringLiteral("All Files (*)"));
        if (file.isEmpty())
            return;
        // The address is made relative to the start folder, so it resolves from the preview copy's
        // folder. Any double quotes are then removed from it.
        QString url = GeneralUtils::MakeRelativeURL(file, startFolder);
        url.remove(QLatin1Char('"'));
        cboURL->setEditText(url);
    } catch (const std::exception &) {
        ShowMessage(QStringLiteral("File selection dialog failed to load"));
    }
}

bool ExecuteLinkForm(QByteArray &openTag, QByteArray &innerText, QByteArray &closeTag)
{
    // The setup step shows the selection with blanks trimmed from both ends. The second step
    // replaces innerText only after acceptance.
    return ExecuteDialog<TfrmLink>([&](TfrmLink &d) { d.synEdit->setBytes(LinkMarkup::TrimLinkText(innerText)); },
                                   [&](TfrmLink &d) {
                                       openTag = d.openTag();
                                       innerText = LinkMarkup::FinishLinkText(d.synEdit->bytes());
                                       closeTag = d.closeTag();
                                   });
}
