#pragma once
// The Open and Save As file dialogs of the document routines, replaceable so that tests (and
// unattended runs) can answer them.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString folder;   // initial folder
    QString fileName; // suggested name (Save)
    // Filter in the "Caption|mask;mask|Caption|mask" form; "*.*" means every file.
    QString filter;
    bool multiple = false; // Open: several files may be chosen
    QString title;         // the dialog's title; empty for the platform's own
    QWidget *parent = nullptr;
};

// The chosen files (empty when cancelled).
QStringList RunFileDialog(const FileDialogRequest &request);

// Replaces the on-screen dialog; an empty handler restores it.
using FileDialogHandler = std::function<QStringList(const FileDialogRequest &)>;
void SetFileDialogHandler(FileDialogHandler handler);

// "Caption|mask;mask|..." as Qt's "Caption (mask mask);;..." filter list.
QString QtFileFilter(const QString &filter);
