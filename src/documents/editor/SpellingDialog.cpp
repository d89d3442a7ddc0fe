/*
 * Runs a modal dialog that walks a text's misspelt words one at a time, offering the dictionary's
 * suggestions for each. The dialog sees the text only through a SpellingTarget, whose SelectNext
 * finds and selects the next word that its filter does not skip, and whose ReplaceSelected writes
 * a replacement over it. For the source editor, that target is a walk over the editor's lines that
 * keeps its place in byte positions between calls. Each button click replaces or skips the current
 * word and then asks for the next one, and the dialog closes itself when none is left.
 */
#include "documents/editor/SpellingDialog.h"

#include "documents/editor/LiveSpeller.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"

#include <Qsci/qsciscintilla.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The source editor's words, by their byte ranges in the editor.
class MemoSpellingTarget final : public SpellingTarget
{
public:
    explicit MemoSpellingTarget(TSynMemo &memo) : m_memo(memo) {}

    bool SelectNext(const std::function<bool(const QString &)> &accepted, QString &word) override
    {
        QsciScintilla *editor = m_memo.Editor();
        const int lines = editor->lines();
        // The search starts at the beginning of the line that holds m_from, so words earlier on
        // that line are found again and must be passed over below.
        int line = int(
            editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(m_from)));
        // Carried from line to line within one call, so a tag that spans lines keeps its words
        // out; each call starts outside a tag.
        bool insideTag = false;
        for (; line < lines; ++line) {
            const long lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                         static_cast<unsigned long>(line));
            const QString text = editor->text(line);
            for (const SpellWord &found : FindSpellWords(text, insideTag)) {
                // The word's position is the line's start plus the UTF-8 length of the text before
                // it, since the editor's positions count bytes and not the QString's characters.
                const long start = lineStart + long(text.left(found.start).toUtf8().size());
                if (start < m_from)
                    continue;
                const QString candidate = text.mid(found.start, found.length);
                if (accepted(candidate))
                    continue;
                m_start = start;
                m_end = start + long(candidate.toUtf8().size());
                // The next call resumes after this word, so Ignore leaves it behind without
                // recording it.
                m_from = m_end;
                editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(m_start), m_end);
                word = candidate;
                return true;
            }
        }
        return false;
    }

    void ReplaceSelected(const QString &text) override
    {
        const QByteArray bytes = text.toUtf8();
        QsciScintilla *editor = m_memo.Editor();
        // The stored range is selected again, so the word is replaced even if the user has moved
        // the selection since.
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(m_start), m_end);
        editor->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, bytes.constData());
        // The walk resumes after the new text: "teh" at 10..13 replaced by "their" gives m_from
        // 15.
        m_from = m_start + long(bytes.size());
    }

private:
    TSynMemo &m_memo;
    // Where the next search begins.
    long m_from = 0;
    // The selected word's byte range.
    long m_start = 0;
    long m_end = 0;
};

} // namespace

int RunSpellingDialog(TSynMemo &memo, LiveSpeller &speller, QWidget *parent)
{
    MemoSpellingTarget target(memo);
    // The editor's own check asks the dictionary and lets its owner accept words.
    return RunSpellingDialog(target, speller, parent,
                             [&memo](const QString &word) { return memo.IsWordAccepted(word); });
}

int RunSpellingDialog(SpellingTarget &target, LiveSpeller &speller, QWidget *parent,
                      const std::function<bool(const QString &)> &accepted)

{
    if (!speller.isAvailable()) {
        ShowMessage(QStringLiteral("No spelling dictionary is installed."));
        return 0;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Spelling"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *notFound = new QLabel(&dialog);
    auto *replacement = new QLineEdit(&dialog);
    auto *suggestions = new QListWidget(&dialog);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *change = buttons->addButton(QStringLiteral("Change"), QDialogButtonBox::ActionRole);
    QPushButton *ignore = buttons->addButton(QStringLiteral("Ignore"), QDialogButtonBox::ActionRole);
    QPushButton *ignoreAll = buttons->addButton(QStringLiteral("Ignore All"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    layout->addWidget(notFound);
    layout->addWidget(replacement);
    layout->addWidget(suggestions);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(suggestions, &QListWidget::currentTextChanged, replacement, &QLineEdit::setText);

    QSet<QString> ignored;
    QString current;
    bool found = false;
    int changed = 0;
    // Words in the Ignore All set are skipped first; then the caller's check decides if one was
    // given, or else the dictionary.
    const auto skip = [&](const QString &word) {
        return ignored.contains(word) || (accepted ? accepted(word) : speller.isCorrect(word));
    };
    const auto showNext = [&] {
        found = target.SelectNext(skip, current);
        if (!found) {
            // Ending the walk closes the dialog, which returns from exec.
            dialog.accept();
            return;
        }
        notFound->setText(QStringLiteral("Not in dictionary: ") + current);
        suggestions->clear();
        suggestions->addItems(speller.suggestions(current));
        // The first suggestion is offered by default; with no suggestions, the word itself is
        // offered unchanged.
        replacement->setText(suggestions->count() > 0 ? suggestions->item(0)->text() : current);
    };
    QObject::connect(change, &QPushButton::clicked, &dialog, [&] {
        target.ReplaceSelected(replacement->text());
        ++changed;
        showNext();
    });
    QObject::connect(ignore, &QPushButton::clicked, &dialog, [&] { showNext(); });
    QObject::connect(ignoreAll, &QPushButton::clicked, &dialog, [&] {
        ignored.insert(current);
        showNext();
    });
    showNext();
    // When the text has no word to stop at, the dialog is never shown.
    if (found)
        dialog.exec();
    // Closing the dialog early leaves found true, so the completion message appears only when the
    // walk ran to the end without changing any word.
    if (!found && changed == 0)
        ShowMessage(QStringLiteral("The spelling check is complete."));
    return changed;
}
