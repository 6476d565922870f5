#pragma once
// The channel between copies of the program run by the same user.
#include <QString>

namespace kx::shell {

enum class FrontReply {
    NoOtherCopy, // nobody answered: this is the first copy
    CameToFront, // the running copy showed its start caption and came to the front
    Busy,        // the running copy is busy (a test is shown) or did not answer
};

class InstanceChannel {
public:
    virtual ~InstanceChannel() = default;
    // Asks a running copy to come to the front. From here until
    // listenAsFirstCopy returns (or the channel ends), copies starting at
    // the same time wait, so two of them can never both find no other copy.
    virtual FrontReply askRunningCopyToFront() = 0;
    // Makes this copy the one that later copies ask. False when that failed.
    virtual bool listenAsFirstCopy() = 0;
};

} // namespace kx::shell
