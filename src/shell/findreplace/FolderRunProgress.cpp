#include "shell/findreplace/FolderRunProgress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QHBoxLayout>

FolderRunProgress::FolderRunProgress(QWidget *parent) : QWidget(parent)
{
    lblFile = new QLabel;
    lblFile->setObjectName(QStringLiteral("lblFile"));
    barFiles = new QProgressBar;
    barFiles->setObjectName(QStringLiteral("barFiles"));
    barFiles->setFormat(QStringLiteral("%v / %m"));
    // One row, the file beside the bar, so that the progress fits in a row of a dialog.
    lblFile->setMinimumWidth(60);
    QSizePolicy fileWidth = lblFile->sizePolicy();
    fileWidth.setHorizontalPolicy(QSizePolicy::Ignored);
    lblFile->setSizePolicy(fileWidth);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblFile, 1);
    layout->addWidget(barFiles, 1);
    // The place stays taken while hidden, so the dialog does not jump when a run starts.
    QSizePolicy keepPlace = sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    setSizePolicy(keepPlace);
    hide();
}

void FolderRunProgress::Start()
{
    m_stopRequested = false;
    m_sinceEvents.invalidate();
    lblFile->clear();
    barFiles->setRange(0, 1);
    barFiles->setValue(0);
    show();
}

void FolderRunProgress::Finish()
{
    hide();
}

ExtendedSearch::FileStep FolderRunProgress::Step()
{
    return [this](const QString &path, int filesDone, int filesTotal) {
        if (barFiles->maximum() != filesTotal)
            barFiles->setRange(0, filesTotal);
        barFiles->setValue(filesDone);
        lblFile->setText(QFileInfo(path).fileName());
        // The window answers a few dozen times a second; more would slow a run of many small files.
        if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= 20) {
            QCoreApplication::processEvents();
            m_sinceEvents.start();
        }
        return !m_stopRequested;
    };
}
