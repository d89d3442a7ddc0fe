#pragma once
// Spelling around the editors: the word check of the program (its own name is always right) and
// the spelling check of the visual editor's page.
#include <QString>

class LiveSpeller;
class QWidget;
class TVisualEditor;

// The product's name, in any case, is always right.
bool IsProductName(const QString &word);
// For the source editor's word check (TSynMemo::OnSpellWord): accepts the product's name.
void AcceptProductName(const QString &word, bool &accepted);
// The Check Spelling command in the visual view: the page's visible words, one by one, in the
// spelling dialog. The number of words changed.
int CheckVisualSpelling(TVisualEditor &editor, LiveSpeller &speller, QWidget *parent);
