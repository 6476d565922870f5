#pragma once
// Dialogs answered from a script; every message shown is recorded. A message
// the test did not script (expect) fails the test, unless the test allows
// messages (allowMessages) because they are not its point.
#include "core/ports/dialogs.h"

#include <QList>
#include <deque>
#include <functional>

namespace kx::testing {

class FakeDialogs final : public ports::Dialogs {
public:
    QList<ports::Message> shown;
    QList<ports::InputRequest> inputsAsked;
    QList<ports::OpenFileRequest> filesAsked;
    std::deque<ports::Answer> answers;               // default: Ok / the default button
    std::deque<std::optional<QString>> inputAnswers; // default: cancelled
    std::deque<std::optional<QString>> fileAnswers;  // default: cancelled
    // Messages beyond the script are answered with Ok / the default button
    // instead of failing the test.
    bool unscriptedMessagesAllowed = false;
    // Runs while a message is up, as a timer of the program would.
    std::function<void(const ports::Message&)> whileShown;

    // Allows unscripted messages and answers them with the default button.
    void allowMessages() { unscriptedMessagesAllowed = true; }
    // Scripts the next answers.
    void expect(std::initializer_list<ports::Answer> next) { answers.insert(answers.end(), next); }

    ports::Answer message(const ports::Message& message) override;
    std::optional<QString> input(const ports::InputRequest& request) override;
    std::optional<QString> openFile(const ports::OpenFileRequest& request) override;
};

} // namespace kx::testing
