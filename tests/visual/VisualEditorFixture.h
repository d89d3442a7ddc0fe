#pragma once
// A visual editor on the offscreen screen, with every prompt answered and recorded. Each test
// program run starts the web engine once per test, which costs about a second: tests here are few
// and each covers a whole flow.
#include "support/PromptRecorder.h"
#include "visual/VisualEditor.h"

#include <gtest/gtest.h>

#include <memory>

class VisualEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the page and fails the test when the editor does not show it.
    void load(const QByteArray &page);
    // Selects the first occurrence of the word in the page's text.
    void selectWord(const QString &word);
    // Selects the first element that matches the CSS selector as a whole; the selected element.
    VisualElement selectBySelector(const QString &selector);
    // Runs the event loop until the condition holds or the time is up; the condition's last value.
    static bool waitUntil(const std::function<bool()> &condition, int milliseconds = 5000);
    // The value of an expression of the editor's script world.
    QVariant evaluate(const QString &expression);

    PromptRecorder prompts;
    std::unique_ptr<TVisualEditor> editor;
};
