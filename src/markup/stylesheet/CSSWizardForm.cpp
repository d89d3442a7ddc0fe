/*
 * Builds the style sheet wizard, a six-tab dialog whose controls describe one set of CSS
 * declarations, and keeps each tab's controls enabled or shown to match its check boxes and radio
 * buttons. Each update method reads the current choices, runs once from the constructor and runs
 * again whenever a control it depends on changes. On acceptance, options() copies every control's
 * state into a CssWizard::Options value, and BuildDeclarations turns it into text appended to the
 * dialog's declarations, using the separator set before the dialog runs. ExecuteCSSWizard creates
 * the dialog, sets the separator and hands the declarations back to the caller.
 */
#include "markup/stylesheet/CSSWizardForm.h"
#include "platform/WaitCursor.h"

#include "platform/ColorPickerButton.h"
#include "platform/FontListControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace CssWizard;

namespace {

// Caption of a colour button while no colour is chosen; pickedColor treats any non-empty caption
// as no colour, so this text is never parsed.
const QString NoColor = QStringLiteral("None");

// An editable list (the user may type) or a fixed one; editable lists start empty.
QComboBox *list(QWidget *parent, const QStringList &entries, bool editable = true)
{
    auto *box = new QComboBox(parent);
    box->setEditable(editable);
    // Typed text is never added as an item, so listValue can tell a typed value from a listed one
    // by comparing it with the item at the current index.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    // Index -1 leaves every list with no selection and empty text; fixed lists that need a
    // starting value get it from their caller, as the background keywords and vertical alignment
    // do.
    box->setCurrentIndex(-1);
    return box;
}

// A spin box: no limits, its text used as typed.
QLineEdit *spin(QWidget *parent)
{
    // Starts at "0"; nothing limits the text to digits, and options() passes it on as typed.
    auto *edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setMaximumWidth(60);
    return edit;
}

QRadioButton *radio(QWidget *parent, const QString &caption, bool checked = false)
{
    auto *button = new QRadioButton(caption, parent);
    button->setChecked(checked);
    return button;
}

// Radio buttons that exclude one another within a page that holds several groups.
void group(QObject *owner, std::initializer_list<QRadioButton *> buttons)
{
    // Radio buttons exclude one another only among siblings of one parent, so rows sharing a page
    // need their own group; the page owns the group, and null buttons (rows without Auto) are
    // skipped.
    auto *buttonGroup = new QButtonGroup(owner);
    for (QRadioButton *button : buttons)
        if (button)
            buttonGroup->addButton(button);
}

ColorPickerButton *colorButton(QWidget *parent)
{
    auto *button = new ColorPickerButton(parent);
    // Both the default entry and the starting caption read "None", which is the state pickedColor
    // reports as no colour.
    button->setDefaultText(NoColor);
    button->setMoreColorsText(QStringLiteral("More Colors"));
    button->setText(NoColor);
    return button;
}

ListValue listValue(const QComboBox *box)
{
    const int index = box->currentIndex();
    // The flag is true only when the shown text is the item at the current index; typing "bold"
    // into the weight list matches no item there, so the flag is false while the text is still
    // returned.
    return {box->currentText(), index >= 0 && box->itemText(index) == box->currentText()};
}

QString fontChoice(const TFontComboBox *box)
{
    // Index 0 is the empty entry buildFontPage inserts, so leaving it selected, or pressing
    // Delete, gives an empty string instead of a font name.
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

std::optional<QColor> pickedColor(const ColorPickerButton *button)
{
    // The caption is empty exactly while a colour is chosen.
    if (button->text().isEmpty())
        return button->color();
    return std::nullopt;
}

QString unitFor(const QRadioButton *percentage)
{
    // Only a checked Percentage gives "%"; every other choice, Auto and Fixed included, gives
    // "px".
    return percentage->isChecked() ? QStringLiteral("%") : QStringLiteral("px");
}

BoxUnit boxUnit(const TfrmCSSWizard::BoxRow &row)
{
    // Only the left margin, right margin and width rows create optAuto, so every other row,
    // padding included, gives Absolute or Percentage.
    if (row.optAuto && row.optAuto->isChecked())
        return BoxUnit::Auto;
    return row.optPercentage->isChecked() ? BoxUnit::Percentage : BoxUnit::Absolute;
}

} // namespace

TfrmCSSWizard::TfrmCSSWizard(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Style Sheet Wizard"));
    setHelpTopic(QStringLiteral("csswizard.html"));
    pcWizard = new QTabWidget(this);
    pcWizard->addTab(buildFontPage(), QStringLiteral("&Font"));
    // The doubled ampersand shows one literal "&" in the caption, since a single one marks the
    // mnemonic letter.
    pcWizard->addTab(buildColorPage(), QStringLiteral("&Color && Background"));
    pcWizard->addTab(buildAlignmentPage(), QStringLiteral("&Alignment"));
    pcWizard->addTab(buildMarginsPage(), QStringLiteral("&Margins"));
    pcWizard->addTab(buildPaddingPage(), QStringLiteral("&Padding"));
    pcWizard->addTab(buildBorderPage(), QStringLiteral("&Border"));
    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the tabs all extra height, leaving the button row at its natural
    // size.
    layout->addWidget(pcWizard, 1);
    layout->addLayout(createButtonRow());

    // Slots run only on later changes, so each update runs once here to set the starting enabled,
    // visible and sample states; every page must be built first, since the updates touch controls
    // on all of them.
    updateFontSize();
    updateBackground();
    updateAlignment();
    updateBoxes();
    updateBorders();
    updateSample();
    resize(620, 440);
}

QWidget *TfrmCSSWizard::buildFontPage()
{
    auto *page = new QWidget(pcWizard);
    auto *families = new QGroupBox(QStringLiteral("Font Family"), page);
    fcboFont1 = new TFontComboBox(families);
    fcboFont2 = new TFontComboBox(families);
    for (TFontComboBox *fonts : {fcboFont1, fcboFont2}) {
        // An empty entry at index 0 stands for no font; it starts selected, and the event filter
        // installed below restores it on Delete.
        fonts->insertItem(0, QString());
        fonts->setCurrentIndex(0);
        fonts->installEventFilter(this);
    }
    // The generic list is editable, so an unlisted family can be typed; listValue then reports it
    // as typed.
    cboFontGeneric = list(families, {"Serif", "Sans-serif", "Monospace", "Cursive", "Fantasy"});
    auto *familyLayout = new QGridLayout(families);
    familyLayout->addWidget(new QLabel(QStringLiteral("First:"), families), 0, 0);
    familyLayout->addWidget(fcboFont1, 0, 1);
    familyLayout->addWidget(new QLabel(QStringLiteral("Second:"), families), 1, 0);
    familyLayout->addWidget(fcboFont2, 1, 1);
    familyLayout->addWidget(new QLabel(QStringLiteral("Generic:"), families), 2, 0);
    familyLayout->addWidget(cboFontGeneric, 2, 1);
    familyLayout->setColumnStretch(1, 1);

    auto *sizes = new QGroupBox(QStringLiteral("Font Size"), page);
    // The four size radios share the sizes box as parent, so they exclude one another without a
    // button group; Absolute starts checked.
    optAbsolute = radio(sizes, QStringLiteral("Absolute"), true);
    optRelative = radio(sizes, QStringLiteral("Relative"));
    optPixels = radio(sizes, QStringLiteral("Pixels"));
    optPercentage = radio(sizes, QStringLiteral("Percentage"));
    cboAbsFontSize = list(sizes, {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"});
    cboRelFontSize = list(sizes, {"smaller", "medium", "larger"});
    cboFontLength = list(sizes, {"8", "10", "12", "14", "16", "18"});
    QStringList percents;
    // Gives ten entries: 10, 20, and so on up to 100.
    for (int p = 10; p <= 100; p += 10)
        percents << QString::number(p);
    cboPercent = list(sizes, percents);
    lblPx = new QLabel(QStringLiteral("px"), sizes);
    lblPercent = new QLabel(QStringLiteral("%"), sizes);
    auto *sizeLayout = new QGridLayout(sizes);
    sizeLayout->addWidget(optAbsolute, 0, 0);
    sizeLayout->addWidget(cboAbsFontSize, 0, 1);
    sizeLayout->addWidget(optRelative, 1, 0);
    sizeLayout->addWidget(cboRelFontSize, 1, 1);
    sizeLayout->addWidget(optPixels, 2, 0);
    sizeLayout->addWidget(cboFontLength, 2, 1);
    sizeLayout->addWidget(lblPx, 2, 2);
    sizeLayout->addWidget(optPercentage, 3, 0);
    sizeLayout->addWidget(cboPercent, 3, 1);
    sizeLayout->addWidget(lblPercent, 3, 2);
    // A switch toggles two buttons, one off and one on; updateFontSize reads all four, so either
    // signal leaves the lists right.
    for (QRadioButton *button : {optAbsolute, optRelative, optPixels, optPercentage})
        connect(button, &QRadioButton::toggled, this, &TfrmCSSWizard::updateFontSize);

    // Entries carry their label, as in "700 - Bold"; listValue passes the whole text on.
    cboFontWeight = list(page, {"100 - Extra Light", "200 - Light", "300 - Semi Light", "400 - Normal", "500 - Medium",
                                "600 - Semi Bold", "700 - Bold", "800 - Extra Bold", "900 - Heavy"});
    cboFontStyle = list(page, {"normal", "italic", "oblique"});
    cboFontDecoration = list(page, {"none", "underline", "overline", "line-through", "blink"});
    cboFontTransform = list(page, {"none", "capitalize", "uppercase", "lowercase"});
    cboFontVariant = list(page, {"normal", "small-caps"});
    auto *looks = new QGridLayout;
    const QList<QPair<QString, QComboBox *>> rows = {{QStringLiteral("Weight:"), cboFontWeight},
                                                     {QStringLiteral("Style:"), cboFontStyle},
                                                     {QStringLiteral("Decoration:"), cboFontDecoration},
                                                     {QStringLiteral("Transform:"), cboFontTransform},
                                                     {QStringLiteral("Variant:"), cboFontVariant}};
    for (int i = 0; i < rows.size(); ++i) {
        looks->addWidget(new QLabel(rows[i].first, page), i, 0);
        looks->addWidget(rows[i].second, i, 1);
    }
    // The stretch row below the fifth list keeps the five rows packed at the top of their column.
    looks->setRowStretch(rows.size(), 1);

    auto *left = new QVBoxLayout;
    left->addWidget(families);
    left->addWidget(sizes);
    left->addStretch();
    auto *columns = new QHBoxLayout(page);
    // The families and sizes column takes three parts of the width, the appearance lists two.
    columns->addLayout(left, 3);
    columns->addLayout(looks, 2);
    return page;
}

QWidget *TfrmCSSWizard::buildColorPage()
{
    auto *page = new QWidget(pcWizard);
    auto *colors = new QGroupBox(QStringLiteral("Color"), page);
    cpbColorFore = colorButton(colors);
    cpbColorBack = colorButton(colors);
    statColorSample = new QLabel(QStringLiteral("Sample Text"), colors);
    statColorSample->setAlignment(Qt::AlignCenter);
    // Auto-fill is needed for the label to paint the Window colour that updateSample sets.
    statColorSample->setAutoFillBackground(true);
    statColorSample->setFrameShape(QFrame::StyledPanel);
    statColorSample->setMinimumHeight(40);
    auto *colorLayout = new QGridLayout(colors);
    colorLayout->addWidget(new QLabel(QStringLiteral("Foreground Color:"), colors), 0, 0);
    colorLayout->addWidget(cpbColorFore, 0, 1);
    colorLayout->addWidget(new QLabel(QStringLiteral("Background Color:"), colors), 1, 0);
    colorLayout->addWidget(cpbColorBack, 1, 1);
    // The sample spans both colour rows in the third column and takes the extra width.
    colorLayout->addWidget(statColorSample, 0, 2, 2, 1);
    colorLayout->setColumnStretch(2, 1);
    for (ColorPickerButton *button : {cpbColorFore, cpbColorBack}) {
        // Choosing a colour clears the caption, which is how pickedColor knows a colour is set;
        // the sample then repaints.
        connect(button, &ColorPickerButton::colorChosen, this, [this, button] {
            button->setText(QString());
            updateSample();
        });
        connect(button, &ColorPickerButton::defaultChosen, this, [this, button] {
            // Choosing the default repaints the button in the normal button colour and restores
            // the "None" caption, so pickedColor reports no colour and the sample falls back to
            // the palette.
            button->setColor(palette().color(QPalette::Button));
            button->setText(NoColor);
            updateSample();
        });
    }

    auto *background = new QGroupBox(QStringLiteral("Background Image"), page);
    txtImage = new QLineEdit(background);
    btnImage = new QPushButton(QStringLiteral("..."), background);
    // Without auto-default the browse button does not become the dialog's default button when it
    // has focus.
    btnImage->setAutoDefault(false);
    btnImage->setMaximumWidth(30);
    lblRepeat = new QLabel(QStringLiteral("Repeat:"), background);
    cboBKGRepeat = list(background, {"repeat", "repeat-x", "repeat-y", "no-repeat"});
    lblAttachment = new QLabel(QStringLiteral("Attachment:"), background);
    cboBKGAttachment = list(background, {"scroll", "fixed"});
    optBKGPercent = radio(background, QStringLiteral("Percentage"));
    optBKGPixel = radio(background, QStringLiteral("Absolute"));
    optBKGKeyword = radio(background, QStringLiteral("Keyword"));
    // Default starts checked, so no position kind is chosen until the user picks one.
    optBKGDefault = radio(background, QStringLiteral("Default"), true);
    spinBKGPercentX = spin(background);
    spinBKGPercentY = spin(background);
    spinBKGPixelX = spin(background);
    spinBKGPixelY = spin(background);
    lblBKGPercent = new QLabel(QStringLiteral("%"), background);
    lblBKGPixel = new QLabel(QStringLiteral("px"), background);
    cboBKGKeyX = list(background, {"left", "center", "right"}, false);
    cboBKGKeyY = list(background, {"top", "center", "bottom"}, false);
    // These lists are fixed, so setCurrentText selects the existing "center" entry and they do not
    // start empty.
    cboBKGKeyX->setCurrentText(QStringLiteral("center"));
    cboBKGKeyY->setCurrentText(QStringLiteral("center"));
    lblXPos = new QLabel(QStringLiteral("X-Pos"), background);
    lblYPos = new QLabel(QStringLiteral("Y-Pos"), background);
    auto *bkgLayout = new QGridLayout(background);
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(txtImage, 1);
    imageRow->addWidget(btnImage);
    bkgLayout->addWidget(new QLabel(QStringLiteral("Image:"), background), 0, 0);
    bkgLayout->addLayout(imageRow, 0, 1, 1, 4);
    bkgLayout->addWidget(lblRepeat, 1, 0);
    bkgLayout->addWidget(cboBKGRepeat, 1, 1);
    bkgLayout->addWidget(lblAttachment, 1, 2);
    bkgLayout->addWidget(cboBKGAttachment, 1, 3);
    bkgLayout->addWidget(lblXPos, 2, 1);
    bkgLayout->addWidget(lblYPos, 2, 2);
    bkgLayout->addWidget(optBKGPercent, 3, 0);
    bkgLayout->addWidget(spinBKGPercentX, 3, 1);
    bkgLayout->addWidget(spinBKGPercentY, 3, 2);
    bkgLayout->addWidget(lblBKGPercent, 3, 3);
    bkgLayout->addWidget(optBKGPixel, 4, 0);
    bkgLayout->addWidget(spinBKGPixelX, 4, 1);
    bkgLayout->addWidget(spinBKGPixelY, 4, 2);
    bkgLayout->addWidget(lblBKGPixel, 4, 3);
    bkgLayout->addWidget(optBKGKeyword, 5, 0);
    bkgLayout->addWidget(cboBKGKeyX, 5, 1);
    bkgLayout->addWidget(cboBKGKeyY, 5, 2);
    bkgLayout->addWidget(optBKGDefault, 6, 0);
    // Each text change re-runs the background update, so typing a name is enough to enable the
    // other background controls.
    connect(txtImage, &QLineEdit::textChanged, this, &TfrmCSSWizard::updateBackground);
    for (QRadioButton *button : {optBKGPercent, optBKGPixel, optBKGKeyword, optBKGDefault})
        connect(button, &QRadioButton::toggled, this, &TfrmCSSWizard::updateBackground);
    connect(btnImage, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral("All graphics (*.jpg *.jpeg *.gif *.png);;JPEG Bitmap (JPG;JPEG) (*.jpg *.jpeg);;"
                           "CompuServe Bitmap (GIF) (*.gif);;Portable Network Graphics (PNG) (*.png)"));
        // Only the file name is kept: choosing images/logo.png puts "logo.png" in the field; a
        // cancelled dialog gives an empty name and leaves the field as it was.
        if (!file.isEmpty())
            txtImage->setText(QFileInfo(file).fileName());
    });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(colors);
    layout->addWidget(background);
    layout->addStretch();
    return page;
}

QWidget *TfrmCSSWizard::buildAlignmentPage()
{
    auto *page = new QWidget(pcWizard);
    auto *indentation = new QGroupBox(QStringLiteral("Indentation"), page);
    // Indentation, line height and alignment each keep their radios in their own group box, so the
    // three sets stay independent without button groups.
    optIndentLength = radio(indentation, QStringLiteral("Length"));
    optIndentPercent = radio(indentation, QStringLiteral("Percentage"));
    optIndentDefault = radio(indentation, QStringLiteral("Default"), true);
    spinIndent = spin(indentation);
    lblIndentUnit = new QLabel(indentation);
    auto *indentLayout = new QHBoxLayout(indentation);
    for (QWidget *w : std::initializer_list<QWidget *>{optIndentLength, optIndentPercent, optIndentDefault, spinIndent,
                                                       lblIndentUnit})
        indentLayout->addWidget(w);

    auto *lineHeight = new QGroupBox(QStringLiteral("Line Height"), page);
    optLineLength = radio(lineHeight, QStringLiteral("Length"));
    optLinePercent = radio(lineHeight, QStringLiteral("Percentage"));
    optLineMultiplier = radio(lineHeight, QStringLiteral("Multiplier"));
    optLineDefault = radio(lineHeight, QStringLiteral("Default"), true);
    spinLineHeight = spin(lineHeight);
    lblLineUnit = new QLabel(lineHeight);
    auto *lineLayout = new QHBoxLayout(lineHeight);
    for (QWidget *w : std::initializer_list<QWidget *>{optLineLength, optLinePercent, optLineMultiplier, optLineDefault,
                                                       spinLineHeight, lblLineUnit})
        lineLayout->addWidget(w);

    chkWordSpacing = new QCheckBox(QStringLiteral("Word Spacing"), page);
    spinWord = spin(page);
    lblWordUnit = new QLabel(QStringLiteral("px"), page);
    chkLetterSpacing = new QCheckBox(QStringLiteral("Letter Spacing"), page);
    spinLetter = spin(page);
    lblLetterUnit = new QLabel(QStringLiteral("px"), page);

    auto *alignment = new QGroupBox(QStringLiteral("Alignment"), page);
    chkVertical = new QCheckBox(QStringLiteral("Vertical"), alignment);
    // Keyword starts checked, so the keyword list shows and the percentage field stays hidden
    // until the user switches.
    optAlignKeyword = radio(alignment, QStringLiteral("Keyword"), true);
    optAlignPercent = radio(alignment, QStringLiteral("Percentage"));
    cboAlign = list(alignment, {"baseline", "bottom", "middle", "sub", "super", "text-bottom", "text-top", "top"},
                    false);
    // The list is fixed, so this selects the existing "middle" entry.
    cboAlign->setCurrentText(QStringLiteral("middle"));
    spinAlign = spin(alignment);
    lblAlignUnit = new QLabel(QStringLiteral("%"), alignment);
    cboHorizontal = list(alignment, {"center", "justify", "left", "right"});
    auto *alignLayout = new QGridLayout(alignment);
    alignLayout->addWidget(chkVertical, 0, 0);
    alignLayout->addWidget(optAlignKeyword, 0, 1);
    alignLayout->addWidget(optAlignPercent, 0, 2);
    alignLayout->addWidget(cboAlign, 0, 3);
    alignLayout->addWidget(spinAlign, 0, 4);
    alignLayout->addWidget(lblAlignUnit, 0, 5);
    alignLayout->addWidget(new QLabel(QStringLiteral("Horizontal:"), alignment), 1, 0);
    alignLayout->addWidget(cboHorizontal, 1, 1, 1, 2);

    // Float, clear and horizontal alignment are connected to no update, so they stay enabled
    // whatever else is chosen.
    cboFloat = list(page, {"none", "left", "right"});
    cboClear = list(page, {"none", "left", "right", "both"});
    auto *rest = new QGridLayout;
    rest->addWidget(chkWordSpacing, 0, 0);
    rest->addWidget(spinWord, 0, 1);
    rest->addWidget(lblWordUnit, 0, 2);
    rest->addWidget(chkLetterSpacing, 1, 0);
    rest->addWidget(spinLetter, 1, 1);
    rest->addWidget(lblLetterUnit, 1, 2);
    rest->addWidget(new QLabel(QStringLiteral("Float:"), page), 0, 3);
    rest->addWidget(cboFloat, 0, 4);
    rest->addWidget(new QLabel(QStringLiteral("Clear:"), page), 1, 3);
    rest->addWidget(cboClear, 1, 4);
    rest->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(indentation);
    layout->addWidget(lineHeight);
    layout->addWidget(alignment);
    layout->addLayout(rest);
    layout->addStretch();
    // All twelve toggles feed one update that recomputes every part of the tab, so the order in
    // which signals arrive does not matter.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             optIndentLength, optIndentPercent, optIndentDefault, optLineLength, optLinePercent, optLineMultiplier,
             optLineDefault, chkWordSpacing, chkLetterSpacing, chkVertical, optAlignKeyword, optAlignPercent})
        connect(button, &QAbstractButton::toggled, this, &TfrmCSSWizard::updateAlignment);
    return page;
}

