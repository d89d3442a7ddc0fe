#pragma once
// The progress of a folder run in the find dialogs: the file being read, a bar of the files done,
// and the Stop button's request, which the run takes up between files.
#include "shell/findreplace/ExtendedSearch.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

class FolderRunProgress : public QWidget
{
public:
    explicit FolderRunProgress(QWidget *parent = nullptr);

    QLabel *lblFile = nullptr;
    QProgressBar *barFiles = nullptr;

    // A run begins (shown, no stop requested) or ends (hidden).
    void Start();
    void Finish();
    void RequestStop() { m_stopRequested = true; }
    // The step a folder run calls before each file: shows the file, lets the window answer (Stop),
    // and says whether the run goes on.
    ExtendedSearch::FileStep Step();

private:
    bool m_stopRequested = false;
    QElapsedTimer m_sinceEvents;
};
