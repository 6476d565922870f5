#pragma once
// lo: the guard that keeps one copy of the program per user.
#include "core/ports/dialogs.h"
#include "core/shell/instance_channel.h"

namespace kx::shell {

enum class InstanceDecision {
    Run,         // no other copy: go on starting
    EndSilently, // the other copy came to the front
    EndAfterMessage,
};

// Shows "Приложение уже запущено !" when the running copy cannot come to the
// front. The caller ends the program (exit code 0) unless the decision is Run.
InstanceDecision lo(InstanceChannel& channel, ports::Dialogs& dialogs);

// The running copy's side: it comes to the front only while its window shows
// the start caption, that is while no test is on screen.
bool comesToFront(const QString& windowCaption);

ports::Message alreadyRunningMessage();

} // namespace kx::shell
