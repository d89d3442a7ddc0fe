/*
 * Installs a prompt handler while the recorder lives that records each prompt, shows it to the
 * observer, then answers with the queued answers in order or with the fallback.
 */
#include "support/PromptRecorder.h"

PromptRecorder::PromptRecorder(PromptButton fallback) : m_fallback(fallback)
{
    SetPromptHandler([this](const PromptRequest &request) {
        m_prompts.append(request);
        if (m_observer)
            m_observer(request);
        if (m_answers.empty())
            return m_fallback;
        const PromptButton answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

PromptRecorder::~PromptRecorder()
{
    // Clears the handler, since it captures this recorder.
    SetPromptHandler({});
}

QStringList PromptRecorder::texts() const
{
    QStringList result;
    for (const PromptRequest &request : m_prompts)
        result << request.text;
    return result;
}
