/*
 * Records every message, input request and file request, and answers each one from the front of
 * its queue. When a queue is empty, the default answers are given instead.
 */
#include "fake_dialogs.h"

#include <QTest>

namespace kx::testing {

ports::Answer FakeDialogs::message(const ports::Message& message) {
    shown.append(message);
    // whileShown runs before the answer is taken, as a timer would fire while a modal message is
    // up.
    if (whileShown)
        whileShown(message);
    if (!answers.empty()) {
        const ports::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // qFail marks the test failed but does not return, so the unexpected message still gets a
    // default answer and the code under test carries on.
    if (!unscriptedMessagesAllowed)
        QTest::qFail(qPrintable(QStringLiteral("a message the test did not expect: \"%1\" (%2)")
                                    .arg(message.text, message.title)),
                     __FILE__, __LINE__);
    // An explicit default button comes first. Otherwise the answer is Yes for yes/no buttons,
    // Retry for retry/cancel, and Ok for anything else.
    if (message.defaultButton)
        return *message.defaultButton;
    switch (message.buttons) {
    case ports::Buttons::YesNo:
    case ports::Buttons::YesNoCancel:
        return ports::Answer::Yes;
    case ports::Buttons::RetryCancel:
        return ports::Answer::Retry;
    default:
        return ports::Answer::Ok;
    }
}

std::optional<QString> FakeDialogs::input(const ports::InputRequest& request) {
    inputsAsked.append(request);
    // An empty script gives nullopt, which the caller reads as a cancelled input.
    if (inputAnswers.empty())
        return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::optional<QString> FakeDialogs::openFile(const ports::OpenFileRequest& request) {
    filesAsked.append(request);
    if (fileAnswers.empty())
        return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

} // namespace kx::testing
