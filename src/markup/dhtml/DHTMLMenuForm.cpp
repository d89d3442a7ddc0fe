/*
 * A dialog whose widgets hold a whole menu design: a tree editor tab, a colours tab and an options
 * tab. menuTree and menuOptions read the design back into plain data, and setDesign writes it into
 * the widgets. Each tree node keeps its link, height and width in item-data roles next to its
 * text. refreshItemFields keeps the side fields in step with the current node, and m_refreshing
 * stops those updates from writing back into the node. Preview and OK fill the template file from
 * the program folder, while Save and Open go through the menu file functions.
 * ExecuteDHTMLMenuDesigner runs the dialog and returns the code kept by acceptInput.
 */
#include "markup/dhtml/DHTMLMenuForm.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "documents/dialogs/PromptChoiceForm.h"
#include "markup/dhtml/DHTMLMenuFile.h"
#include "markup/dhtml/MenuColorsPage.h"
#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

using namespace DHTMLMenu;

namespace {

const QString DesignerCaption = QStringLiteral("Velvor DHTML Menu Designer");
// The same filter serves both the save and the open dialog.
const QString MenuFilter = QStringLiteral("Velvor DHTML Menu (*.mnu)");

// The roles start at Qt::UserRole so they never clash with the display role, which holds the item
// text in column 0.
enum ItemRole { LinkRole = Qt::UserRole, HeightRole, WidthRole };

// The range is set before the value; otherwise a start value such as 150 would be clamped to the
// default maximum of 99 and stay there.
QSpinBox *SpinBox(QWidget *parent, int low, int high, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

// Items are added in choice order, so the current index is the option index MenuOptions stores.
QComboBox *FixedList(QWidget *parent, const QStringList &choices)
{
    auto *list = new QComboBox(parent);
    list->addItems(choices);
    list->setCurrentIndex(0);
    return list;
}

// With autoDefault off, none of these buttons becomes the one that Enter presses.
QPushButton *Button(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

// Pre-order. Called with the invisible root, it reaches every item at every level.
void ForEachTreeItem(QTreeWidgetItem *parent, const std::function<void(QTreeWidgetItem *)> &visit)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        visit(parent->child(i));
        ForEachTreeItem(parent->child(i), visit);
    }
}

// Reads back the roles NodeOf stored. The name stays empty because it is assigned when code is
// built or the design is saved. A missing role reads as 0.
MenuItem ItemOf(const QTreeWidgetItem *node)
{
    MenuItem item;
    item.text = node->text(0);
    item.link = node->data(0, LinkRole).toString();
    item.height = node->data(0, HeightRole).toInt();
    item.width = node->data(0, WidthRole).toInt();
    for (int i = 0; i < node->childCount(); ++i)
        item.children.append(ItemOf(node->child(i)));
    return item;
}

// The caller owns the returned node until it is added to the tree widget or to a parent node.
QTreeWidgetItem *NodeOf(const MenuItem &item)
{
    auto *node = new QTreeWidgetItem(QStringList{item.text});
    node->setData(0, LinkRole, item.link);
    node->setData(0, HeightRole, item.height);
    node->setData(0, WidthRole, item.width);
    for (const MenuItem &child : item.children)
        node->addChild(NodeOf(child));
    return node;
}

} // namespace

// The template path is fixed when the dialog is built: the program folder followed by "dhtml.dat".
TfrmDHTMLMenu::TfrmDHTMLMenu(QWidget *parent)
    : DialogBase(parent), m_dataFile(Globals().ProgramFolder + QStringLiteral("dhtml.dat"))
{
    setWindowTitle(DesignerCaption);
    setHelpTopic(QStringLiteral("dhtmlmenu.html"));

    pcMain = new QTabWidget(this);
    pcMain->addTab(createDesignerTab(), QStringLiteral("Menu Designer"));
    colors = new MenuColorsPage(this);
    pcMain->addTab(colors, QStringLiteral("Menu Colors"));
    pcMain->addTab(createOptionsTab(), QStringLiteral("Options"));
    pcMain->setCurrentIndex(0);

    // The three buttons are inserted at positions 1 to 3, after the row's first entry.
    QHBoxLayout *buttons = createButtonRow();
    btnPreview = Button(QStringLiteral("Preview"), this);
    btnSaveMenu = Button(QStringLiteral("Save Menu..."), this);
    btnOpenMenu = Button(QStringLiteral("Open Menu..."), this);
    buttons->insertWidget(1, btnPreview);
    buttons->insertWidget(2, btnSaveMenu);
    buttons->insertWidget(3, btnOpenMenu);
    connect(btnPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(btnSaveMenu, &QPushButton::clicked, this, &TfrmDHTMLMenu::saveMenu);
    connect(btnOpenMenu, &QPushButton::clicked, this, &TfrmDHTMLMenu::openMenu);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcMain, 1);
    layout->addLayout(buttons);
    // With the tree still empty, this disables the item buttons and fields before the dialog first
    // shows.
    refreshItemFields();
    resize(640, 470);
}

