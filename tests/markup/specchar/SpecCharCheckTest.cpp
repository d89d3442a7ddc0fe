// The special-character check: its rule lines, and the walk over a real source editor answered
// the way a user answers (Replace, Ignore, Cancel).
#include "markup/specchar/SpecCharCheckForm.h"
#include "markup/specchar/SpecCharRules.h"

#include "common/PageCharset.h"
#include "documents/editor/SynMemo.h"
#include "support/TempTree.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SpecCharRulesTest, ALineGivesItsFirstCharacterAndTheTextUpToTheSecondSemicolon)
{
    struct Case {
        const char *name;
        QByteArray line;
        QString character;
        QString replacement;
    };
    // Each case is one raw rule line in UTF-8; the last ends in a carriage return, which must not
    // end up in the replacement.
    const QList<Case> cases = {
        {"entity with comment", "\xc3\xa9;&eacute;;e with acute", QString::fromUtf8("é"), "&eacute;"},
        {"no second semicolon", "x;abc", "x", ""},
        {"no semicolon", "x", "x", ""},
        {"several bytes, one character", "\xe2\x82\xac;&euro;", QString::fromUtf8("€"), "&euro;"},
        {"a pair of surrogates is one character", "\xf0\x9f\x98\x80;&#128512;;", QString::fromUtf8("😀"), "&#128512;"},
        {"CR LF line", "&;&amp;;\r", "&", "&amp;"},
    };
    for (const Case &c : cases) {
        const QList<SpecCharRule> rules = ParseSpecCharRules(c.line);
        ASSERT_EQ(rules.size(), 1) << c.name;
        EXPECT_EQ(rules.first().character, c.character) << c.name;
        EXPECT_EQ(rules.first().replacement, c.replacement) << c.name;
    }
    // Blank lines are skipped, so two rule lines give two rules.
    EXPECT_EQ(ParseSpecCharRules("a;1;\n\nb;2;\n").size(), 2); // empty lines hold no rule
}

TEST(SpecCharRulesTest, TheShippedRulesAreOneCharacterAndOneEntityEach)
{
    // Reads the shipped rule file from the source tree named by VELVOR_SOURCE_DIR.
    QFile file(QStringLiteral(VELVOR_SOURCE_DIR "/data/specchar.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<SpecCharRule> rules = ParseSpecCharRules(file.readAll());
    ASSERT_GE(rules.size(), 64);
    for (const SpecCharRule &rule : rules) {
        // Every shipped character lies beyond ASCII.
        EXPECT_GT(rule.character.at(0).unicode(), 0x7F) << qPrintable(rule.character);
        EXPECT_TRUE(rule.replacement.startsWith(u'&') && rule.replacement.endsWith(u';'))
            << qPrintable(rule.replacement);
    }
    EXPECT_EQ(rules.first().replacement, "&copy;");
}

namespace {

// One question as it was asked: the prompt text and the raw bytes selected in the editor at that
// moment.
struct Asked {
    QString prompt;
    QByteArray selection;
};

// Runs the check over the editor; every question takes the next answer ('R' Replace, 'I' Ignore,
// 'C' Cancel; Ignore when none is left). The label's last text goes to FinalLabel.
QList<Asked> RunCheck(TSynMemo &editor, const QString &rulesFile, QString answers, QString *finalLabel)
{
    TfrmSpecCharCheck form(editor, rulesFile);
    QList<Asked> asked;
    // exec() blocks in its own loop, so a 1 ms timer answers the form from inside that loop.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        // An enabled Replace button means a question is waiting.
        if (form.btnReplace->isEnabled()) {
            asked.append({form.lblPrompt->text(), editor.SelText()});
            const QChar answer = answers.isEmpty() ? u'I' : answers.front();
            answers.remove(0, 1);
            (answer == u'R' ? form.btnReplace : answer == u'C' ? form.btnCancel : form.btnIgnore)->click();
        } else if (form.btnCancel->text() == "Close") {
            *finalLabel = form.lblPrompt->text();
            form.btnCancel->click();
        }
    });
    poll.start();
    form.exec();
    return asked;
}

} // namespace

class SpecCharCheckTest : public ::testing::Test
{
protected:
    TempTree tree;
    TSynMemo editor;
    QString finalLabel;

