/*
 * Implements the Insert List dialog. The type buttons trigger typeChanged, which takes the
 * captions from ListMarkup::StyleChoices to show, hide and relabel the five style buttons. It also
 * enables the header only for styled types. options() collects the type, style index, header and
 * box lines. acceptInput passes them to BuildList, and ExecuteListForm returns the result with
 * empty close markup. Text moves between bytes and the box through ByteKeepingText, both for the
 * selection and for imported files.
 */
#include "markup/list/ListForm.h"

#include "common/ByteKeepingText.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmList::TfrmList(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert List"));
    setHelpTopic(QStringLiteral("list.html"));

    auto *typeGroup = new QGroupBox(QStringLiteral("List Type"), this);
    optTypeBullet = new QRadioButton(QStringLiteral("Bulleted"), typeGroup);
    optTypeNum = new QRadioButton(QStringLiteral("Numbered"), typeGroup);
    optTypeDef = new QRadioButton(QStringLiteral("Definition"), typeGroup);
    optTypeNone = new QRadioButton(QStringLiteral("None, Just add list items"), typeGroup);
    auto *typeLayout = new QVBoxLayout(typeGroup);
    // Each change fires toggled on both the old and the new button; reacting only to the one
    // turned on runs typeChanged once per change.
    for (QRadioButton *button : {optTypeBullet, optTypeNum, optTypeDef, optTypeNone}) {
        typeLayout->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                typeChanged();
        });
    }

    grpStyle = new QGroupBox(QStringLiteral("Bullet Style"), this);
    auto *styleLayout = new QVBoxLayout(grpStyle);
    // Pointers to the fields let one loop create all five buttons and store each in its member.
    QRadioButton **styles[] = {&optStyle1, &optStyle2, &optStyle3, &optStyle4, &optStyle5};
    // The buttons start without captions; typeChanged gives them theirs.
    for (QRadioButton **style : styles) {
        *style = new QRadioButton(grpStyle);
        styleLayout->addWidget(*style);
    }

    lblHeader = new QLabel(QStringLiteral("List Header Text"), this);
    txtHeader = new QLineEdit(this);
    lblHeader->setBuddy(txtHeader);
    auto *itemsLabel = new QLabel(QStringLiteral("Enter each list item on a separate line:"), this);
    memList = new QPlainTextEdit(this);
    memList->setLineWrapMode(QPlainTextEdit::NoWrap);
    itemsLabel->setBuddy(memList);
    btnImport = new QPushButton(QStringLiteral("Import List..."), this);
    btnImport->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(typeGroup);
    left->addWidget(grpStyle);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(lblHeader);
    right->addWidget(txtHeader);
    right->addWidget(itemsLabel);
    right->addWidget(memList, 1);
    right->addWidget(btnImport, 0, Qt::AlignLeft);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(createButtonRow());
    // Enter in the item box starts a new line; only a click on OK builds the list.
    okButton()->setDefault(false);
    okButton()->setAutoDefault(false);
    cancelButton()->setDefault(true);
    resize(520, 380);

    connect(btnImport, &QPushButton::clicked, this, [this] {
        const QString file = BrowseForFile(this, QStringLiteral("Select a File to Import"), QString(),
                                           QStringLiteral("Text Files (*.txt);;All Files (*)"));
        if (!file.isEmpty())
            importList(file);
    });
    // Checked only after every control exists. The resulting toggled signal runs typeChanged,
    // which needs the style group and header controls and sets the first captions.
    optTypeBullet->setChecked(true);
}

ListMarkup::ListType TfrmList::type() const
{
    if (optTypeNum->isChecked())
        return ListMarkup::ListType::Numbered;
    if (optTypeDef->isChecked())
        return ListMarkup::ListType::Definition;
    if (optTypeNone->isChecked())
        return ListMarkup::ListType::None;
    // Bulleted is also the answer when no type button is checked.
    return ListMarkup::ListType::Bulleted;
}

QRadioButton *TfrmList::styleButton(int index) const
{
    QRadioButton *const buttons[] = {optStyle1, optStyle2, optStyle3, optStyle4, optStyle5};
    // Any index outside 0 to 4 gives null; the callers here only loop over 0 to 4.
    return index >= 0 && index < 5 ? buttons[index] : nullptr;
}

void TfrmList::typeChanged()
{
    const QList<ListMarkup::ListStyle> &styles = ListMarkup::StyleChoices(type());
    const bool styled = !styles.isEmpty();
    if (styled) {
        // Bulleted has four styles, so the fifth button is hidden; Numbered has five, so all are
        // shown.
        for (int i = 0; i < 5; ++i) {
            styleButton(i)->setVisible(i < styles.size());
            if (i < styles.size())
                styleButton(i)->setText(styles[i].caption);
        }
        // Each type change resets the choice to the first style.
        optStyle1->setChecked(true);
    }
    // For Definition and None the style list is empty: the group is hidden and the header
    // disabled. The stale style index still reaches options(), but BuildList ignores it for those
    // types.
    grpStyle->setVisible(styled);
    lblHeader->setEnabled(styled);
    txtHeader->setEnabled(styled);
}

ListMarkup::ListOptions TfrmList::options() const
{
    ListMarkup::ListOptions options;
    options.type = type();
    // Radio buttons in one group are exclusive, so at most one matches; if none does, the style
    // keeps its default of 0.
    for (int i = 0; i < 5; ++i)
        if (styleButton(i)->isChecked())
            options.style = i;
    // The header is read even while disabled; BuildList uses it only for bulleted and numbered
    // lists.
    options.header = txtHeader->text();
    // BoxLines drops the empty line after a final line break, so a trailing Enter adds no empty
    // item.
    options.lines = ListMarkup::BoxLines(memList->toPlainText());
    return options;
}

void TfrmList::importList(const QString &fileName)
{
    QFile file(fileName);
    // A directory, a missing file or a file that cannot be opened leaves the box unchanged.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    // The whole file replaces the box's contents rather than being appended.
    memList->setPlainText(ByteKeepingText::Decode(file.readAll()));
}

bool TfrmList::acceptInput()
{
    m_markup = ListMarkup::BuildList(options());
    // Always accepts; an empty box still gives a list, such as <ul> and </ul> on two lines.
    return true;
}

bool ExecuteListForm(const QByteArray &selection, QByteArray &markup, QByteArray &closeMarkup)
{
    return ExecuteDialog<TfrmList>(
        [&](TfrmList &d) {
            // An empty selection leaves the box empty.
            if (!selection.isEmpty())
                // The selection's bytes come back as they were, also those of a page that is not UTF-8.
                d.memList->setPlainText(ByteKeepingText::Decode(selection));
        },
        [&](TfrmList &d) {
            markup = d.markup();
            // The whole list is in markup, so there is nothing to close.
            closeMarkup.clear();
        });
}