TfrmDHTMLMenu::~TfrmDHTMLMenu() = default;

QWidget *TfrmDHTMLMenu::createDesignerTab()
{
    auto *page = new QWidget(this);
    tvMenu = new QTreeWidget(page);
    tvMenu->setHeaderHidden(true);
    // In-place editing is off: the text changes only through the Text field, which keeps field and
    // node in step.
    tvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMenu->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal's items are ignored because refreshItemFields reads currentItem itself.
    connect(tvMenu, &QTreeWidget::currentItemChanged, this, [this] { refreshItemFields(); });

    btnAddRoot = Button(QStringLiteral("Add Root Item"), page);
    btnAddSub = Button(QStringLiteral("Add Sub Item"), page);
    btnAddSibling = Button(QStringLiteral("Add Sibling"), page);
    btnDelete = Button(QStringLiteral("Delete Item"), page);
    connect(btnAddRoot, &QPushButton::clicked, this, &TfrmDHTMLMenu::addRootItem);
    connect(btnAddSub, &QPushButton::clicked, this, &TfrmDHTMLMenu::addSubItem);
    connect(btnAddSibling, &QPushButton::clicked, this, &TfrmDHTMLMenu::addSibling);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmDHTMLMenu::deleteItem);

    auto *group = new QGroupBox(QStringLiteral("Selected Menu Item "), page);
    txtCaption = new QLineEdit(group);
    txtLink = new QLineEdit(group);
    // The start values 20 and 80 match MenuItem's defaults.
    spinHeight = SpinBox(group, 0, MaxItemSize, 20);
    spinWidth = SpinBox(group, 0, MaxItemSize, 80);
    lblHeight = new QLabel(QStringLiteral("Height:"), group);
    lblWidth = new QLabel(QStringLiteral("Width:"), group);
    btnApplyHeight = Button(QStringLiteral("Apply to All"), group);
    btnApplyWidth = Button(QStringLiteral("Apply to All"), group);
    auto *fields = new QGridLayout(group);
    fields->addWidget(new QLabel(QStringLiteral("Text:"), group), 0, 0);
    fields->addWidget(txtCaption, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Link:"), group), 1, 0);
    fields->addWidget(txtLink, 1, 1, 1, 2);
    fields->addWidget(lblHeight, 2, 0);
    fields->addWidget(spinHeight, 2, 1);
    fields->addWidget(btnApplyHeight, 2, 2);
    fields->addWidget(lblWidth, 3, 0);
    fields->addWidget(spinWidth, 3, 1);
    fields->addWidget(btnApplyWidth, 3, 2);
    fields->setColumnStretch(1, 1);

    // textEdited fires only on user typing, not on setText. So refreshItemFields filling the field
    // never writes back to the node.
    connect(txtCaption, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (QTreeWidgetItem *node = tvMenu->currentItem())
            node->setText(0, text);
    });
    connect(txtLink, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (QTreeWidgetItem *node = tvMenu->currentItem())
            node->setData(0, LinkRole, text);
    });
    // valueChanged also fires on setValue, which is why storeItemSize checks m_refreshing.
    connect(spinHeight, &QSpinBox::valueChanged, this, &TfrmDHTMLMenu::storeItemSize);
    connect(spinWidth, &QSpinBox::valueChanged, this, &TfrmDHTMLMenu::storeItemSize);
    connect(btnApplyHeight, &QPushButton::clicked, this, &TfrmDHTMLMenu::applyHeightToAll);
    connect(btnApplyWidth, &QPushButton::clicked, this, &TfrmDHTMLMenu::applyWidthToAll);

    auto *treeButtons = new QVBoxLayout;
    for (QPushButton *button : {btnAddRoot, btnAddSub, btnAddSibling, btnDelete})
        treeButtons->addWidget(button);
    treeButtons->addSpacing(8);
    treeButtons->addWidget(group);
    treeButtons->addStretch(1);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(tvMenu, 1);
    layout->addLayout(treeButtons, 1);
    return page;
}

