// Item editing of the site-map results: the values handed down a subtree (all, or only where they are
// still the profile's defaults), one item edited through the dialog (text, address, folder picture),
// several items at once, and Cancel.
#include "publishing/sitemap/SiteMapItemEditing.h"
#include "publishing/sitemap/SiteMapItemPropForm.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapTree.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SiteMapItemEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Home / a / b / c, three levels below the top, with a page beside a.
        home = add(nullptr, "Home", true);
        a = add(home, "a", true);
        b = add(a, "b", true);
        c = add(b, "c.html", false);
        page = add(home, "page.html", false);
    }

    // Every node starts at the profile's default frequency and priority, so the only-defaults test
    // can tell values set by hand from untouched ones. Path feeds the file-name label of the
    // dialog.
    TSiteMapNode *add(TSiteMapNode *parent, const char *name, bool folder)
    {
        TDataRec data;
        data.Path = QStringLiteral("/www/") + QLatin1String(name);
        data.Text = QLatin1String(name);
        data.URL = QStringLiteral("http://site.test/") + QLatin1String(name);
        data.IsFolder = folder;
        data.ChangeFreq = profile.DefFreq();
        data.Priority = profile.DefPri();
        return tree.AddNode(parent, data, folder ? smiFolder : smiPage);
    }

    TMapProfile profile;
    TSiteMapTree tree;
    TSiteMapNode *home = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *page = nullptr;
};

TEST_F(SiteMapItemEditingTest, SubItemsTakeTheValuesDownTheWholeSubtree)
{
    // With the only-defaults flag false, every descendant of a is overwritten, while a itself
    // keeps the defaults, monthly and 0.5.
    ApplyToSubItems(a, false, 0.9, cfDaily, profile);
    EXPECT_EQ(a->Data.ChangeFreq, cfMonthly) << "the node itself is left alone";
    EXPECT_EQ(a->Data.Priority, 0.5);
    for (TSiteMapNode *below : {b, c}) {
        EXPECT_EQ(below->Data.ChangeFreq, cfDaily) << below->Data.Text.toStdString();
        EXPECT_EQ(below->Data.Priority, 0.9) << below->Data.Text.toStdString();
    }
    EXPECT_EQ(page->Data.ChangeFreq, cfMonthly) << "outside the subtree";
}

TEST_F(SiteMapItemEditingTest, OnlyDefaultsReplacesEachValueOnItsOwn)
{
    b->Data.ChangeFreq = cfNever; // changed by hand: kept
    c->Data.Priority = 0.2;       // changed by hand: kept
    // Each field is checked on its own: b keeps its hand-set never but takes 0.8, and c takes
    // weekly but keeps its hand-set 0.2.
    ApplyToSubItems(a, true, 0.8, cfWeekly, profile);
    EXPECT_EQ(b->Data.ChangeFreq, cfNever);
    EXPECT_EQ(b->Data.Priority, 0.8);
    EXPECT_EQ(c->Data.ChangeFreq, cfWeekly);
    EXPECT_EQ(c->Data.Priority, 0.2);
}

