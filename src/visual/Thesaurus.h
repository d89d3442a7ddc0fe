#pragma once
// The thesaurus (mythes with the en_US thesaurus installed on the system) and its dialog, for
// the Thesaurus command in the code view and in the visual editor.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class MyThes;
class QWidget;
class TSynMemo;
class TVisualEditor;

class Thesaurus
{
public:
    struct Meaning {
        QString definition;   // "(adj) glad"
        QStringList synonyms; // "willing (similar term)"
    };

    explicit Thesaurus(const QString &folder = QStringLiteral("/usr/share/mythes"),
                       const QString &language = QStringLiteral("en_US"));
    ~Thesaurus();

    bool isAvailable() const { return m_thesaurus != nullptr; }
    // Whether the word lists are there, without reading them.
    static bool IsInstalled(const QString &folder = QStringLiteral("/usr/share/mythes"),
                            const QString &language = QStringLiteral("en_US"));
    // The meanings of a word (looked up in lower case); empty when it is unknown.
    QList<Meaning> lookup(const QString &word) const;
    // A synonym as it goes into the text: without its note in brackets.
    static QString plainWord(const QString &synonym);

private:
    std::unique_ptr<MyThes> m_thesaurus;
};

// The thesaurus dialog for a word: the replacement the user chose, nothing on Cancel.
std::optional<QString> ShowThesaurusDialog(const Thesaurus &thesaurus, const QString &word, QWidget *parent);

// The Thesaurus command: the word at the caret (or the selection) of the source editor or of the
// visual editor is looked up, and a chosen replacement takes its place; off any word the dialog
// opens empty and its choice goes in at the caret. False when nothing was replaced (no thesaurus,
// or Cancel).
bool ShowThesaurus(TSynMemo &memo, const Thesaurus &thesaurus, QWidget *parent);
bool ShowThesaurus(TVisualEditor &editor, const Thesaurus &thesaurus, QWidget *parent);