QWidget *TfrmDHTMLMenu::createOptionsTab()
{
    auto *page = new QWidget(this);
    // The start values here and below match MenuOptions' defaults.
    spinBorderWidth = SpinBox(page, 0, MaxBorderWidth, 1);
    chkBorderBetween = new QCheckBox(QStringLiteral("Border Between Menu Items"), page);
    chkBorderBetween->setChecked(true);
    cboMenuTextAlign = FixedList(page, TextAlignChoices());
    cboAlignHorizontal = FixedList(page, TextAlignChoices());
    cboAlignVertical = FixedList(page, VerticalAlignChoices());
    spinMenuTop = SpinBox(page, -MaxPosition, MaxPosition, 1);
    spinMenuLeft = SpinBox(page, -MaxPosition, MaxPosition, 1);
    spinLeftPadding = SpinBox(page, -MaxPosition, MaxPosition, 3);
    spinTopPadding = SpinBox(page, -MaxPosition, MaxPosition, 2);

    auto *general = new QFormLayout;
    general->addRow(QStringLiteral("Border Width:"), spinBorderWidth);
    general->addRow(chkBorderBetween);
    general->addRow(QStringLiteral("Menu Text Alignment:"), cboMenuTextAlign);
    general->addRow(QStringLiteral("Horizontal Alignment:"), cboAlignHorizontal);
    general->addRow(QStringLiteral("Vertical Alignment:"), cboAlignVertical);
    general->addRow(QStringLiteral("Menu Top:"), spinMenuTop);
    general->addRow(QStringLiteral("Menu Left:"), spinMenuLeft);
    general->addRow(QStringLiteral("Left Padding:"), spinLeftPadding);
    general->addRow(QStringLiteral("Top Padding:"), spinTopPadding);

    auto *unfold = new QGroupBox(QStringLiteral("Sub Menus Unfold On "), page);
    rbOnMouseOver = new QRadioButton(QStringLiteral("OnMouseOver"), unfold);
    rbOnClick = new QRadioButton(QStringLiteral("OnClick"), unfold);
    // Radio buttons that share a parent are mutually exclusive, so each group box holds one
    // choice.
    rbOnMouseOver->setChecked(true);
    auto *unfoldLayout = new QHBoxLayout(unfold);
    unfoldLayout->addWidget(rbOnMouseOver);
    unfoldLayout->addWidget(rbOnClick);

    auto *font = new QGroupBox(QStringLiteral("Menu Item Font"), page);
    txtFontName = new QLineEdit(QStringLiteral("Tahoma, Verdana, Arial"), font);
    btnFont = Button(QStringLiteral("..."), font);
    btnFont->setFixedWidth(28);
    chkBold = new QCheckBox(QStringLiteral("Bold"), font);
    chkItalic = new QCheckBox(QStringLiteral("Italic"), font);
    spinFontSize = SpinBox(font, 0, MaxFontSize, 10);
    connect(btnFont, &QPushButton::clicked, this, &TfrmDHTMLMenu::chooseFont);
    auto *fontLayout = new QGridLayout(font);
    fontLayout->addWidget(new QLabel(QStringLiteral("Font Name:"), font), 0, 0);
    fontLayout->addWidget(txtFontName, 0, 1, 1, 2);
    fontLayout->addWidget(btnFont, 0, 3);
    fontLayout->addWidget(chkBold, 1, 1);
    fontLayout->addWidget(chkItalic, 1, 2);
    fontLayout->addWidget(new QLabel(QStringLiteral("Font Size:"), font), 2, 0);
    fontLayout->addWidget(spinFontSize, 2, 1);

    auto *type = new QGroupBox(QStringLiteral("Menu Type:"), page);
    rbVertical = new QRadioButton(QStringLiteral("Vertical"), type);
    rbHorizontal = new QRadioButton(QStringLiteral("Horizontal"), type);
    rbHorizontal->setChecked(true);
    auto *typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(rbVertical);
    typeLayout->addWidget(rbHorizontal);
    chkKeepHighlighted = new QCheckBox(QStringLiteral("Keep Selected Path Highlighted"), page);
    chkKeepHighlighted->setChecked(true);

    auto *arrows = new QGroupBox(QStringLiteral("Menu Arrows "), page);
    rbNoArrows = new QRadioButton(QStringLiteral("No Arrows"), arrows);
    rbLightArrows = new QRadioButton(QStringLiteral("Light Arrows"), arrows);
    rbDarkArrows = new QRadioButton(QStringLiteral("Dark Arrows"), arrows);
    rbDarkArrows->setChecked(true);
    auto *arrowsLayout = new QHBoxLayout(arrows);
    for (QRadioButton *choice : {rbNoArrows, rbLightArrows, rbDarkArrows})
        arrowsLayout->addWidget(choice);

    auto *right = new QVBoxLayout;
    right->addWidget(unfold);
    right->addWidget(font);
    right->addWidget(type);
    right->addWidget(chkKeepHighlighted);
    right->addWidget(arrows);
    right->addStretch(1);
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addLayout(general);
    leftColumn->addStretch(1);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(leftColumn);
    layout->addSpacing(12);
    layout->addLayout(right, 1);
    return page;
}

