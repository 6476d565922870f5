#include "core/flow/session/spelling_check.h"

#include "core/flow/grading/room.h"
#include "core/spelling/spelling_texts.h"
#include "core/spelling/spelling_walk.h"
#include "core/testfile/slide_block.h"
#include "core/view/main_window_controls.h"

namespace kx::flow {
namespace {

// The walk over the answer; false when the dictionaries are missing.
bool checkAnswer(SessionContext& session, const QString& typed) {
    auto speller = spelling::Speller::open(session.ports.dictionaries,
                                           spelling::checkLanguages(session.state.language));
    if (!speller)
        return false;
    spelling::SpellingWalk walk(typed, std::move(*speller));
    // The test clock holds while the window is open: the wall clock decides
    // the time taken afterwards, and the test cannot end under the window.
    const bool clockWasHeld = session.tickRunning;
    session.tickRunning = true;
    session.ports.spellingWindow.run(walk, spelling::spellingTexts(session.state.language));
    session.tickRunning = clockWasHeld;
    const QString corrected = walk.text();
    if (corrected.size() > 1 && !testfile::cor(corrected).isEmpty())
        session.view.Text1.caption = testfile::cor(corrected);
    return true;
}

void reportNoMistakes(SessionContext& session) {
    ports::Message message;
    message.title = QStringLiteral("Правописание");
    message.text = QStringLiteral("Орфографических ошибок не найдено");
    message.icon = ports::Icon::Information;
    session.ports.dialogs.message(message);
}

} // namespace

QString spellingCaption() {
    return QStringLiteral("Производится проверка орфографии. При необходимости к окну проверки "
                          "можно перейти, нажав Alt+Tab");
}

void spellingClicked(SessionContext& session) {
    auto& v = session.view;
    if (!v.Command23.visible || !v.Command23.enabled)
        return;
    const QString savedCaption = v.caption;
    v.Command23.enabled = false;
    v.caption = spellingCaption();
    const QDateTime start = beginPause(session);
    const QString typed = v.Text1.caption;
    const bool checked = typed.size() <= 1 || checkAnswer(session, typed);
    v.caption = savedCaption;
    if (!checked) {
        // No dictionary: the button goes for this task. It is enabled again
        // so that the next free-text task shows it usable.
        v.Command23.visible = false;
        v.Command23.enabled = true;
        return;
    }
    if (v.Text1.caption == typed)
        reportNoMistakes(session);
    if (v.Text1.visible) {
        v.Text1SelStart = static_cast<int>(v.Text1.caption.size());
        v.Text1SelLength = 0;
        view::requestFocus(v, QStringLiteral("Text1"));
    }
    endPause(session, start);
    v.Command23.enabled = true;
}

} // namespace kx::flow
