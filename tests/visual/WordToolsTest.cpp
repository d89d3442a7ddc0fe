// The spelling check and the thesaurus on the source editor and on the real visual editor, with
// the system's dictionaries.
#include "VisualEditorFixture.h"
#include "documents/editor/LiveSpeller.h"
#include "documents/editor/SpellingDialog.h"
#include "documents/editor/SynMemo.h"
#include "support/DialogRunner.h"
#include "visual/Thesaurus.h"
#include "visual/VisualSpelling.h"

#include <Qsci/qsciscintilla.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Answers the spelling dialog: each misspelt word it shows is replaced by the next text given,
// or ignored when that text is empty; the words shown are collected.
void answerSpelling(QStringList replacements, QStringList &shown)
{
    WhenModal<QDialog>([replacements, &shown](QDialog &dialog) mutable {
        const auto step = [&dialog, &shown](const QString &replacement) {
            for (QLabel *label : dialog.findChildren<QLabel *>())
                if (label->text().startsWith(QStringLiteral("Not in dictionary: ")))
                    shown.append(label->text().mid(19));
            const QString button = replacement.isEmpty() ? QStringLiteral("Ignore") : QStringLiteral("Change");
            dialog.findChild<QLineEdit *>()->setText(replacement);
            for (QPushButton *candidate : dialog.findChildren<QPushButton *>())
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
        };
        for (const QString &replacement : replacements) {
            if (!dialog.isVisible())
                return;
            step(replacement);
        }
        if (dialog.isVisible())
            dialog.reject();
    });
}

// Answers the thesaurus dialog with the synonym that starts with Choice.
void answerThesaurus(const QString &choice, QStringList &meanings)
{
    WhenModal<QDialog>([choice, &meanings](QDialog &dialog) {
        const QList<QListWidget *> lists = dialog.findChildren<QListWidget *>();
        QListWidget *meaningList = lists.at(0);
        QListWidget *synonymList = lists.at(1);
        for (int row = 0; row < meaningList->count(); ++row) {
            meanings.append(meaningList->item(row)->text());
            meaningList->setCurrentRow(row);
            for (int s = 0; s < synonymList->count(); ++s)
                if (synonymList->item(s)->text().startsWith(choice)) {
                    synonymList->setCurrentRow(s);
                    dialog.findChild<QDialogButtonBox *>()->accepted();
                    return;
                }
        }
        dialog.reject();
    });
}

TEST(WordToolsTest, ThesaurusFindsMeaningsOfTheInstalledDictionary)
{
    const Thesaurus thesaurus;
    ASSERT_TRUE(thesaurus.isAvailable());
    const QList<Thesaurus::Meaning> meanings = thesaurus.lookup(QStringLiteral("Happy"));
    ASSERT_FALSE(meanings.isEmpty());
    bool glad = false;
    for (const Thesaurus::Meaning &meaning : meanings)
        glad = glad || meaning.synonyms.contains(QStringLiteral("glad"));
    EXPECT_TRUE(glad);
    EXPECT_TRUE(thesaurus.lookup(QStringLiteral("qwzxv")).isEmpty());
    EXPECT_EQ(Thesaurus::plainWord(QStringLiteral("fortunate (similar term)")), QStringLiteral("fortunate"));
}

TEST(WordToolsTest, SourceEditorWordIsReplacedFromTheThesaurusAndSpellingWalksItsWords)
{
    PromptRecorder prompts;
    TSynMemo memo;
    memo.SetText("<p class=\"tesst\">I am happy with Velvor tday</p>");
    memo.Editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 23UL);
    QStringList meanings;
    answerThesaurus(QStringLiteral("glad"), meanings);
    EXPECT_TRUE(ShowThesaurus(memo, Thesaurus(), nullptr));
    EXPECT_FALSE(meanings.isEmpty());
    EXPECT_EQ(memo.Text(), QByteArray("<p class=\"tesst\">I am glad with Velvor tday</p>"));

    // The words inside the tag are not checked; the product name is always right.
    QObject::connect(&memo, &TSynMemo::OnSpellWord, &memo, &AcceptProductName);
    LiveSpeller speller;
    ASSERT_TRUE(speller.isAvailable());
    QStringList shown;
    answerSpelling({QStringLiteral("today")}, shown);
    EXPECT_EQ(RunSpellingDialog(memo, speller, nullptr), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("tday")});
    EXPECT_EQ(memo.Text(), QByteArray("<p class=\"tesst\">I am glad with Velvor today</p>"));
}

