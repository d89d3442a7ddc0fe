// The frame designer's window: its preview follows the layout and the sizes chosen, clicking a
// frame shows that frame's attributes, and the command puts the frameset into the open page.
#include "../InsertCommandsFixture.h"
#include "commands/CommandNumbers.h"
#include "markup/frames/FrameCommands.h"
#include "markup/frames/FrameDesForm.h"
#include "platform/StartupGlobals.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace FrameDesigner;

namespace {

// Collects every entry of the list in index order, so a whole list can be compared with
// FrameStyleNames or PercentItems in one expectation.
QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Selects the entry whose text matches exactly. A missing text records a fatal failure, which
// returns from this helper only, and the current index stays as it was.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
}

// The dialog marks the selected frame by painting the panel's background in its parent's highlight
// colour, so a panel counts as selected when the two colours match.
bool highlighted(const FramePanel *panel)
{
    return panel->palette().color(QPalette::Window) == panel->parentWidget()->palette().color(QPalette::Highlight);
}

} // namespace

TEST(FrameDesignerDialog, OpensOnTheFourFrameLayoutWithTheTopFrameSelected)
{
    TfrmFrameDes d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Frame Designer"));
    EXPECT_EQ(d.helpTopic(), QStringLiteral("framedes.html"));
    EXPECT_EQ(d.okButton()->text(), Globals().OKButtonCaption);
    EXPECT_EQ(d.cancelButton()->text(), Globals().CancelButtonCaption);
    EXPECT_EQ(items(d.cboFrameStyle), FrameStyleNames());
    EXPECT_EQ(d.cboFrameStyle->currentIndex(), 0);
    EXPECT_EQ(d.pnlMain->contentsRect().size(), PreviewSize);
    // Panels sit in the preview's client area, inside its bevel.
    EXPECT_EQ(d.pnlTop->geometry(), QRect(1, 1, 200, 30));
    // The bottom frame's 30 pixels end the client area: 1 + 300 − 30 = 271.
    EXPECT_EQ(d.pnlbtm->geometry(), QRect(1, 271, 200, 30));
    // The left frame takes 10 % of the 200-pixel width, which is 20 pixels, and the 240 pixels
    // left between the top and bottom frames.
    EXPECT_EQ(d.pnlLeft->geometry(), QRect(1, 31, 20, 240));
    EXPECT_TRUE(highlighted(d.pnlTop));
    EXPECT_FALSE(highlighted(d.pnlLeft));
    EXPECT_TRUE(d.cboFrameHeight->isEnabled());
    // The top frame spans the full width, so only its height can be chosen.
    EXPECT_FALSE(d.cboFrameWidth->isEnabled());
    EXPECT_EQ(items(d.cboFrameHeight), PercentItems(80));
    EXPECT_EQ(d.cboFrameHeight->currentText(), QStringLiteral("10 %"));
    EXPECT_EQ(d.cboFrameScrolling->currentText(), QStringLiteral("Auto"));
    EXPECT_TRUE(d.chkResize->isChecked());
    EXPECT_FALSE(d.chkBorder->isChecked());
    EXPECT_FALSE(d.spnBorder->isEnabled());
}

TEST(FrameDesignerDialog, ClickingAFrameShowsItsAttributesAndSizes)
{
    TfrmFrameDes d;
    // The name typed here goes to the top frame, which is the one selected. Clicking the top frame
    // again later shows it once more.
    d.txtFrameName->setText(QStringLiteral("banner"));
    QTest::mouseClick(d.pnlLeft, Qt::LeftButton);
    EXPECT_EQ(d.design().selectedFrame(), LeftFrame);
    EXPECT_TRUE(highlighted(d.pnlLeft));
    EXPECT_FALSE(highlighted(d.pnlTop));
    EXPECT_TRUE(d.txtFrameName->text().isEmpty());
    EXPECT_TRUE(d.cboFrameWidth->isEnabled() && d.cboFrameHeight->isEnabled());
    EXPECT_EQ(items(d.cboFrameWidth), PercentItems(90));
    EXPECT_EQ(d.cboFrameWidth->currentText(), QStringLiteral("10 %"));
    // 80 % is the left frame's 240 of 300 pixels.
    EXPECT_EQ(d.cboFrameHeight->currentText(), QStringLiteral("80 %"));
    // Showing a frame stores nothing into it.
    EXPECT_EQ(d.design().frame(LeftFrame).height, 80);

    choose(d.cboFrameWidth, QStringLiteral("30 %"));
    // 30 % of 200 is 60, and the right frame keeps the other 140.
    EXPECT_EQ(d.pnlLeft->width(), 60);
    EXPECT_EQ(d.pnlRight->width(), 140);
    QTest::mouseClick(d.pnlTop, Qt::LeftButton);
    EXPECT_EQ(d.txtFrameName->text(), QStringLiteral("banner"));
    choose(d.cboFrameHeight, QStringLiteral("30 %"));
    // 30 % of 300 is 90. The left column shrinks to 300 − 90 − 30 = 180, and the bottom frame
    // keeps its 30.
    EXPECT_EQ(d.pnlTop->height(), 90);
    EXPECT_EQ(d.pnlLeft->height(), 180);
    EXPECT_EQ(d.pnlbtm->height(), 30);
    QTest::mouseClick(d.pnlRight, Qt::LeftButton);
    // The right frame reports the space it was given: 180 of 300 pixels is 60 %, and 140 of 200 is
    // 70 %.
    EXPECT_EQ(d.cboFrameHeight->currentText(), QStringLiteral("60 %"));
    EXPECT_EQ(d.cboFrameWidth->currentText(), QStringLiteral("70 %"));
}

