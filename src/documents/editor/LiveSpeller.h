#pragma once
// Spelling with hunspell and the en_US dictionary installed on the system.
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

class LiveSpeller
{
public:
    // Opens the dictionary in `folder` (default: the system's hunspell folder).
    explicit LiveSpeller(const QString &folder = QStringLiteral("/usr/share/hunspell"),
                         const QString &language = QStringLiteral("en_US"));
    ~LiveSpeller();

    bool isAvailable() const { return m_hunspell != nullptr; }
    // Unknown when no dictionary is installed: then every word counts as correct.
    bool isCorrect(const QString &word) const;
    QStringList suggestions(const QString &word) const;

private:
    std::unique_ptr<Hunspell> m_hunspell;
};

// A word of a line of text, by its character range.
struct SpellWord {
    int start; // index in the line's characters
    int length;
};
// The words of one line worth checking: runs of letters (with inner apostrophes) outside markup
// tags and character references. `insideTag` carries an open tag from one line to the next.
QList<SpellWord> FindSpellWords(const QString &line, bool &insideTag);
