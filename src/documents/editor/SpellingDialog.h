#pragma once
// The spelling dialog: walks the misspelt words of an editor one by one and offers the
// dictionary's suggestions. The source editor is one such editor; the visual editor another.
#include <QString>

#include <functional>

class LiveSpeller;
class TSynMemo;
class QWidget;

// What the dialog walks: the words of a text, in order.
class SpellingTarget
{
public:
    virtual ~SpellingTarget() = default;
    // Selects the next word after the current one (the first word at the start) that is not
    // Accepted; false when there is none left.
    virtual bool SelectNext(const std::function<bool(const QString &)> &accepted, QString &word) = 0;
    // Replaces the selected word; the walk goes on after the replacement.
    virtual void ReplaceSelected(const QString &text) = 0;
};

// Returns the number of words changed. Words the dictionary knows are skipped, and so are
// those that Accepted takes (when given).
int RunSpellingDialog(SpellingTarget &target, LiveSpeller &speller, QWidget *parent,
                      const std::function<bool(const QString &)> &accepted = {});
// The source editor: the words outside markup; the editor's own word check decides.
int RunSpellingDialog(TSynMemo &memo, LiveSpeller &speller, QWidget *parent);