    void load(const QByteArray &bytes)
    {
        // The character set is chosen from the bytes before they are loaded, so the editor reads
        // them in that set.
        editor.SetCharset(PageCharset::ForPage(bytes));
        editor.LoadRawText(bytes);
    }
    // Writes the rule lines into the temporary tree and returns the file's path.
    QString rules(const QByteArray &lines) { return tree.write("specchar.dat", lines); }
};

TEST_F(SpecCharCheckTest, EveryCharacterWithARuleIsAskedAboutAndReplacedOnRequest)
{
    load("caf\xc3\xa9 & \xc3\xa9t\xc3\xa9\r\n\xc3\xa9");
    // Answers trace as: first accented character R, "&" R, second accented I, third R, and the
    // fourth, with no answer left, Ignore.
    const QList<Asked> asked = RunCheck(editor, rules("\xc3\xa9;&eacute;;e acute\n&;&amp;;\n"), "RRIR", &finalLabel);

    // Five questions: four accented characters and the typed "&", but not the "&" that the first
    // Replace inserted.
    ASSERT_EQ(asked.size(), 5);
    EXPECT_EQ(asked[0].prompt, QString::fromUtf8("The character \"é\" should be replaced with \"&eacute;\""));
    EXPECT_EQ(asked[0].selection, "\xc3\xa9");
    EXPECT_EQ(asked[1].selection, "&");
    // The walk goes on after the first character of an inserted entity, so its own "&" is not asked about.
    EXPECT_EQ(editor.RawText(), "caf&eacute; &amp; \xc3\xa9t&eacute;\r\n\xc3\xa9");
    EXPECT_EQ(finalLabel, "Finished!");
}

TEST_F(SpecCharCheckTest, AnEightBitPageIsComparedCharacterByCharacter)
{
    load("caf\xe9 ok");
    // The page holds a single 8-bit byte, yet the UTF-8 rule still matches it, so rules and text
    // are compared as characters rather than bytes.
    const QList<Asked> asked = RunCheck(editor, rules("\xc3\xa9;&eacute;;\n"), "R", &finalLabel);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(editor.RawText(), "caf&eacute; ok");
}

TEST_F(SpecCharCheckTest, TwoRulesForOneCharacterAskTwiceAtOnePlace)
{
    // The second rule works on what the first put there: its first character. Its replacement
    // runs up to and including its second semicolon.
    load("\xc3\xa9x");
    // Trace: the first rule turns the character into "&eacute;"; the second then selects that "&"
    // and replaces it with "Z;", leaving "Z;eacute;x".
    const QList<Asked> asked = RunCheck(editor, rules("\xc3\xa9;&eacute;;\n\xc3\xa9;Z;\n"), "RR", &finalLabel);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].selection, "&");
    EXPECT_EQ(editor.RawText(), "Z;eacute;x");
}

TEST_F(SpecCharCheckTest, AnEmptyReplacementDeletesAndCancelKeepsWhatWasDone)
{
    load("a\xc3\xa9 b\xc3\xa9 c\xc3\xa9");
    const QList<Asked> asked = RunCheck(editor, rules("\xc3\xa9;\n"), "RIC", &finalLabel);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(editor.RawText(), "a b\xc3\xa9 c\xc3\xa9");
    EXPECT_EQ(finalLabel, "Check Aborted!");
}

TEST_F(SpecCharCheckTest, AnEmptyDocumentOrAMissingRuleFileEndsAtOnce)
{
    load("");
    // With no text there is nothing to ask, and the walk still ends with "Finished!".
    EXPECT_TRUE(RunCheck(editor, rules("\xc3\xa9;&eacute;;\n"), "", &finalLabel).isEmpty());
    EXPECT_EQ(finalLabel, "Finished!");

    load("\xc3\xa9");
    // A missing rule file ends the check with a label that names the file, and the text stays as
    // loaded.
    EXPECT_TRUE(RunCheck(editor, tree.path("absent.dat"), "", &finalLabel).isEmpty());
    EXPECT_TRUE(finalLabel.contains("absent.dat")) << qPrintable(finalLabel);
    EXPECT_EQ(editor.RawText(), "\xc3\xa9");
}
