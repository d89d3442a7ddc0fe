#pragma once
// Cancels the upload dialog once a prompt was shown: after a failure the dialog waits for the
// user, who reads the message and closes it. Runs while the object lives.
#include "publishing/upload/UploadFileForm.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

class UploadDialogCloser
{
public:
    explicit UploadDialogCloser(const PromptRecorder &prompts)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [&prompts] {
            auto *dialog = qobject_cast<TfrmUploadFile *>(QApplication::activeModalWidget());
            if (dialog && !prompts.prompts().isEmpty())
                dialog->btnCancel->click();
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};
