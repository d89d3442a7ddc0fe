/*
 * Exercises DialogBase through NameDialog, a one-field dialog whose acceptInput refuses an empty
 * field. ExecuteName opens it through ExecuteDialog with a setup step that fills the field and a
 * step that copies the field back out, and the tests arm WhenModal with the clicks or keys to send
 * before calling it. They cover the program-wide button captions, result copying only after OK,
 * Escape and Enter, OK being vetoed by acceptInput, and the help button and F1 opening the help
 * start page.
 */
#include "support/DialogRunner.h"

#include "platform/DialogBase.h"
#include "platform/FlatButton.h"
#include "platform/HelpUnit.h"
#include "platform/StartupGlobals.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog with one field that refuses OK while the field is empty.
class NameDialog : public DialogBase
{
public:
    // The button row is added last so it sits below the field; the help topic is set before the
    // row is built.
    explicit NameDialog(QWidget *parent = nullptr) : DialogBase(parent)
    {
        setHelpTopic(QStringLiteral("name.html"));
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
        layout->addLayout(createButtonRow());
    }
    QLineEdit *field;
    int checks = 0;

protected:
    // Counts every call so a test can tell that OK consulted the check, and accepts only a
    // non-empty field.
    bool acceptInput() override
    {
        ++checks;
        return !field->text().isEmpty();
    }
};

// Returns true only when the dialog ended with OK; the second lambda is what writes name, so after
// Cancel or Escape name keeps its old value.
bool ExecuteName(const QString &start, QString &name)
{
    return ExecuteDialog<NameDialog>([&](NameDialog &d) { d.field->setText(start); },
                                     [&](NameDialog &d) { name = d.field->text(); });
}

// Resets the caption setting to false on scope exit, even when an assertion leaves the test early,
// so later tests see the same captions.
struct CaptionGuard {
    ~CaptionGuard() { SetDialogButtonCaptions(false); }
};

} // namespace

TEST(DialogBase, ButtonsTakeTheProgramWideCaptions)
{
    CaptionGuard guard;
    struct Case {
        bool standard;
        const char *ok;
        const char *cancel;
    };
    // A new dialog is built after each change of the setting so it reads the current one; OK stays
    // the default button in both cases.
    for (const Case c : {Case{false, "Cool", "No Way!"}, Case{true, "OK", "Cancel"}}) {
        SetDialogButtonCaptions(c.standard);
        NameDialog dialog;
        EXPECT_EQ(dialog.okButton()->text(), QLatin1String(c.ok));
        EXPECT_EQ(dialog.cancelButton()->text(), QLatin1String(c.cancel));
        EXPECT_TRUE(dialog.okButton()->isDefault());
    }
}

TEST(DialogBase, EntryCopiesResultsOnlyAfterOk)
{
    QString name = QStringLiteral("unchanged");
    WhenModal<NameDialog>([](NameDialog &d) {
        d.field->setText(QStringLiteral("typed"));
        d.cancelButton()->click();
    });
    EXPECT_FALSE(ExecuteName(QStringLiteral("start"), name));
    EXPECT_EQ(name, QStringLiteral("unchanged"));

    WhenModal<NameDialog>([](NameDialog &d) {
        d.field->setText(QStringLiteral("typed"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(ExecuteName(QStringLiteral("start"), name));
    EXPECT_EQ(name, QStringLiteral("typed"));
}

TEST(DialogBase, EscapeCancelsAndEnterPressesOk)
{
    QString name;
    // Escape cancels although the field holds a valid "x"; Return presses the default OK, which
    // copies the unchanged start text out.
    WhenModal<NameDialog>([](NameDialog &d) { QTest::keyClick(d.field, Qt::Key_Escape); });
    EXPECT_FALSE(ExecuteName(QStringLiteral("x"), name));

    WhenModal<NameDialog>([](NameDialog &d) { QTest::keyClick(d.field, Qt::Key_Return); });
    EXPECT_TRUE(ExecuteName(QStringLiteral("x"), name));
    EXPECT_EQ(name, QStringLiteral("x"));
}

// The first click finds an empty field: the check runs once and the dialog stays open; after text
// is entered the second click closes it as Accepted.
TEST(DialogBase, OkStaysOpenWhileTheDialogsCheckFails)
{
    NameDialog dialog;
    dialog.show();
    dialog.okButton()->click();
    EXPECT_EQ(dialog.checks, 1);
    EXPECT_TRUE(dialog.isVisible());
    dialog.field->setText(QStringLiteral("n"));
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(DialogBase, HelpButtonAndF1OpenTheHelpStartPage)
{
    OpenedUrls opened;
    NameDialog dialog;
    dialog.show();
    // Makes the dialog the active window so the F1 key click is delivered to it.
    QApplication::setActiveWindow(&dialog);
    ASSERT_NE(dialog.helpButton(), nullptr);
    EXPECT_EQ(dialog.helpButton()->size(), QSize(25, 25));
    EXPECT_EQ(dialog.helpButton()->GlyphLayout(), TGlyphLayout::glGlyphTop);
    EXPECT_FALSE(dialog.helpButton()->Glyph().isNull());

    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
    QTest::keyClick(dialog.field, Qt::Key_F1);
    // Both routes open the general start page, not a page for the dialog's own topic.
    EXPECT_EQ(opened.urls, (QStringList{HelpStartPageURL, HelpStartPageURL}));

    // With F1 help off, F1 opens nothing, so the count stays at the two earlier openings.
    dialog.setF1Help(false);
    QTest::keyClick(dialog.field, Qt::Key_F1);
    EXPECT_EQ(opened.urls.size(), 2);
}
