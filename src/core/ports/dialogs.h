#pragma once
// Modal interaction with the person at the screen: message boxes, the input
// box and the file dialog. The Qt implementation shows real modal dialogs;
// tests answer from a script and record what was shown.
#include <QString>
#include <QStringList>
#include <optional>

namespace kx::ports {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry, Help };

struct Message {
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses; the first one of the set when not given.
    std::optional<Answer> defaultButton;
    bool helpButton = false;
    bool operator==(const Message&) const = default;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct OpenFileRequest {
    QString title;
    QString startFolder;
    QString proposedName;
    // "Description|*.a;*.b" as the program writes it.
    QString filter;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const Message& message) = 0;
    // Empty optional when the person cancels.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual std::optional<QString> openFile(const OpenFileRequest& request) = 0;
};

} // namespace kx::ports