// --- the tree --------------------------------------------------------------------------------

void TfrmDHTMLMenu::addItem(QTreeWidgetItem *parent)
{
    // The counter only grows, so new names stay distinct after deletions: add three items, delete
    // one, and the next is "Untitled4".
    MenuItem item;
    item.text = QStringLiteral("Untitled") + QString::number(++m_itemCounter);
    QTreeWidgetItem *node = NodeOf(item);
    // A null parent makes the new item a root.
    if (parent)
        parent->addChild(node);
    else
        tvMenu->addTopLevelItem(node);
    tvMenu->setCurrentItem(node);
    tvMenu->scrollToItem(node);
    refreshItemFields();
    // Focus and full selection let typing replace the "UntitledN" text at once.
    txtCaption->setFocus();
    txtCaption->selectAll();
}

void TfrmDHTMLMenu::addRootItem()
{
    addItem(nullptr);
}

void TfrmDHTMLMenu::addSubItem()
{
    // With no current item nothing is added.
    if (QTreeWidgetItem *node = tvMenu->currentItem())
        addItem(node);
}

void TfrmDHTMLMenu::addSibling()
{
    // A root's parent is null, so the sibling of a root is a new root.
    if (QTreeWidgetItem *node = tvMenu->currentItem())
        addItem(node->parent());
}

void TfrmDHTMLMenu::deleteItem()
{
    // Deleting a node removes its whole subtree; with nothing selected the pointer is null and
    // nothing happens.
    delete tvMenu->currentItem();
    refreshItemFields();
}

// The item fields show the selected item. The first item of every level offers both sizes; a
// later sub item only its height, a later root item only its width (the script takes the other
// from the level's first item). The hidden size shows 0 while the item keeps its value.
void TfrmDHTMLMenu::refreshItemFields()
{
    QTreeWidgetItem *node = tvMenu->currentItem();
    const bool selected = node != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{btnAddSub, btnAddSibling, btnDelete, txtCaption, txtLink})
        w->setEnabled(selected);
    // While the fields are filled, storeItemSize ignores valueChanged. Otherwise the 0 shown for a
    // hidden size would be written into the node.
    m_refreshing = true;
    txtCaption->setText(selected ? node->text(0) : QString());
    txtLink->setText(selected ? node->data(0, LinkRole).toString() : QString());
    const QTreeWidgetItem *parent = selected ? node->parent() : nullptr;
    // The second root has no parent and index 1, so only width is on. The second child of an item
    // has a parent, so only height is on. A first item at any level gets both.
    const bool first = selected && (parent ? parent->indexOfChild(node) : tvMenu->indexOfTopLevelItem(node)) == 0;
    const bool heightOn = selected && (first || parent);
    const bool widthOn = selected && (first || !parent);
    for (QWidget *w : std::initializer_list<QWidget *>{spinHeight, lblHeight, btnApplyHeight})
        w->setEnabled(heightOn);
    for (QWidget *w : std::initializer_list<QWidget *>{spinWidth, lblWidth, btnApplyWidth})
        w->setEnabled(widthOn);
    // A disabled size shows 0, but the node keeps its stored value.
    spinHeight->setValue(heightOn ? node->data(0, HeightRole).toInt() : 0);
    spinWidth->setValue(widthOn ? node->data(0, WidthRole).toInt() : 0);
    m_refreshing = false;
}