TEST_F(SiteMapItemEditingTest, OneItemEditedThroughTheDialog)
{
    // The callback is registered before EditSiteMapItemProperties opens the dialog, and it checks
    // the dialog's starting values before changing anything.
    WhenModal<TfrmSiteMapItemProp>([](TfrmSiteMapItemProp &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Site Map Item"));
        EXPECT_EQ(d.lblLinkFileName->text(), QStringLiteral("/www/a"));
        EXPECT_EQ(d.cboChangeFreq->currentText(), QStringLiteral("monthly"));
        EXPECT_EQ(d.spinPriority->value(), 0.5);
        // The only-defaults box stays disabled until handing values down is checked.
        EXPECT_FALSE(d.chkApplySubPropDef->isEnabled());
        // Enter in the text box moves on to the address instead of closing the dialog.
        d.editLinkText->setFocus();
        d.editLinkText->setText(QStringLiteral("Articles"));
        QTest::keyClick(d.editLinkText, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.editLinkURL->setText(QStringLiteral("http://site.test/articles/"));
        d.cboChangeFreq->setCurrentIndex(cfHourly);
        d.spinPriority->setValue(0.7);
        d.chkApplySubProp->setChecked(true);
        EXPECT_TRUE(d.chkApplySubPropDef->isEnabled());
        d.okButton()->click();
    });
    // a is passed both as the focused node and as the sole selection, and a true result means OK
    // was pressed.
    ASSERT_TRUE(EditSiteMapItemProperties(tree, a, {a}, profile));
    EXPECT_EQ(a->Data.Text, QStringLiteral("Articles"));
    // The tree model's display text changes too, not just the node's data.
    EXPECT_EQ(tree.data(tree.IndexOfNode(a)).toString(), QStringLiteral("Articles"));
    EXPECT_EQ(a->Data.URL, QStringLiteral("http://site.test/articles/"));
    EXPECT_EQ(a->Data.ChangeFreq, cfHourly);
    EXPECT_DOUBLE_EQ(a->Data.Priority, 0.7);
    // Checking the hand-down box passed hourly two levels down, to c.
    EXPECT_EQ(c->Data.ChangeFreq, cfHourly) << "handed down to the grandchild";

    // An address ending in "/" makes a page item a folder for the writer.
    WhenModal<TfrmSiteMapItemProp>([](TfrmSiteMapItemProp &d) {
        d.editLinkURL->setText(QStringLiteral("http://site.test/page/"));
        // Return in the address box accepts the dialog, unlike Return in the text box.
        QTest::keyClick(d.editLinkURL, Qt::Key_Return);
    });
    ASSERT_TRUE(EditSiteMapItemProperties(tree, page, {page}, profile));
    EXPECT_EQ(page->ImageIndex, smiFolder);
}

TEST_F(SiteMapItemEditingTest, SeveralItemsShareFrequencyAndPriorityAndCancelChangesNothing)
{
    // The dialog starts from the first selected item's priority, so c gets a value that differs
    // from page's default.
    c->Data.Priority = 0.3;
    WhenModal<TfrmSiteMapItemProp>([](TfrmSiteMapItemProp &d) {
        EXPECT_EQ(d.lblLinkFileName->text(), QStringLiteral("Multiple Files Selected"));
        EXPECT_FALSE(d.editLinkText->isEnabled());
        EXPECT_FALSE(d.editLinkURL->isEnabled());
        EXPECT_DOUBLE_EQ(d.spinPriority->value(), 0.3) << "from the first selected item";
        d.cboChangeFreq->setCurrentIndex(cfYearly);
        d.spinPriority->setValue(0.1);
        d.okButton()->click();
    });
    // A null focus with two selected nodes makes the dialog edit only frequency and priority, so
    // text and address stay as they were.
    ASSERT_TRUE(EditSiteMapItemProperties(tree, nullptr, {c, page}, profile));
    for (TSiteMapNode *node : {c, page}) {
        EXPECT_EQ(node->Data.ChangeFreq, cfYearly);
        EXPECT_DOUBLE_EQ(node->Data.Priority, 0.1);
    }
    EXPECT_EQ(c->Data.Text, QStringLiteral("c.html"));
    EXPECT_EQ(page->Data.URL, QStringLiteral("http://site.test/page.html"));

    WhenModal<TfrmSiteMapItemProp>([](TfrmSiteMapItemProp &d) {
        d.editLinkText->setText(QStringLiteral("changed"));
        d.cboChangeFreq->setCurrentIndex(cfNever);
        d.cancelButton()->click();
    });
    // Cancel returns false, and neither the typed text nor the chosen frequency reaches b.
    EXPECT_FALSE(EditSiteMapItemProperties(tree, b, {b}, profile));
    EXPECT_EQ(b->Data.Text, QStringLiteral("b"));
    EXPECT_EQ(b->Data.ChangeFreq, cfMonthly);
}

TEST(SiteMapItemPropForm, APriorityOutsideZeroToOneLeavesTheBoxAsItWas)
{
    TfrmSiteMapItemProp dialog;
    // 0.4 is accepted first; 7, -1 and NaN are each ignored, so the box still shows 0.4.
    for (double priority : {0.4, 7.0, -1.0, std::nan("")})
        SetPrioritySpin(dialog.spinPriority, priority);
    EXPECT_DOUBLE_EQ(dialog.spinPriority->value(), 0.4);
}

} // namespace
