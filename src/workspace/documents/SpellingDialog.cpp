/*
 * Walks the misspelt words of the memo in document order and lets the user change or ignore each
 * one. nextMisspelling scans lines from a byte position and converts each word's character offsets
 * into editor byte offsets. The button handlers replace or skip the current word and move the
 * search past it. Ignore All words are kept only for this run. The dialog closes by itself when no
 * word is left.
 */
#include "workspace/documents/SpellingDialog.h"

#include "workspace/documents/LiveSpeller.h"
#include "workspace/documents/SynMemo.h"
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

// One misspelt word of the document, by its byte range in the editor.
struct Misspelling {
    // -1 in start means that no misspelt word was found.
    long start = -1;
    long end = -1;
    QString word;
};

// Scanning starts at the line that holds from, and words on that line before from are skipped.
// insideTag starts false there and carries from line to line.
Misspelling nextMisspelling(TSynMemo &memo, long from, const QSet<QString> &ignored)
{
    QsciScintilla *editor = memo.Editor();
    const int lines = editor->lines();
    int line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from)));
    bool insideTag = false;
    for (; line < lines; ++line) {
        const long lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        // Each word's byte offset is found by encoding the text before it; for example, in "héllo
        // wörd" the word at character 6 has 7 bytes before it, so it starts at lineStart plus 7.
        const QString text = editor->text(line);
        for (const SpellWord &found : FindSpellWords(text, insideTag)) {
            const long start = lineStart + long(text.left(found.start).toUtf8().size());
            if (start < from)
                continue;
            const QString word = text.mid(found.start, found.length);
            // Ignored words and words the dictionary accepts are both passed over.
            if (ignored.contains(word) || memo.IsWordAccepted(word))
                continue;
            return {start, start + long(word.toUtf8().size()), word};
        }
    }
    return {};
}

} // namespace

int RunSpellingDialog(TSynMemo &memo, LiveSpeller &speller, QWidget *parent)
{
    // Without a dictionary the dialog is not shown and 0 words are reported as changed.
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
    // Picking a suggestion copies it into the replacement field, which is what Change inserts.
    QObject::connect(suggestions, &QListWidget::currentTextChanged, replacement, &QLineEdit::setText);

    QSet<QString> ignored;
    Misspelling current;
    int changed = 0;
    // Each step selects the next word in the editor and refills the suggestion list; when no word
    // is left the dialog is accepted, which ends the run.
    const auto showNext = [&](long from) {
        current = nextMisspelling(memo, from, ignored);
        if (current.start < 0) {
            dialog.accept();
            return;
        }
        memo.Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(current.start), current.end);
        notFound->setText(QStringLiteral("Not in dictionary: ") + current.word);
        suggestions->clear();
        suggestions->addItems(speller.suggestions(current.word));
        // The first suggestion is offered; with none, the word itself is offered.
        replacement->setText(suggestions->count() > 0 ? suggestions->item(0)->text() : current.word);
    };
    QObject::connect(change, &QPushButton::clicked, &dialog, [&] {
        const QByteArray bytes = replacement->text().toUtf8();
        // The word is selected again before the replacement, since the user may have moved the
        // selection while the dialog was open.
        memo.Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(current.start), current.end);
        memo.Editor()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, bytes.constData());
        ++changed;
        // The search continues just after the inserted bytes, so the new text is not checked
        // again; for example, a word at 10..15 replaced by 5 bytes continues from 15.
        showNext(current.start + long(bytes.size()));
    });
    QObject::connect(ignore, &QPushButton::clicked, &dialog, [&] { showNext(current.end); });
    // Ignore All applies only to this dialog run; the set is discarded when the function returns.
    QObject::connect(ignoreAll, &QPushButton::clicked, &dialog, [&] {
        ignored.insert(current.word);
        showNext(current.end);
    });
    // When the first search finds nothing, showNext accepts at once and the dialog is never run.
    showNext(0);
    if (current.start >= 0)
        dialog.exec();
    // The message appears only when the walk reached the end of the document and no word was
    // changed; leaving with Close keeps current.start at 0 or above.
    if (current.start < 0 && changed == 0)
        ShowMessage(QStringLiteral("The spelling check is complete."));
    return changed;
}