void TfrmDHTMLMenu::storeItemSize()
{
    QTreeWidgetItem *node = tvMenu->currentItem();
    if (m_refreshing || !node)
        return;
    // Only enabled boxes are stored, so the 0 in a disabled box never overwrites a kept size.
    if (spinHeight->isEnabled())
        node->setData(0, HeightRole, spinHeight->value());
    if (spinWidth->isEnabled())
        node->setData(0, WidthRole, spinWidth->value());
}

// Copies the current item's height to every item at every level, including items whose height box
// is disabled.
void TfrmDHTMLMenu::applyHeightToAll()
{
    if (QTreeWidgetItem *node = tvMenu->currentItem()) {
        const QVariant height = node->data(0, HeightRole);
        ForEachTreeItem(tvMenu->invisibleRootItem(),
                        [&](QTreeWidgetItem *item) { item->setData(0, HeightRole, height); });
    }
}

// Same as applyHeightToAll, for widths.
void TfrmDHTMLMenu::applyWidthToAll()
{
    if (QTreeWidgetItem *node = tvMenu->currentItem()) {
        const QVariant width = node->data(0, WidthRole);
        ForEachTreeItem(tvMenu->invisibleRootItem(),
                        [&](QTreeWidgetItem *item) { item->setData(0, WidthRole, width); });
    }
}

// --- the design as data ------------------------------------------------------------------------

MenuTree TfrmDHTMLMenu::menuTree() const
{
    // Builds fresh data on each call, with all names empty.
    MenuTree tree;
    for (int i = 0; i < tvMenu->topLevelItemCount(); ++i)
        tree.append(ItemOf(tvMenu->topLevelItem(i)));
    return tree;
}

MenuOptions TfrmDHTMLMenu::menuOptions() const
{
    MenuOptions o;
    o.main = colors->mainColors();
    o.sub = colors->subColors();
    o.borderWidth = spinBorderWidth->value();
    o.borderBetween = chkBorderBetween->isChecked();
    o.textAlign = cboMenuTextAlign->currentIndex();
    o.horzAlign = cboAlignHorizontal->currentIndex();
    o.vertAlign = cboAlignVertical->currentIndex();
    o.menuTop = spinMenuTop->value();
    o.menuLeft = spinMenuLeft->value();
    o.leftPadding = spinLeftPadding->value();
    o.topPadding = spinTopPadding->value();
    o.unfoldOnClick = rbOnClick->isChecked();
    o.fontName = txtFontName->text();
    o.fontBold = chkBold->isChecked();
    o.fontItalic = chkItalic->isChecked();
    o.fontSize = spinFontSize->value();
    o.horizontal = rbHorizontal->isChecked();
    o.keepHighlighted = chkKeepHighlighted->isChecked();
    // When no arrow button is checked, the result is Arrows::None.
    o.arrows = rbLightArrows->isChecked() ? Arrows::Light : rbDarkArrows->isChecked() ? Arrows::Dark : Arrows::None;
    return o;
}