TEST(FrameDesignerDialog, TheBorderWidthCountsOnlyWhileTheBorderIsOn)
{
    TfrmFrameDes d;
    d.spnBorder->setValue(7); // ignored: the border is off
    d.chkBorder->setChecked(true);
    EXPECT_TRUE(d.spnBorder->isEnabled());
    // The value set while the spin box was disabled was dropped, so it starts from 0 once the
    // border is switched on.
    EXPECT_EQ(d.spnBorder->value(), 0);
    d.spnBorder->setValue(3);
    d.chkResize->setChecked(false);
    choose(d.cboFrameScrolling, QStringLiteral("No"));
    d.txtFrameURL->setText(QStringLiteral("top.html"));
    // Each OK click rebuilds markup() from the fields as they stand, and the second click below
    // relies on this.
    d.okButton()->click();
    // The top frame's name is empty because none was typed. Turning resize off adds noresize, and
    // the width 3 is written as frameborder.
    EXPECT_TRUE(d.markup().contains(R"(    <frame name="" src="top.html" marginwidth="10" marginheight="10" )"
                                    R"(scrolling="no" frameborder="3" noresize>)"
                                    "\r\n"))
        << d.markup().constData();

    d.chkBorder->setChecked(false);
    EXPECT_FALSE(d.spnBorder->isEnabled());
    d.chkBorder->setChecked(true);
    // Switching the border off and on again keeps the width that was entered.
    EXPECT_EQ(d.spnBorder->value(), 3);
    d.chkBorder->setChecked(false);
    d.okButton()->click();
    // With the border off, frameborder is written as 0 even though the spin box still holds 3.
    EXPECT_TRUE(d.markup().contains(R"(scrolling="no" frameborder="0" noresize>)")) << d.markup().constData();
}

TEST(FrameDesignerDialog, ALayoutOfTwoColumnsOffersWidthsOnly)
{
    TfrmFrameDes d;
    d.txtFrameName->setText(QStringLiteral("old"));
    choose(d.cboFrameStyle, QStringLiteral("Left Two Frame"));
    EXPECT_FALSE(d.pnlTop->isVisibleTo(&d));
    EXPECT_FALSE(d.pnlbtm->isVisibleTo(&d));
    EXPECT_EQ(d.design().selectedFrame(), LeftFrame);
    EXPECT_TRUE(highlighted(d.pnlLeft));
    EXPECT_TRUE(d.cboFrameWidth->isEnabled());
    EXPECT_FALSE(d.cboFrameHeight->isEnabled());
    // With no top or bottom frame, the left column runs the full 300-pixel height.
    EXPECT_EQ(d.pnlLeft->geometry(), QRect(1, 1, 20, 300));
    choose(d.cboFrameWidth, QStringLiteral("30 %"));
    // The right frame starts after the left frame's 60 pixels, at 1 + 60 = 61, and keeps the
    // remaining 140.
    EXPECT_EQ(d.pnlRight->geometry(), QRect(61, 1, 140, 300));
    d.okButton()->click();
    EXPECT_TRUE(d.markup().contains("<frameset cols=\"30%,*\" border=\"0\">\r\n"));
    // The name typed while the top frame was selected is not written, because this layout has no
    // top frame.
    EXPECT_FALSE(d.markup().contains("old"));
}

TEST_F(InsertCommands, FrameDesignerPutsTheFramesetAtTheCaret)
{
    // Registers the frame commands so that run(Cmd::FrameDesigner) opens the designer.
    RegisterFrameCommands(registry, services);
    openWordPage();
    // The callback is queued before run so that it acts on the dialog the command opens modally.
    WhenModal<TfrmFrameDes>([](TfrmFrameDes &d) {
        choose(d.cboFrameStyle, QStringLiteral("Header Two Frame"));
        d.txtFrameName->setText(QStringLiteral("header"));
        d.txtFrameURL->setText(QStringLiteral("head.html"));
        // Clicking the bottom frame moves the selection. The next name therefore goes to the
        // second frame, whose source stays empty.
        QTest::mouseClick(d.pnlbtm, Qt::LeftButton);
        d.txtFrameName->setText(QStringLiteral("main"));
        d.okButton()->click();
    });
    run(Cmd::FrameDesigner);
    // rows="10%,*": the header keeps its default 10 %, and the second frame takes the rest.
    EXPECT_EQ(body(), QByteArray("<!-- Frames are to be placed in the top of an -->\r\n"
                                 "<!--      HTML page BEFORE the BODY tag       -->\r\n"
                                 "<frameset rows=\"10%,*\" border=\"0\">\r\n"
                                 "    <frame name=\"header\" src=\"head.html\" marginwidth=\"10\" marginheight=\"10\" "
                                 "scrolling=\"auto\" frameborder=\"0\">\r\n"
                                 "    <frame name=\"main\" src=\"\" marginwidth=\"10\" marginheight=\"10\" "
                                 "scrolling=\"auto\" frameborder=\"0\">\r\n"
                                 "</frameset>\r\n"));
    EXPECT_GE(host.focused, 1);

    // Cancel leaves the page as it was.
    const QByteArray before = activeBytes();
    // Cancel is clicked at once, so the page bytes must match those saved before the command ran.
    WhenModal<TfrmFrameDes>([](TfrmFrameDes &d) { d.cancelButton()->click(); });
    run(Cmd::FrameDesigner);
    EXPECT_EQ(activeBytes(), before);
}
