#include "visual/VisualSpelling.h"

#include "documents/editor/LiveSpeller.h"
#include "documents/editor/SpellingDialog.h"
#include "visual/VisualEditor.h"

namespace {

// The page's words in order; a replacement is made by typing, and the walk goes on after it.
class VisualSpellingTarget final : public SpellingTarget
{
public:
    explicit VisualSpellingTarget(TVisualEditor &editor) : m_editor(editor), m_words(editor.Words()) {}

    bool SelectNext(const std::function<bool(const QString &)> &accepted, QString &word) override
    {
        for (++m_index; m_index < m_words.size(); ++m_index) {
            const TVisualEditor::Word &candidate = m_words[m_index];
            if (accepted(candidate.text))
                continue;
            if (!m_editor.SelectText(candidate.node, candidate.offset, int(candidate.text.size())))
                continue; // the word is gone from the page
            word = candidate.text;
            return true;
        }
        return false;
    }

    void ReplaceSelected(const QString &text) override
    {
        const TVisualEditor::Word replaced = m_words.value(m_index);
        m_editor.ReplaceSelectionText(text);
        // The page's text nodes may have changed: the words are read again and the walk goes on
        // from the first word after the replacement.
        m_words = m_editor.Words();
        const int after = replaced.offset + int(text.size());
        for (int i = 0; i < m_words.size(); ++i)
            if (m_words[i].node == replaced.node && m_words[i].offset >= after) {
                m_index = i - 1;
                return;
            }
        for (int i = 0; i < m_words.size(); ++i)
            if (m_words[i].node == replaced.node)
                m_index = i; // the last word of that node: the walk goes on after it
    }

private:
    TVisualEditor &m_editor;
    QList<TVisualEditor::Word> m_words;
    int m_index = -1;
};

} // namespace

bool IsProductName(const QString &word)
{
    return word.compare(QLatin1String("Velvor"), Qt::CaseInsensitive) == 0;
}

void AcceptProductName(const QString &word, bool &accepted)
{
    if (IsProductName(word))
        accepted = true;
}

int CheckVisualSpelling(TVisualEditor &editor, LiveSpeller &speller, QWidget *parent)
{
    VisualSpellingTarget target(editor);
    return RunSpellingDialog(target, speller, parent, [&speller](const QString &word) {
        return IsProductName(word) || speller.isCorrect(word);
    });
}