QWidget *TfrmCSSWizard::buildMarginsPage()
{
    auto *page = new QWidget(pcWizard);
    auto *layout = new QGridLayout(page);
    // Row i takes caption i and later fills margins[i] of the options, so this order is the order
    // options() hands on.
    const QStringList captions = {"Left Margin", "Right Margin", "Top Margin", "Bottom Margin", "Width", "Height"};
    for (int i = 0; i < 6; ++i) {
        BoxRow &row = margins[i];
        row.check = new QCheckBox(captions[i], page);
        row.optAbsolute = radio(page, QStringLiteral("Absolute"), true);
        row.optPercentage = radio(page, QStringLiteral("Percentage"));
        // Left, right and width may be "auto".
        if (i == MarginLeft || i == MarginRight || i == Width)
            row.optAuto = radio(page, QStringLiteral("Auto"));
        // Every row shares the page as parent, so without a group per row all radios on the tab
        // would exclude one another.
        group(page, {row.optAbsolute, row.optPercentage, row.optAuto});
        row.spin = spin(page);
        row.unit = new QLabel(page);
        layout->addWidget(row.check, i, 0);
        layout->addWidget(row.optAbsolute, i, 1);
        layout->addWidget(row.optPercentage, i, 2);
        // Rows without Auto leave column 3 empty, so the value fields still line up in column 4.
        if (row.optAuto)
            layout->addWidget(row.optAuto, i, 3);
        layout->addWidget(row.spin, i, 4);
        layout->addWidget(row.unit, i, 5);
        for (QAbstractButton *button :
             std::initializer_list<QAbstractButton *>{row.check, row.optAbsolute, row.optPercentage, row.optAuto})
            if (button)
                connect(button, &QAbstractButton::toggled, this, &TfrmCSSWizard::updateBoxes);
    }
    // Stretch below the last row and right of the unit column keeps the grid packed into the top
    // left.
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(6, 1);
    return page;
}

