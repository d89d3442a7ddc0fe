// The page transition element for every effect and direction, and how the wizard steps through
// its pages and offers the directions of each effect.
#include "markup/transition/PageTransitionForm.h"
#include "markup/transition/PageTransitionMarkup.h"
#include "support/TableRows.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace PageTransitionMarkup;

namespace {

// Linear search of TransitionTypes() by name that returns the matching position, or -1 when no
// type has that name; the tests use the position both as the type number in TransitionOptions and
// as the row of the type list, so they name effects instead of hard-coding indexes.
int typeIndex(const QString &name)
{
    const std::vector<TransitionType> &types = TransitionTypes();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].name == name)
            return int(i);
    return -1;
}

} // namespace

// Each row's vector gives, at the index of a direction button, the Transition number that
// direction must produce; a type with a single number is checked with direction 0 only.
TEST(PageTransitionMarkup, EveryEffectAndDirectionGivesItsNumber)
{
    // Each type with the numbers of its directions in button order (one number: no directions).
    const std::pair<const char *, std::vector<int>> table[] = {
        {"Blinds", {8, 9}},
        {"Box", {0, 1}},
        {"Circle", {2, 3}},
        {"Checkerboard", {10, 11}},
        {"Split", {13, 14, 15, 16}},
        {"Strips", {17, 18, 19, 20}},
        {"Random Disolve", {12}},
        {"Random bars", {22, 21}},
        {"Random", {23}},
        {"Wipe", {4, 5, 7, 6}},
    };
    for (const auto &[name, numbers] : table) {
        const int type = typeIndex(QString::fromUtf8(name));
        ASSERT_GE(type, 0) << name;
        for (size_t direction = 0; direction < numbers.size(); ++direction) {
            const TransitionOptions options{QStringLiteral("Page-Exit"), 5, type, int(direction)};
            EXPECT_EQ(BuildPageTransition(options), "<meta http-equiv=\"Page-Exit\" content=\"revealTrans(Duration=5,"
                                                    "Transition="
                                                        + QByteArray::number(numbers[direction]) + ")\">")
                << name << " " << direction;
        }
    }
    // The table covers every type but one, so adding a type without a table row fails here; the
    // extra type is checked on the next lines.
    EXPECT_EQ(TransitionTypes().size(), std::size(table) + 1);
    // Default-constructed options give Page-Enter, duration 2 and the blend effect, which has no
    // Transition number.
    EXPECT_EQ(BuildPageTransition({}), "<meta http-equiv=\"Page-Enter\" content=\"blendTrans(Duration=2)\">");
    // Type 0 with direction 3 still yields blendTrans without a Transition, so the direction is
    // ignored for that type, and a duration of 0 is written as 0 rather than replaced by the
    // default.
    EXPECT_EQ(BuildPageTransition({QStringLiteral("Site-Enter"), 0, 0, 3}),
              "<meta http-equiv=\"Site-Enter\" content=\"blendTrans(Duration=0)\">");
}

TEST(PageTransitionWizard, NextAndBackShowOnePageWithItsButtons)
{
    TfrmPageTrans d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Page Transition Wizard"));
    // One wizard state: the move to call first (a member-function pointer, null for the state
    // right after show), the page expected afterwards and the expected enabled state of Back, Next
    // and Finish.
    struct Step {
        void (TfrmPageTrans::*move)();
        int page;
        bool back, next, finish;
    };
    // Walks forward to page 3 and back again: Back is disabled only on page 1, and Finish replaces
    // Next only on page 3.
    const Step steps[] = {
        {nullptr, 1, false, true, false},
        {&TfrmPageTrans::next, 2, true, true, false},
        {&TfrmPageTrans::next, 3, true, false, true},
        {&TfrmPageTrans::back, 2, true, true, false},
        {&TfrmPageTrans::back, 1, false, true, false},
    };
    d.show();
    for (const Step &s : steps) {
        SCOPED_TRACE(RowLabel(steps, s));
        if (s.move)
            (d.*s.move)();
        EXPECT_EQ(d.page(), s.page);
        // Exactly one panel is visible, the one at index page - 1; e.g. on page 2 only pnlSecond.
        const QWidget *panels[] = {d.pnlFirst, d.pnlSecond, d.pnlThird};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panels[i]->isVisible(), i + 1 == s.page) << s.page << " panel " << i;
        EXPECT_EQ(d.btnBack->isEnabled(), s.back) << s.page;
        EXPECT_EQ(d.btnNext->isEnabled(), s.next) << s.page;
        EXPECT_EQ(d.btnFinish->isEnabled(), s.finish) << s.page;
    }
    // Paging without changing any choice leaves the markup equal to that of default options.
    EXPECT_EQ(d.markup(), "<meta http-equiv=\"Page-Enter\" content=\"blendTrans(Duration=2)\">");
}

TEST(PageTransitionWizard, EachEffectOffersItsDirectionsWithTheFirstChosen)
{
    TfrmPageTrans d;
    d.show();
    // Collects, in button order, the captions of direction buttons not hidden themselves; isHidden
    // reads the button's own flag, so this works even while their page is not the one shown.
    const auto shownCaptions = [&d] {
        QStringList captions;
        for (const QRadioButton *button : d.optDir)
            if (!button->isHidden())
                captions << button->text();
        return captions;
    };
    EXPECT_EQ(d.lblOption->text(), QStringLiteral("No Additional Options"));
    EXPECT_TRUE(shownCaptions().isEmpty());

    d.lstTransType->setCurrentRow(typeIndex(QStringLiteral("Box")));
    EXPECT_EQ(shownCaptions(), QStringList({QStringLiteral("In"), QStringLiteral("Out")}));
    // Choosing the second direction here checks that the next effect does not keep it: after
    // switching to Split the first direction is checked again.
    d.optDir[1]->setChecked(true);
    d.lstTransType->setCurrentRow(typeIndex(QStringLiteral("Split")));
    EXPECT_EQ(d.lblOption->text(), QStringLiteral("Direction:"));
    EXPECT_EQ(shownCaptions(), QStringList({QStringLiteral("Vertical In"), QStringLiteral("Vertical Out"),
                                            QStringLiteral("Horizontal In"), QStringLiteral("Horizontal Out")}));
    EXPECT_TRUE(d.optDir[0]->isChecked());
    d.lstTransType->setCurrentRow(typeIndex(QStringLiteral("Random")));
    EXPECT_EQ(d.lblOption->text(), QStringLiteral("No Additional Options"));
    EXPECT_TRUE(shownCaptions().isEmpty());

    // Site exit, duration 3 and Wipe's third direction give Transition=7, the value at index 2 of
    // Wipe's table row {4, 5, 7, 6}.
    d.optSiteExit->setChecked(true);
    d.spinDuration->setValue(3);
    d.lstTransType->setCurrentRow(typeIndex(QStringLiteral("Wipe")));
    d.optDir[2]->setChecked(true);
    EXPECT_EQ(d.markup(), "<meta http-equiv=\"Site-Exit\" content=\"revealTrans(Duration=3,Transition=7)\">");
}