void TfrmDHTMLMenu::setDesign(const MenuTree &tree, const MenuOptions &o)
{
    // clear deletes the old nodes and leaves no current item, so the final refreshItemFields
    // empties the fields.
    tvMenu->clear();
    for (const MenuItem &item : tree)
        tvMenu->addTopLevelItem(NodeOf(item));
    // Expanded so a loaded tree is fully visible.
    tvMenu->expandAll();
    colors->setColors(o.main, o.sub);
    spinBorderWidth->setValue(o.borderWidth);
    chkBorderBetween->setChecked(o.borderBetween);
    cboMenuTextAlign->setCurrentIndex(o.textAlign);
    cboAlignHorizontal->setCurrentIndex(o.horzAlign);
    cboAlignVertical->setCurrentIndex(o.vertAlign);
    spinMenuTop->setValue(o.menuTop);
    spinMenuLeft->setValue(o.menuLeft);
    spinLeftPadding->setValue(o.leftPadding);
    spinTopPadding->setValue(o.topPadding);
    (o.unfoldOnClick ? rbOnClick : rbOnMouseOver)->setChecked(true);
    txtFontName->setText(o.fontName);
    chkBold->setChecked(o.fontBold);
    chkItalic->setChecked(o.fontItalic);
    spinFontSize->setValue(o.fontSize);
    (o.horizontal ? rbHorizontal : rbVertical)->setChecked(true);
    chkKeepHighlighted->setChecked(o.keepHighlighted);
    // Checking the matching button unchecks the others in its group, so the result does not depend
    // on the order of these three calls.
    rbNoArrows->setChecked(o.arrows == Arrows::None);
    rbLightArrows->setChecked(o.arrows == Arrows::Light);
    rbDarkArrows->setChecked(o.arrows == Arrows::Dark);
    refreshItemFields();
}