QWidget *TfrmCSSWizard::buildPaddingPage()
{
    auto *page = new QWidget(pcWizard);
    auto *layout = new QGridLayout(page);
    const QStringList captions = {"Left Padding", "Right Padding", "Top Padding", "Bottom Padding"};
    for (int i = 0; i < 4; ++i) {
        BoxRow &row = paddings[i];
        row.check = new QCheckBox(captions[i], page);
        row.optAbsolute = radio(page, QStringLiteral("Absolute"), true);
        row.optPercentage = radio(page, QStringLiteral("Percentage"));
        // As on the Margins tab, all padding rows share the page, so each pair needs its own
        // group.
        group(page, {row.optAbsolute, row.optPercentage});
        row.spin = spin(page);
        row.unit = new QLabel(page);
        layout->addWidget(row.check, i, 0);
        layout->addWidget(row.optAbsolute, i, 1);
        layout->addWidget(row.optPercentage, i, 2);
        layout->addWidget(row.spin, i, 3);
        layout->addWidget(row.unit, i, 4);
        // With two exclusive buttons each switch toggles optPercentage, so connecting it and the
        // check box covers every change.
        for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{row.check, row.optPercentage})
            connect(button, &QAbstractButton::toggled, this, &TfrmCSSWizard::updateBoxes);
    }
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(5, 1);
    return page;
}