// In a windows-1252 page the spelling dialog finds a word after curly quotes and a euro sign and
// replaces just that word's bytes.
TEST(WordToolsTest, SpellingWalksTheWordsOfAWindows1252Page)
{
    PromptRecorder prompts;
    TSynMemo memo;
    memo.SetCharset(PageCharset::Windows1252());
    memo.LoadRawText("<p>\x93\x80 tday\x94 \x85</p>");
    QObject::connect(&memo, &TSynMemo::OnSpellWord, &memo, &AcceptProductName);
    LiveSpeller speller;
    ASSERT_TRUE(speller.isAvailable());
    QStringList shown;
    answerSpelling({QStringLiteral("today")}, shown);
    EXPECT_EQ(RunSpellingDialog(memo, speller, nullptr), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("tday")});
    EXPECT_EQ(memo.RawText(), QByteArray("<p>\x93\x80 today\x94 \x85</p>"));
}

// The word at the caret of a windows-1252 page is looked up as the characters its bytes stand for.
TEST(WordToolsTest, ThesaurusLooksUpAWordOfAWindows1252Page)
{
    PromptRecorder prompts;
    TSynMemo memo;
    memo.SetCharset(PageCharset::Windows1252());
    memo.LoadRawText("<p>\x93na\xefve\x94</p>");
    memo.SetSelStart(6); // inside the word
    QString shownWord;
    WhenModal<QDialog>([&shownWord](QDialog &dialog) {
        shownWord = dialog.findChildren<QLineEdit *>().at(0)->text();
        dialog.reject();
    });
    EXPECT_FALSE(ShowThesaurus(memo, Thesaurus(), nullptr));
    EXPECT_EQ(shownWord, QStringLiteral("na\u00efve"));
    EXPECT_EQ(memo.RawText(), QByteArray("<p>\x93na\xefve\x94</p>"));
}

// Off any word the dialog opens empty; a word typed and looked up there gives the choice, which goes
// in at the caret.
TEST(WordToolsTest, ThesaurusOffAWordOpensEmptyAndInsertsTheChoiceAtTheCaret)
{
    PromptRecorder prompts;
    TSynMemo memo;
    memo.SetText("<p>one  two</p>");
    memo.Editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 7UL); // between the two blanks
    QString shownWord = QStringLiteral("unset");
    WhenModal<QDialog>([&shownWord](QDialog &dialog) {
        QLineEdit *lookedUp = dialog.findChildren<QLineEdit *>().at(0);
        shownWord = lookedUp->text();
        lookedUp->setText(QStringLiteral("happy"));
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Look Up"))
                button->click();
        const QList<QListWidget *> lists = dialog.findChildren<QListWidget *>();
        for (int row = 0; row < lists.at(0)->count(); ++row) {
            lists.at(0)->setCurrentRow(row);
            for (int s = 0; s < lists.at(1)->count(); ++s)
                if (lists.at(1)->item(s)->text().startsWith(QStringLiteral("glad"))) {
                    lists.at(1)->setCurrentRow(s);
                    dialog.findChild<QDialogButtonBox *>()->accepted();
                    return;
                }
        }
        dialog.reject();
    });
    EXPECT_TRUE(ShowThesaurus(memo, Thesaurus(), nullptr));
    EXPECT_EQ(shownWord, QString());
    EXPECT_EQ(memo.Text(), QByteArray("<p>one glad two</p>"));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

class VisualWordToolsTest : public VisualEditorFixture
{
};

TEST_F(VisualWordToolsTest, VisualPageIsSpellCheckedAndTakesThesaurusWords)
{
    load("<html><body><p title=\"tiitle\">Thiss is a tesst of Velvor, a happy tool.</p>"
         "<script>var wrongg;</script></body></html>");
    LiveSpeller speller;
    QStringList shown;
    answerSpelling({QStringLiteral("This"), QString(), QString()}, shown);
    EXPECT_EQ(CheckVisualSpelling(*editor, speller, nullptr), 1);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Thiss"), QStringLiteral("tesst")}));

    selectWord(QStringLiteral("happy"));
    editor->EscapeSelection(); // the caret inside or after the word is enough
    QStringList meanings;
    answerThesaurus(QStringLiteral("glad"), meanings);
    EXPECT_TRUE(ShowThesaurus(*editor, Thesaurus(), nullptr));
    EXPECT_EQ(editor->DocumentHtml(),
              QByteArray("<html><body><p title=\"tiitle\">This is a tesst of Velvor, a glad tool.</p>"
                         "<script>var wrongg;</script></body></html>"));
}

} // namespace
