// How the font, list, rule and form-list dialogs answer the user's clicks before OK.
#include "markup/font/FontForm.h"
#include "markup/forms/FormListForm.h"
#include "markup/list/ListForm.h"
#include "markup/list/ListMarkup.h"
#include "markup/rule/RuleForm.h"
#include "platform/ColorPickerButton.h"
#include "platform/FontListControls.h"
#include "support/TableRows.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

// A fresh dialog opens on the first size row with no face chosen in the fourth combo.
TEST(FontDialog, PickedNamesFillTheEmptyBoxesAndTheColourFlagFollowsThePicker)
{
    TfrmFont d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Font Tag"));
    EXPECT_EQ(d.helpTopic(), QStringLiteral("font.html"));
    EXPECT_EQ(d.lstSize->currentRow(), 0);
    EXPECT_EQ(d.cboFont4->currentIndex(), -1);
    d.txtFont2->setText(QStringLiteral("Keep"));
    // Each pick fills the first empty face box: A goes to box one, box two keeps Keep, B goes to
    // box three, and C, finding no empty box, appears in none of them.
    for (const char *name : {"A", "B", "C"})
        d.fontPicked(QLatin1String(name));
    EXPECT_EQ(QStringList({d.txtFont1->text(), d.txtFont2->text(), d.txtFont3->text()}),
              QStringList({QStringLiteral("A"), QStringLiteral("Keep"), QStringLiteral("B")}));

    // Row 6 gives a 24-point sample, the same figure SamplePointSize(6) gives in the markup tests,
    // and the sample takes its family from the first box.
    d.lstSize->setCurrentRow(6);
    EXPECT_EQ(d.pnlSample->font().pointSize(), 24);
    EXPECT_EQ(d.pnlSample->font().family(), QStringLiteral("A"));
    EXPECT_FALSE(d.options().color.has_value());
    // A chosen colour reaches options() and the sample's text colour and blanks the button
    // caption; chooseDefault clears the colour again and puts (None) back.
    d.cpbFontColor->chooseColor(QColor(Qt::blue));
    EXPECT_EQ(d.options().color, QColor(Qt::blue));
    EXPECT_TRUE(d.cpbFontColor->text().isEmpty());
    EXPECT_EQ(d.pnlSample->palette().color(QPalette::WindowText), QColor(Qt::blue));
    d.cpbFontColor->chooseDefault();
    EXPECT_FALSE(d.options().color.has_value());
    EXPECT_EQ(d.cpbFontColor->text(), QStringLiteral("(None)"));
}

TEST(ListDialog, TheTypeDecidesTheStyleButtonsAndTheHeader)
{
    struct Case {
        // A member pointer, so one loop can check each type's radio button on the same dialog.
        QRadioButton *TfrmList::*type;
        QStringList captions; // empty: the style group is hidden
        bool header;
    };
    const Case cases[] = {
        {&TfrmList::optTypeNum,
         {QStringLiteral("1, 2, 3"), QStringLiteral("I, II, III"), QStringLiteral("i, ii, iii"),
          QStringLiteral("A, B, C"), QStringLiteral("a, b, c")},
         true},
        {&TfrmList::optTypeDef, {}, false},
        {&TfrmList::optTypeBullet,
         {QStringLiteral("Bullet"), QStringLiteral("Circle"), QStringLiteral("Disk"), QStringLiteral("Square")},
         true},
        {&TfrmList::optTypeNone, {}, false},
    };
    TfrmList d;
    EXPECT_TRUE(d.cancelButton()->isDefault());
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // Style 3 is checked before each switch so the later check on optStyle1 shows that
        // changing the type puts the choice back on the first style.
        d.optStyle3->setChecked(true);
        (d.*c.type)->setChecked(true);
        EXPECT_EQ(d.grpStyle->isHidden(), c.captions.isEmpty());
        EXPECT_EQ(d.txtHeader->isEnabled(), c.header);
        if (c.captions.isEmpty())
            continue;
        QStringList shown;
        // Only visible buttons are collected: numbering shows all five, bullets four, so the fifth
        // is hidden for bullets.
        for (QRadioButton *b : {d.optStyle1, d.optStyle2, d.optStyle3, d.optStyle4, d.optStyle5})
            if (!b->isHidden())
                shown << b->text();
        EXPECT_EQ(shown, c.captions);
        EXPECT_TRUE(d.optStyle1->isChecked());
    }
}