QWidget *TfrmCSSWizard::buildBorderPage()
{
    auto *page = new QWidget(pcWizard);
    auto *layout = new QGridLayout(page);
    const QStringList captions = {"Left Border", "Right Border", "Top Border", "Bottom Border"};
    for (int i = 0; i < 4; ++i) {
        BorderRow &row = borders[i];
        // Each side gets its own group box, so its three width radios exclude one another without
        // a button group.
        auto *box = new QGroupBox(page);
        row.check = new QCheckBox(captions[i], box);
        row.optAbsolute = radio(box, QStringLiteral("Absolute"), true);
        row.optPercentage = radio(box, QStringLiteral("Percentage"));
        row.optFixed = radio(box, QStringLiteral("Fixed"));
        row.spin = spin(box);
        row.unit = new QLabel(box);
        // No starting selection here: until the user picks, the width keyword and style read as
        // empty text.
        row.cboWidth = list(box, {"none", "thin", "medium", "thick"}, false);
        row.lblStyle = new QLabel(QStringLiteral("Style:"), box);
        row.cboStyle = list(box, {"none", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"},
                            false);
        row.lblColor = new QLabel(QStringLiteral("Color:"), box);
        row.cpbColor = colorButton(box);
        ColorPickerButton *color = row.cpbColor;
        // Border colours keep the same caption rule as the page colours but have no sample to
        // repaint; the button itself is the connection context.
        connect(color, &ColorPickerButton::colorChosen, color, [color] { color->setText(QString()); });
        connect(color, &ColorPickerButton::defaultChosen, color, [this, color] {
            color->setColor(palette().color(QPalette::Button));
            color->setText(NoColor);
        });
        auto *boxLayout = new QGridLayout(box);
        boxLayout->addWidget(row.check, 0, 0, 1, 3);
        boxLayout->addWidget(row.optAbsolute, 1, 0);
        boxLayout->addWidget(row.optPercentage, 1, 1);
        boxLayout->addWidget(row.optFixed, 1, 2);
        auto *widthRow = new QHBoxLayout;
        widthRow->addWidget(row.spin);
        widthRow->addWidget(row.unit);
        widthRow->addWidget(row.cboWidth);
        widthRow->addStretch();
        boxLayout->addLayout(widthRow, 2, 0, 1, 3);
        boxLayout->addWidget(row.lblStyle, 3, 0);
        boxLayout->addWidget(row.cboStyle, 3, 1, 1, 2);
        boxLayout->addWidget(row.lblColor, 4, 0);
        boxLayout->addWidget(row.cpbColor, 4, 1, 1, 2);
        // Two boxes per row: left at (0,0), right at (0,1), top at (1,0), bottom at (1,1).
        layout->addWidget(box, i / 2, i % 2);
        for (QAbstractButton *button :
             std::initializer_list<QAbstractButton *>{row.check, row.optAbsolute, row.optPercentage, row.optFixed})
            connect(button, &QAbstractButton::toggled, this, &TfrmCSSWizard::updateBorders);
    }
    return page;
}

void TfrmCSSWizard::updateFontSize()
{
    // Only the list beside the checked size kind is enabled; the unit label follows its list.
    cboAbsFontSize->setEnabled(optAbsolute->isChecked());
    cboRelFontSize->setEnabled(optRelative->isChecked());
    cboFontLength->setEnabled(optPixels->isChecked());
    lblPx->setEnabled(optPixels->isChecked());
    cboPercent->setEnabled(optPercentage->isChecked());
    lblPercent->setEnabled(optPercentage->isChecked());
}

void TfrmCSSWizard::updateBackground()
{
    // Without an image name none of the background settings apply; whitespace-only text counts as
    // no name.
    const bool image = !txtImage->text().trimmed().isEmpty();
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblRepeat, cboBKGRepeat, lblAttachment, cboBKGAttachment, optBKGPercent,
                                          optBKGPixel, optBKGKeyword, optBKGDefault, lblXPos, lblYPos})
        w->setEnabled(image);
    // Each position's fields need both an image and their own radio button.
    for (QWidget *w : std::initializer_list<QWidget *>{spinBKGPercentX, spinBKGPercentY, lblBKGPercent})
        w->setEnabled(image && optBKGPercent->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{spinBKGPixelX, spinBKGPixelY, lblBKGPixel})
        w->setEnabled(image && optBKGPixel->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{cboBKGKeyX, cboBKGKeyY})
        w->setEnabled(image && optBKGKeyword->isChecked());
}

