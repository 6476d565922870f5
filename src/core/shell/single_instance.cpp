#include "core/shell/single_instance.h"

#include "core/view/main_window_view.h"

namespace kx::shell {

ports::Message alreadyRunningMessage() {
    ports::Message message;
    // The "o" after the dash is the Latin letter, as the program always wrote it.
    message.title = QStringLiteral("Kontrolix - oшибка запуска");
    message.text = QStringLiteral("Приложение уже запущено !");
    message.icon = ports::Icon::Error;
    message.buttons = ports::Buttons::Ok;
    return message;
}

InstanceDecision lo(InstanceChannel& channel, ports::Dialogs& dialogs) {
    switch (channel.askRunningCopyToFront()) {
    case FrontReply::NoOtherCopy:
        // A copy that cannot listen still runs; later copies then start too.
        channel.listenAsFirstCopy();
        return InstanceDecision::Run;
    case FrontReply::CameToFront:
        return InstanceDecision::EndSilently;
    case FrontReply::Busy:
        break;
    }
    dialogs.message(alreadyRunningMessage());
    return InstanceDecision::EndAfterMessage;
}

bool comesToFront(const QString& windowCaption) {
    return windowCaption == view::startCaption();
}

} // namespace kx::shell
