#pragma once
// Answers every prompt while it lives and remembers what was asked.
#include "platform/PromptService.h"

#include <QList>

#include <deque>
#include <functional>

class PromptRecorder
{
public:
    // Each prompt takes the next queued answer; when none is queued, the fallback.
    explicit PromptRecorder(PromptButton fallback = PromptButton::Ok);
    ~PromptRecorder();
    PromptRecorder(const PromptRecorder &) = delete;
    PromptRecorder &operator=(const PromptRecorder &) = delete;

    void queueAnswer(PromptButton answer) { m_answers.push_back(answer); }
    // Called as each prompt comes, before it is answered: what stands behind the box then.
    void setObserver(std::function<void(const PromptRequest &)> observer) { m_observer = std::move(observer); }
    const QList<PromptRequest> &prompts() const { return m_prompts; }
    QStringList texts() const;
    void clear() { m_prompts.clear(); }

private:
    PromptButton m_fallback;
    std::deque<PromptButton> m_answers;
    QList<PromptRequest> m_prompts;
    std::function<void(const PromptRequest &)> m_observer;
};