void TfrmCSSWizard::updateAlignment()
{
    const bool indenting = !optIndentDefault->isChecked();
    spinIndent->setEnabled(indenting);
    lblIndentUnit->setEnabled(indenting);
    // Length gives "px" and anything else "%"; with Default checked the label reads "%" but is
    // disabled.
    lblIndentUnit->setText(optIndentLength->isChecked() ? QStringLiteral("px") : QStringLiteral("%"));

    const bool lineHeight = !optLineDefault->isChecked();
    spinLineHeight->setEnabled(lineHeight);
    lblLineUnit->setEnabled(lineHeight);
    // Multiplier has no unit, so the label goes blank; Default leaves it blank and disabled.
    lblLineUnit->setText(optLineLength->isChecked()    ? QStringLiteral("px")
                         : optLinePercent->isChecked() ? QStringLiteral("%")
                                                       : QString());

    spinWord->setEnabled(chkWordSpacing->isChecked());
    lblWordUnit->setEnabled(chkWordSpacing->isChecked());
    spinLetter->setEnabled(chkLetterSpacing->isChecked());
    lblLetterUnit->setEnabled(chkLetterSpacing->isChecked());

    const bool vertical = chkVertical->isChecked();
    for (QWidget *w :
         std::initializer_list<QWidget *>{optAlignKeyword, optAlignPercent, cboAlign, spinAlign, lblAlignUnit})
        w->setEnabled(vertical);
    // Only one of the keyword list and the percentage field with its unit is visible at a time;
    // chkVertical decides only whether they are enabled.
    const bool keyword = optAlignKeyword->isChecked();
    cboAlign->setVisible(keyword);
    spinAlign->setVisible(!keyword);
    lblAlignUnit->setVisible(!keyword);
}