TEST(ListDialog, ImportReplacesTheLinesWhenTheFileExists)
{
    TempTree tree;
    TfrmList d;
    d.memList->setPlainText(QStringLiteral("old"));
    // No file at the path: the box keeps its old text.
    d.importList(tree.path(QStringLiteral("missing.txt")));
    EXPECT_EQ(d.memList->toPlainText(), QStringLiteral("old"));
    // CR LF breaks split the lines, and the closing break adds no empty line.
    d.importList(tree.write(QStringLiteral("items.txt"), "one\r\ntwo\r\n"));
    EXPECT_EQ(d.options().lines, QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    // A list written in Windows-1252 comes out in its own bytes.
    d.importList(tree.write(QStringLiteral("latin.txt"), "caf\xE9\r\n"));
    // The byte \xE9 comes back as the same single byte inside the list item.
    EXPECT_EQ(ListMarkup::BuildList(d.options()), "<ul>\r\n    <li>caf\xE9</li>\r\n</ul>");
}

TEST(RuleDialog, PixelModeTakesThePreviewWidthAndColourTicksItsBox)
{
    TfrmRule d;
    // Shown so the frames have laid-out widths for the preview to be measured against.
    d.show();
    d.cboWidth->setCurrentIndex(5);
    const int previewWidth = d.pnlSample->width();
    // Integer division comes first: the frame width is cut to whole percent steps, so a 250-pixel
    // frame gives steps of 2 and a 50 percent preview of 100.
    EXPECT_EQ(previewWidth, 50 * (d.frameExample->width() / 100));
    // Switching to pixels copies the preview's current width into the text box and swaps the combo
    // for it; going back to percent hides the box but keeps the typed 123.
    d.optPixels->setChecked(true);
    EXPECT_EQ(d.txtWidth->text(), QString::number(previewWidth));
    EXPECT_FALSE(d.txtWidth->isHidden());
    EXPECT_TRUE(d.cboWidth->isHidden());
    d.txtWidth->setText(QStringLiteral("123"));
    EXPECT_EQ(d.pnlSample->width(), 123);
    d.optPercent->setChecked(true);
    EXPECT_TRUE(d.txtWidth->isHidden());
    EXPECT_EQ(d.txtWidth->text(), QStringLiteral("123"));

    EXPECT_FALSE(d.chkColor->isChecked());
    d.cpbColor->chooseColor(QColor(Qt::green));
    // Choosing a colour ticks the box by itself, and the colour also paints the sample's
    // background.
    EXPECT_TRUE(d.chkColor->isChecked());
    EXPECT_EQ(d.options().color, QColor(Qt::green));
    EXPECT_EQ(d.pnlSample->palette().color(QPalette::Window), QColor(Qt::green));
}

TEST(FormListDialog, KindsShowTheirControlsAndAddAppendsARow)
{
    struct Case {
        FormMarkup::ListKind kind;
        const char *caption;
        bool multiSelect, alignment;
    };
    const Case cases[] = {
        {FormMarkup::ListKind::DropDown, "Insert Drop Down List (ComboBox)", false, true},
        {FormMarkup::ListKind::RadioGroup, "Insert Radio Button Group", false, false},
        {FormMarkup::ListKind::ListBox, "Insert Listbox", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        TfrmFormList d;
        // A fresh dialog per kind, so visibility set for one kind cannot carry into the next.
        d.setKind(c.kind);
        EXPECT_EQ(d.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(!d.chkMultiSelect->isHidden(), c.multiSelect) << c.caption;
        EXPECT_EQ(!d.grpAlignOptions->isHidden(), c.alignment) << c.caption;
        // Each kind starts on the default alignment button with one grid row; Add makes it two,
        // and Remove stays hidden afterwards.
        EXPECT_TRUE(d.alignButtons[FormMarkup::DefaultAlignIndex()]->isChecked());
        EXPECT_EQ(d.grdItems->rowCount(), 1);
        d.btnAdd->click();
        EXPECT_EQ(d.options().rows.size(), 2);
        EXPECT_TRUE(d.btnRemove->isHidden());
    }
}

// Qt names a family installed by two foundries "Family [foundry]"; the list offers the family once,
// by its own name, and that name is what a click writes into face.
TEST(FontDialog, FamiliesOfSeveralFoundriesAreListedAndWrittenByTheirOwnName)
{
    QString foundryName;
    // The last family whose name ends in a bracketed foundry is kept; any one of them serves.
    for (const QString &family : QFontDatabase::families())
        if (family.endsWith(QLatin1Char(']')) && family.contains(QStringLiteral(" [")))
            foundryName = family;
    if (foundryName.isEmpty())
        GTEST_SKIP() << "no family of several foundries is installed";
    // The family is the text before the space and bracket.
    const QString family = foundryName.left(foundryName.indexOf(QStringLiteral(" [")));

    TfrmFont d;
    d.show();
    QStringList listed;
    for (int row = 0; row < d.lstFontList->count(); ++row)
        listed << d.lstFontList->item(row)->text();
    EXPECT_EQ(listed.filter(QStringLiteral(" [")), QStringList());
    EXPECT_EQ(listed.count(family), 1);
    QListWidgetItem *item = d.lstFontList->findItems(family, Qt::MatchExactly).value(0);
    ASSERT_TRUE(item);
    // Scrolled into view first so the item's rectangle lies inside the viewport the click goes to.
    d.lstFontList->scrollToItem(item);
    QTest::mouseClick(d.lstFontList->viewport(), Qt::LeftButton, {}, d.lstFontList->visualItemRect(item).center());
    EXPECT_EQ(d.txtFont1->text(), family);
    // okClicked builds the tags, and face must hold the plain family name in UTF-8.
    d.okClicked();
    EXPECT_TRUE(d.openTags().contains("face=\"" + family.toUtf8() + "\"")) << d.openTags().constData();
}
