#pragma once
// Dialogs answered from a script; every message shown is recorded.
#include "core/ports/dialogs.h"

#include <QList>
#include <deque>

namespace kx::testing {

class FakeDialogs final : public ports::Dialogs {
public:
    QList<ports::Message> shown;
    QList<ports::InputRequest> inputsAsked;
    QList<ports::OpenFileRequest> filesAsked;
    std::deque<ports::Answer> answers;               // default: Ok / the default button
    std::deque<std::optional<QString>> inputAnswers; // default: cancelled
    std::deque<std::optional<QString>> fileAnswers;  // default: cancelled

    ports::Answer message(const ports::Message& message) override;
    std::optional<QString> input(const ports::InputRequest& request) override;
    std::optional<QString> openFile(const ports::OpenFileRequest& request) override;
};

} // namespace kx::testing