void TfrmCSSWizard::updateBoxes()
{
    // Shared by margin and padding rows; a row with Auto checked keeps its radios enabled but
    // disables the value and unit, which Auto does not use.
    auto update = [this](BoxRow &row) {
        const bool on = row.check->isChecked();
        const bool automatic = row.optAuto && row.optAuto->isChecked();
        for (QRadioButton *button : {row.optAbsolute, row.optPercentage, row.optAuto})
            if (button)
                button->setEnabled(on);
        row.spin->setEnabled(on && !automatic);
        row.unit->setEnabled(on && !automatic);
        // The unit follows Percentage even while disabled, so switching from Auto back to Absolute
        // shows "px".
        row.unit->setText(unitFor(row.optPercentage));
    };
    for (BoxRow &row : margins)
        update(row);
    for (BoxRow &row : paddings)
        update(row);
}

void TfrmCSSWizard::updateBorders()
{
    // Each side's check box reaches only the controls of its own side on this tab.
    for (BorderRow &row : borders) {
        const bool on = row.check->isChecked();
        const bool fixed = row.optFixed->isChecked();
        for (QWidget *w :
             std::initializer_list<QWidget *>{row.optAbsolute, row.optPercentage, row.optFixed, row.unit, row.cboWidth,
                                              row.lblStyle, row.cboStyle, row.lblColor, row.cpbColor})
            w->setEnabled(on);
        // Fixed disables the number field as well as hiding it, and shows the keyword list in its
        // place.
        row.spin->setEnabled(on && !fixed);
        row.spin->setVisible(!fixed);
        row.unit->setVisible(!fixed);
        // The unit text is kept current even while hidden, so it is right when Fixed is left
        // again.
        row.unit->setText(unitFor(row.optPercentage));
        row.cboWidth->setVisible(fixed);
    }
}