void TfrmDHTMLMenu::chooseFont()
{
    bool ok = false;
    // Only the first family of the comma list goes to the dialog: "Tahoma, Verdana, Arial" opens
    // as Tahoma.
    QFont start(txtFontName->text().section(QLatin1Char(','), 0, 0).trimmed());
    // A size of 0 means no size, so the font keeps its default point size.
    if (spinFontSize->value() > 0)
        start.setPointSize(spinFontSize->value());
    const QFont font = QFontDialog::getFont(&ok, start, this, QStringLiteral("Font"),
                                            QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    chkBold->setChecked(font.bold());
    chkItalic->setChecked(font.italic());
    // Accepting replaces the whole list with the single chosen family.
    txtFontName->setText(font.family());
    // pointSize() is -1 for a font sized in pixels, and the spin box clamps that to 0.
    spinFontSize->setValue(font.pointSize());
}

// --- building, preview, files ------------------------------------------------------------------

std::optional<QString> TfrmDHTMLMenu::buildMenuCode()
{
    QByteArray templateBytes;
    // The template is read again on every build. If it is missing or unreadable, a message is
    // shown and nothing is returned.
    if (!GeneralUtils::FileExists(m_dataFile) || !GeneralUtils::ReadFileText(m_dataFile, templateBytes)) {
        ShowPrompt({QStringLiteral("Data File not found\n\n") + m_dataFile, ApplicationTitle(), PromptIcon::None,
                    PromptButton::Ok, PromptButton::None, this});
        return std::nullopt;
    }
    // A copy is used because BuildMenuCode assigns names to the tree it is given.
    MenuTree tree = menuTree();
    // The template bytes are decoded as UTF-8.
    return BuildMenuCode(QString::fromUtf8(templateBytes), tree, menuOptions());
}

QString TfrmDHTMLMenu::preview()
{
    // An empty tree is refused before the template is read.
    if (tvMenu->topLevelItemCount() == 0) {
        ShowPrompt({QStringLiteral("You have not defined any menu items, please do so before previewing."),
                    QStringLiteral("Error"), PromptIcon::Information, PromptButton::Ok, PromptButton::None, this});
        return {};
    }
    const std::optional<QString> code = buildMenuCode();
    const QString folder = GeneralUtils::PrivateTempFolder();
    // A template failure has already shown its message. An empty temporary folder path also ends
    // the preview, with no message.
    if (!code || folder.isEmpty())
        return {};
    // The page sits in the private temporary folder; its base points at the program folder, where
    // the arrow pictures are, so they show wherever the page is.
    const QString page = folder + QStringLiteral("~dhtml.htm");
    // FullyEncoded percent-encodes characters such as blanks, so the base href holds a well-formed
    // URL.
    const QString base = QUrl::fromLocalFile(Globals().ProgramFolder).toString(QUrl::FullyEncoded);
    QString error;
    if (!GeneralUtils::WriteFileText(BuildPreviewPage(*code, base).toUtf8(), page, &error)) {
        ShowPrompt({error, QStringLiteral("Error"), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
        return {};
    }
    // Returns the written page path; every failure above returns an empty string.
    GeneralUtils::OpenWithAssociatedApp(page, nullptr);
    return page;
}

void TfrmDHTMLMenu::setDesignFile(const QString &fileName)
{
    m_designFile = fileName;
    setWindowTitle(DesignerCaption + QStringLiteral(" - ") + fileName);
}

bool TfrmDHTMLMenu::saveMenuTo(const QString &fileName)
{
    // A copy is used because SaveMenuFile names the tree.
    MenuTree tree = menuTree();
    QString error;
    if (!SaveMenuFile(fileName, tree, menuOptions(), error)) {
        ShowPrompt({error, QStringLiteral("Error"), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
        return false;
    }
    // The file name and title change only after a successful save.
    setDesignFile(fileName);
    return true;
}

bool TfrmDHTMLMenu::openMenuFrom(const QString &fileName)
{
    QString error;
    const std::optional<MenuDesign> design = LoadMenuFile(fileName, error);
    if (!design) {
        ShowPrompt({error, QStringLiteral("Error"), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
        return false;
    }
    // The design and title change only when loading succeeds, so a failed open leaves the current
    // design as it was.
    setDesign(design->tree, design->options);
    setDesignFile(fileName);
    return true;
}

void TfrmDHTMLMenu::saveMenu()
{
    if (tvMenu->topLevelItemCount() == 0) {
        ShowPrompt({QStringLiteral("You must have menus items specified before saving."),
                    QStringLiteral("No Items to Save"), PromptIcon::Information, PromptButton::Ok, PromptButton::None,
                    this});
        return;
    }
    QFileDialog dialog(this, QStringLiteral("Save Menu"), Globals().WorkingFolder, MenuFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("mnu"));
    // Suggests the last saved or opened file, or "Untitled.mnu" in the working folder.
    dialog.selectFile(m_designFile.isEmpty() ? Globals().WorkingFolder + QStringLiteral("Untitled.mnu") : m_designFile);
    // Cancelling saves nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveMenuTo(dialog.selectedFiles().first());
}

void TfrmDHTMLMenu::openMenu()
{
    // An empty name means the dialog was cancelled.
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open Menu"), Globals().WorkingFolder,
                                                          MenuFilter);
    if (!fileName.isEmpty())
        openMenuFrom(fileName);
}

// The one-time note that old menu code should go before new code is inserted.
void TfrmDHTMLMenu::showNoteOnce()
{
    const QString ini = Globals().IniPath;
    // The note shows while the stored value under Prompts/DHTMLMenuNote is 0, which is also the
    // value when the key is missing.
    if (Ini_Unit::IniReadInteger(ini, QStringLiteral("Prompts"), QStringLiteral("DHTMLMenuNote"), 0) != 0)
        return;
    TfrmPromptChoice note(this);
    note.setWindowTitle(QStringLiteral("Please Note"));
    note.lblPrompt->setText(QStringLiteral("Be sure to remove all old code before inserting new code\n"
                                           "if you are updating an existing menu."));
    note.lblPrompt->setMinimumHeight(60);
    // A choice prompt is reused: its two choice buttons are hidden and Cancel is relabelled OK.
    note.btnOne->hide();
    note.btnTwo->hide();
    note.btnCancel->setText(QStringLiteral("OK"));
    note.chkDontShow->setText(QStringLiteral("Don't show this message again"));
    note.chkDontShow->show();
    note.exec();
    // The flag is written only when the box is ticked, so closing without ticking shows the note
    // again next time.
    if (note.chkDontShow->isChecked())
        Ini_Unit::IniWriteInteger(ini, QStringLiteral("Prompts"), QStringLiteral("DHTMLMenuNote"), 1);
}

// OK builds the code; without the template the designer stays open after its message, so the
// design is not lost.
bool TfrmDHTMLMenu::acceptInput()
{
    // The note appears before building, even when the build then fails.
    showNoteOnce();
    const std::optional<QString> code = buildMenuCode();
    if (!code)
        return false;
    // Kept for menuCode() after the dialog closes.
    m_menuCode = *code;
    return true;
}

bool ExecuteDHTMLMenuDesigner(QString &code)
{
    TfrmDHTMLMenu dialog(ApplicationOwner());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The code is read even when the dialog was cancelled, so callers must check the returned
    // flag, as insertMenu does.
    code = dialog.menuCode();
    return ok;
}
