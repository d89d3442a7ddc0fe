/*
 * Wraps a mythes thesaurus, whose index and data files are named th_<language>_v2 in the given
 * folder, and builds a modal dialog around its lookups. A Thesaurus holds the MyThes instance only
 * when both files exist, which isAvailable reports. ShowThesaurusDialog looks words up with
 * lookup, lists their meanings and the synonyms of the chosen meaning, and returns the replacement
 * box's text; the two ShowThesaurus overloads take the word from the source editor's selection or
 * caret word, or from the visual editor, and put the choice back.
 */
#include "visual/Thesaurus.h"

#include "common/ByteKeepingText.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"
#include "visual/VisualEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio> // mythes.hxx uses FILE without including it
#include <mythes.hxx>

namespace {

QString thesaurusBase(const QString &folder, const QString &language)
{
    // E.g. folder "/usr/share/mythes" and language "en_US" give "/usr/share/mythes/th_en_US_v2",
    // to which ".idx" and ".dat" are added.
    return folder + QStringLiteral("/th_") + language + QStringLiteral("_v2");
}

} // namespace

bool Thesaurus::IsInstalled(const QString &folder, const QString &language)
{
    const QString base = thesaurusBase(folder, language);
    return QFile::exists(base + QStringLiteral(".idx")) && QFile::exists(base + QStringLiteral(".dat"));
}

Thesaurus::Thesaurus(const QString &folder, const QString &language)
{
    const QString base = thesaurusBase(folder, language);
    const QString index = base + QStringLiteral(".idx");
    const QString data = base + QStringLiteral(".dat");
    // Without both files m_thesaurus stays null, so lookup finds nothing and the dialog does not
    // open.
    if (IsInstalled(folder, language))
        m_thesaurus = std::make_unique<MyThes>(QFile::encodeName(index).constData(),
                                               QFile::encodeName(data).constData());
}

Thesaurus::~Thesaurus() = default;

QList<Thesaurus::Meaning> Thesaurus::lookup(const QString &word) const
{
    QList<Meaning> meanings;
    if (!m_thesaurus || word.trimmed().isEmpty())
        return meanings;
    // The installed thesaurus is UTF-8 and keyed in lower case.
    const QByteArray key = word.trimmed().toLower().toUtf8();
    mentry *entries = nullptr;
    // Lookup gives the number of meanings and points entries at that many; each entry's defn and
    // psyns are read as UTF-8.
    const int count = m_thesaurus->Lookup(key.constData(), int(key.size()), &entries);
    for (int i = 0; i < count; ++i) {
        Meaning meaning;
        meaning.definition = QString::fromUtf8(entries[i].defn);
        for (int s = 0; s < entries[i].count; ++s)
            meaning.synonyms.append(QString::fromUtf8(entries[i].psyns[s]));
        meanings.append(meaning);
    }
    // The entries are freed through the library's own cleanup, only when some were returned.
    if (count > 0)
        m_thesaurus->CleanUpAfterLookup(&entries, count);
    return meanings;
}

QString Thesaurus::plainWord(const QString &synonym)
{
    // The note starts at the first " ("; e.g. "willing (similar term)" gives "willing", and a
    // synonym with no note is only trimmed.
    const qsizetype note = synonym.indexOf(QLatin1String(" ("));
    return (note < 0 ? synonym : synonym.left(note)).trimmed();
}

std::optional<QString> ShowThesaurusDialog(const Thesaurus &thesaurus, const QString &word, QWidget *parent)
{
    if (!thesaurus.isAvailable()) {
        ShowMessage(QStringLiteral("No thesaurus is installed."));
        return std::nullopt;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Thesaurus"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *lookedUp = new QLineEdit(word, &dialog);
    auto *meanings = new QListWidget(&dialog);
    auto *synonyms = new QListWidget(&dialog);
    auto *replacement = new QLineEdit(word, &dialog);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *lookUp = buttons->addButton(QStringLiteral("Look Up"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Replace"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(new QLabel(QStringLiteral("Looked up:"), &dialog));
    layout->addWidget(lookedUp);
    layout->addWidget(new QLabel(QStringLiteral("Meanings:"), &dialog));
    layout->addWidget(meanings);
    layout->addWidget(new QLabel(QStringLiteral("Synonyms:"), &dialog));
    layout->addWidget(synonyms);
    layout->addWidget(new QLabel(QStringLiteral("Replace with:"), &dialog));
    layout->addWidget(replacement);
    layout->addWidget(buttons);

    QList<Thesaurus::Meaning> found;
    // found is replaced on each lookup and read by the meaning-row handler, so the synonyms shown
    // belong to the lookup now in the box.
    const auto fill = [&] {
        found = thesaurus.lookup(lookedUp->text());
        meanings->clear();
        synonyms->clear();
        // An empty box leaves both lists empty, without the "no meanings" line.
        if (lookedUp->text().trimmed().isEmpty())
            return;
        for (const Thesaurus::Meaning &meaning : found)
            meanings->addItem(meaning.definition);
        if (found.isEmpty())
            meanings->addItem(QStringLiteral("(no meanings found)"));
        else
            meanings->setCurrentRow(0);
    };
    QObject::connect(meanings, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        synonyms->clear();
        // The row test also covers the "(no meanings found)" line, whose row 0 lies outside an
        // empty found.
        if (row >= 0 && row < found.size())
            synonyms->addItems(found[row].synonyms);
    });
    QObject::connect(synonyms, &QListWidget::currentTextChanged, &dialog,
                     [&](const QString &text) { replacement->setText(Thesaurus::plainWord(text)); });
    QObject::connect(lookUp, &QPushButton::clicked, &dialog, fill);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    fill();
    if (word.isEmpty())
        lookedUp->setFocus();
    // An emptied replacement box counts as Cancel.
    if (dialog.exec() != QDialog::Accepted || replacement->text().isEmpty())
        return std::nullopt;
    return replacement->text();
}

bool ShowThesaurus(TSynMemo &memo, const Thesaurus &thesaurus, QWidget *parent)
{
    QsciScintilla *editor = memo.Editor();
    if (!editor->hasSelectedText()) {
        // The word at the caret becomes the selection.
        const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        // With the word-characters flag set, a caret between words gives start equal to end, so
        // the selection stays empty.
        const long start = editor->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION,
                                                 static_cast<unsigned long>(caret), 1L);
        const long end = editor->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION,
                                               static_cast<unsigned long>(caret), 1L);
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), end);
    }
    // Off any word the dialog opens empty, for a word to be typed and looked up; its choice goes in
    // at the caret.
    const QString word = ByteKeepingText::Decode(memo.SelText()).trimmed();
    const std::optional<QString> chosen = ShowThesaurusDialog(thesaurus, word, parent);
    if (!chosen)
        return false;
    // The choice goes back as UTF-8 bytes in place of the selection.
    memo.SetSelText(chosen->toUtf8());
    return true;
}

bool ShowThesaurus(TVisualEditor &editor, const Thesaurus &thesaurus, QWidget *parent)
{
    const QString word = editor.WordAtSelection().trimmed();
    const std::optional<QString> chosen = ShowThesaurusDialog(thesaurus, word, parent);
    // The visual editor's own result decides the return, so a refused replacement gives false too.
    return chosen && editor.ReplaceSelectionText(*chosen);
}