void TfrmCSSWizard::updateSample()
{
    QPalette sample = statColorSample->palette();
    // An unset foreground falls back to the dialog's text colour and an unset background to the
    // base colour, so "None" shows how plain text looks.
    sample.setColor(QPalette::WindowText, pickedColor(cpbColorFore).value_or(palette().color(QPalette::WindowText)));
    sample.setColor(QPalette::Window, pickedColor(cpbColorBack).value_or(palette().color(QPalette::Base)));
    statColorSample->setPalette(sample);
}

bool TfrmCSSWizard::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in a font list takes the empty entry again.
    if ((watched == fcboFont1 || watched == fcboFont2) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Returning true consumes the key, so the combo box does not handle Delete itself after
        // the reset.
        static_cast<QComboBox *>(watched)->setCurrentIndex(0);
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

CssWizard::Options TfrmCSSWizard::options() const
{
    // Reads every control, enabled or not; for example pixelSize holds the pixel list's text even
    // when Absolute is checked, and the kind fields say which values apply.
    Options o;
    o.firstFont = fontChoice(fcboFont1);
    o.secondFont = fontChoice(fcboFont2);
    o.genericFont = listValue(cboFontGeneric);
    // Absolute is the fallback when none of the other three is checked, which is also the starting
    // state.
    o.fontSize = optRelative->isChecked()     ? FontSize::Relative
                 : optPixels->isChecked()     ? FontSize::Pixels
                 : optPercentage->isChecked() ? FontSize::Percentage
                                              : FontSize::Absolute;
    o.absoluteSize = listValue(cboAbsFontSize);
    o.relativeSize = listValue(cboRelFontSize);
    o.pixelSize = listValue(cboFontLength);
    o.percentSize = listValue(cboPercent);
    o.weight = listValue(cboFontWeight);
    o.style = listValue(cboFontStyle);
    o.decoration = listValue(cboFontDecoration);
    o.transform = listValue(cboFontTransform);
    o.variant = listValue(cboFontVariant);

    o.foreground = pickedColor(cpbColorFore);
    o.background = pickedColor(cpbColorBack);
    o.image = txtImage->text();
    o.repeat = listValue(cboBKGRepeat);
    o.attachment = listValue(cboBKGAttachment);
    o.position = optBKGPercent->isChecked()   ? BackgroundPosition::Percentage
                 : optBKGPixel->isChecked()   ? BackgroundPosition::Absolute
                 : optBKGKeyword->isChecked() ? BackgroundPosition::Keyword
                                              : BackgroundPosition::Default;
    // Position, indent and spacing values go through as typed text, without any check.
    o.percentX = spinBKGPercentX->text();
    o.percentY = spinBKGPercentY->text();
    o.pixelX = spinBKGPixelX->text();
    o.pixelY = spinBKGPixelY->text();
    o.keywordX = cboBKGKeyX->currentText();
    o.keywordY = cboBKGKeyY->currentText();

    o.indent = optIndentLength->isChecked()    ? TextIndent::Length
               : optIndentPercent->isChecked() ? TextIndent::Percentage
                                               : TextIndent::Default;
    o.indentSpin = spinIndent->text();
    o.lineHeight = optLineLength->isChecked()       ? LineHeight::Length
                   : optLinePercent->isChecked()    ? LineHeight::Percentage
                   : optLineMultiplier->isChecked() ? LineHeight::Multiplier
                                                    : LineHeight::Default;
    o.lineHeightSpin = spinLineHeight->text();
    o.vertical = chkVertical->isChecked();
    o.verticalKind = optAlignKeyword->isChecked() ? VerticalAlign::Keyword : VerticalAlign::Percentage;
    o.verticalKeyword = cboAlign->currentText();
    o.verticalSpin = spinAlign->text();
    o.horizontal = listValue(cboHorizontal);
    o.wordSpacing = chkWordSpacing->isChecked();
    o.wordSpin = spinWord->text();
    o.letterSpacing = chkLetterSpacing->isChecked();
    o.letterSpin = spinLetter->text();
    o.floatValue = listValue(cboFloat);
    o.clear = listValue(cboClear);

    // Row i lands in margins[i], so the order built on the Margins tab is the order the options
    // carry.
    for (size_t i = 0; i < margins.size(); ++i)
        o.margins[i] = {margins[i].check->isChecked(), boxUnit(margins[i]), margins[i].spin->text()};
    for (size_t i = 0; i < paddings.size(); ++i)
        o.padding[i] = {paddings[i].check->isChecked(), boxUnit(paddings[i]), paddings[i].spin->text()};
    for (size_t i = 0; i < borders.size(); ++i) {
        const BorderRow &row = borders[i];
        BorderSide &side = o.borders[i];
        side.on = row.check->isChecked();
        // Exactly one width radio is checked per side, so the fallback Absolute applies only when
        // neither Fixed nor Percentage is.
        side.width = row.optFixed->isChecked()        ? BorderWidth::Fixed
                     : row.optPercentage->isChecked() ? BorderWidth::Percentage
                                                      : BorderWidth::Absolute;
        side.spin = row.spin->text();
        // The keyword and style are read even with no selection made, giving empty text.
        side.widthKeyword = row.cboWidth->currentText();
        side.style = row.cboStyle->currentText();
        side.color = pickedColor(row.cpbColor);
    }
    return o;
}

bool TfrmCSSWizard::acceptInput()
{
    // Appends instead of assigning, so declarations already held stay in front; input is never
    // refused.
    FDeclarations += BuildDeclarations(options(), FSeparator);
    return true;
}

bool ExecuteCSSWizard(const QString &Separator, QByteArray &Declarations)
{
    // The hourglass shows while the wizard is built, not while the user works in it.
    WaitCursor cursor;
    // The first callback sets the separator and ends the wait cursor; the second copies
    // declarations() into the caller's buffer.
    return ExecuteDialog<TfrmCSSWizard>(
        [&](TfrmCSSWizard &d) {
            // The separator has to be in place before acceptance, since acceptInput hands it to
            // BuildDeclarations.
            d.setSeparator(Separator);
            cursor.Release();
        },
        [&](TfrmCSSWizard &d) { Declarations = d.declarations(); });
}
