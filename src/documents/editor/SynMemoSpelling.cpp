// The source editor's spelling: the live check of the words on the screen and the spelling dialog.
#include "documents/editor/SynMemo.h"

#include "documents/editor/LiveSpeller.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SpellingDialog.h"

#include <Qsci/qsciscintilla.h>

#include <QTimer>

#include <algorithm>

LiveSpeller &TSynMemo::Speller()
{
    if (!m_speller)
        m_speller = std::make_unique<LiveSpeller>();
    return *m_speller;
}

bool TSynMemo::IsWordAccepted(const QString &word)
{
    bool accepted = Speller().isCorrect(word);
    emit OnSpellWord(word, accepted);
    return accepted;
}

void TSynMemo::SetLiveSpell(bool on)
{
    m_liveSpell = on;
    if (!on) {
        send(QsciScintillaBase::SCI_SETINDICATORCURRENT, SpellIndicator);
        send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, send(QsciScintillaBase::SCI_GETLENGTH));
        return;
    }
    scheduleSpelling();
}

void TSynMemo::scheduleSpelling()
{
    if (!m_liveSpell || m_spellingScheduled)
        return;
    m_spellingScheduled = true;
    QTimer::singleShot(250, this, [this] {
        m_spellingScheduled = false;
        checkVisibleSpelling();
    });
}

void TSynMemo::checkVisibleSpelling()
{
    if (!m_liveSpell)
        return;
    // Only what the user can see is checked, so a large document costs nothing extra; of a very
    // long line only the part on the screen (and a margin) is checked.
    constexpr qsizetype longLine = 4096;
    constexpr qsizetype margin = 256;
    const long firstVisible = send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long firstLine = send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstVisible));
    const long lastLine = std::min<long>(
        send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
             static_cast<unsigned long>(firstVisible + send(QsciScintillaBase::SCI_LINESONSCREEN) + 1)),
        m_editor->lines() - 1);
    const QSize screen = m_editor->viewport()->size();
    const auto positionAt = [this](int x, long y) {
        return qsizetype(send(QsciScintillaBase::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(x), y));
    };
    // Words are read as the editor holds them: UTF-8 (also a decoded windows-1252 page), else in
    // the document's own encoding, where in the 8-bit mode every byte is a character.
    const bool utf8 = ScintillaBytes::HoldsUtf8(*m_editor);
    const auto decode = [&](const char *data, qsizetype length) {
        return utf8 ? QString::fromUtf8(data, length) : m_charset.decode(QByteArrayView(data, length));
    };
    const auto byteLength = [&](QStringView text) {
        return utf8 ? text.toUtf8().size() : m_charset.encode(text).size();
    };
    const auto isContinuation = [this, utf8](qsizetype position) {
        return utf8 && (send(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(position)) & 0xC0) == 0x80;
    };
    send(QsciScintillaBase::SCI_SETINDICATORCURRENT, SpellIndicator);
    bool insideTag = false;
    for (long line = firstLine; line <= lastLine; ++line) {
        qsizetype start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        qsizetype end = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        if (end - start > longLine) {
            qsizetype from = positionAt(0, 0);
            qsizetype to = positionAt(screen.width(), screen.height());
            if (!WordWrap()) {
                const long y = send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, long(start));
                from = positionAt(0, y);
                to = positionAt(screen.width(), y);
            }
            start = std::max(start, from - margin);
            end = std::min(end, to + margin);
            while (start < end && isContinuation(start))
                ++start;
            while (end > start && isContinuation(end))
                --end;
        }
        if (end <= start)
            continue;
        send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), long(end - start));
        const auto *data = reinterpret_cast<const char *>(
            send(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long(end - start)));
        const QString text = decode(data, end - start);
        // Byte offsets of the words, counted on from one word to the next.
        qsizetype characters = 0;
        qsizetype bytes = start;
        for (const SpellWord &word : FindSpellWords(text, insideTag)) {
            bytes += byteLength(QStringView(text).mid(characters, word.start - characters));
            characters = word.start;
            const QString spelling = text.mid(word.start, word.length);
            const qsizetype wordLength = byteLength(spelling);
            if (!IsWordAccepted(spelling))
                send(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(bytes), long(wordLength));
        }
    }
}

void TSynMemo::CheckSpelling()
{
    RunSpellingDialog(*this, Speller(), this);
}
