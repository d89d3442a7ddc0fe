#pragma once
// The spelling dialog: walks the misspelt words of the source editor one by one and offers the
// dictionary's suggestions.
class LiveSpeller;
class TSynMemo;
class QWidget;

// Returns the number of words changed.
int RunSpellingDialog(TSynMemo &memo, LiveSpeller &speller, QWidget *parent);
