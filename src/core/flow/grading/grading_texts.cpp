/*
 * Builds the texts and message descriptions that grading shows: the information screen, the
 * refinement notice and start message, the result message with its repeat offer, the
 * congratulation and the slide animation. Wording follows state.language, and numbers use
 * state.separator. The threshold texts are read from the memory fields set by prepareThresholds,
 * so they are empty or stale until it has run.
 */
#include "core/flow/grading/grading_texts.h"

#include "core/results/last_result_format.h"
#include "core/text/numbers.h"

#include <QFileInfo>

namespace kx::flow {
namespace {

QString joined(const QStringList& lines) {
    return lines.join(lineBreak());
}

QString thresholdLine(const QString& markText, const QString& threshold) {
    return markText + QStringLiteral("  ") + threshold + u'%';
}

QString topicLine(const SessionContext& session) {
    return QStringLiteral("Тема: ") + session.model.header.test_name;
}

QString minimumLine(bool ukrainian) {
    return ukrainian ? QStringLiteral("Мінімальна кількість правильних відповідей для оцінки:")
                     : QStringLiteral("Минимальное количество правильных ответов для оценки:");
}

// The thresholds are listed from the top mark down.
QStringList thresholdLines(const SessionContext& session) {
    const auto& h = session.model.header;
    const auto& m = session.memory;
    return {thresholdLine(h.txt_5, m.Porog_txt5), thresholdLine(h.txt_4, m.Porog_txt4),
            thresholdLine(h.txt_3, m.Porog_txt3)};
}

// Line 2 of the information screen: the comment, or in Ukrainian the
// protocol notice when the test keeps a protocol.
QString commentLine(const SessionContext& session) {
    const auto& h = session.model.header;
    // In Ukrainian, a test that keeps a protocol shows the protocol notice instead of test_com;
    // p_print adds printing to it.
    if (isUkrainian(session.state) && h.Protokol) {
        return h.p_print ? QStringLiteral("Передбачено збереження і друк протоколу тестування")
                         : QStringLiteral("Передбачено збереження протоколу тестування");
    }
    return h.test_com;
}

QString rightAnswersPrefix(bool ukrainian) {
    return ukrainian ? QStringLiteral("Правильних відповідей ")
                     : QStringLiteral("Правильных ответов ");
}

QString markLine(const SessionContext& session) {
    return (isUkrainian(session.state) ? QStringLiteral("Оцінка  ") : QStringLiteral("Оценка  ")) +
           session.model.header.txt_2;
}

} // namespace

bool isUkrainian(const RunState& state) {
    return state.language == text::Language::Ukrainian;
}

// This is the share times 100, with 0 when there are no possible points; for example 7 of 10 gives
// 70.
float gainedPercent(const RunState& state) {
    if (state.Sum_bal == 0.0f)
        return 0.0f;
    const double P = static_cast<double>(state.Sum_ok) / static_cast<double>(state.Sum_bal);
    return static_cast<float>(P * 100.0);
}

QString oneDecimalText(float percent, text::DecimalSeparator separator) {
    // Rounds to one decimal, half to even: 72.25 gives 72.2.
    const double rounded = text::roundHalfEven(static_cast<double>(percent), 1);
    return text::singleText(static_cast<float>(rounded), separator);
}

RepeatOffer repeatOffer(const SessionContext& session) {
    RepeatOffer offer;
    // Without col_npav or with a protocol, the offer stays default-constructed and asks nothing.
    if (session.state.col_npav == 0 || session.model.header.Protokol)
        return offer;
    const bool ukrainian = isUkrainian(session.state);
    // Trenag picks the wording that offers to show the right answers; otherwise the offer is to
    // answer the tasks again.
    if (session.model.options.Trenag) {
        offer.question =
            ukrainian
                ? QStringLiteral(
                      "Бажаєте дізнатися правильні відповіді на які викликали труднощі завдання?")
                : QStringLiteral(
                      "Желаете узнать правильные ответы на вызвавшие затруднения задания?");
    } else {
        offer.question =
            ukrainian
                ? QStringLiteral("Бажаєте повторно відповісти на викликали труднощі завдання?")
                : QStringLiteral("Желаете повторно ответить на вызвавшие затруднения задания?");
    }
    offer.buttons = ports::Buttons::YesNo;
    offer.icon = ports::Icon::Warning;
    // No is the default, so confirming the message without choosing declines.
    offer.defaultButton = ports::Answer::No;
    return offer;
}

ports::Message informationMessage(const SessionContext& session) {
    const auto& h = session.model.header;
    const bool ukrainian = isUkrainian(session.state);
    QStringList lines{topicLine(session), commentLine(session),
                      QStringLiteral("Количество заданий ") + QString::number(h.col_vop)};
    if (testfile::isPercentageTest(h)) {
        // A percentage test puts a blank line where the thresholds would stand.
        lines << QString();
    } else {
        lines << minimumLine(ukrainian) << thresholdLines(session);
    }
    QString text = joined(lines) + lineBreak();
    // The notice opens and closes with its own line breaks.
    const QString notice = refinementNotice(session);
    // The notice is empty unless the test refines, and then it brings its own blank lines.
    if (!notice.isEmpty())
        text += notice;
    text +=
        joined({(ukrainian ? QStringLiteral("На виконання передбачено ")
                           : QStringLiteral("На выполнение теста отводится ")) +
                    text::singleText(h.time, session.state.separator) + QStringLiteral(" c"),
                QString(), QStringLiteral("©") + QStringLiteral("   Copyright: ") + h.test_aut});

    ports::Message message;
    message.text = text;
    message.icon = ports::Icon::Information;
    message.buttons = ports::Buttons::Ok;
    // Only the non-Ukrainian screen has the help button, which showInformation answers by opening
    // help and showing the message again.
    if (ukrainian) {
        message.title = QStringLiteral("Відомості про тесті");
    } else {
        message.title = QStringLiteral("Сведения о тесте");
        message.helpButton = true;
    }
    return message;
}

QString refinementNotice(const SessionContext& session) {
    const auto& h = session.model.header;
    if (h.N_max == 0 || testfile::isPercentageTest(h))
        return {};
    const auto separator = session.state.separator;
    // For example, a top threshold of 85 gives the examples 84 and 86; a slide test's stored 99
    // gives 98 and 100.
    const float top = text::toSingle(session.memory.Porog_txt5, separator).value_or(h.Porog[5]);
    return lineBreak() +
           QStringLiteral("Если Ваш результат окажется слишком близок к границе между оценками "
                          "(например,  ") +
           text::singleText(top - 1.0f, separator) + QStringLiteral("% или ") +
           text::singleText(top + 1.0f, separator) +
           QStringLiteral("%), то для уточнения оценки будут заданы дополнительные вопросы.") +
           lineBreak() + lineBreak();
}

ports::Message refinementStartMessage() {
    ports::Message message;
    message.title = QStringLiteral(" Уточнение оценки");
    message.text = QStringLiteral("Оценка не может быть определена с достаточной точностью,") +
                   lineBreak() +
                   QStringLiteral("поэтому Вам предлагаются дополнительные  задания.");
    message.icon = ports::Icon::Information;
    return message;
}

ports::Message resultMessage(const SessionContext& session, const RepeatOffer& offer) {
    const auto& h = session.model.header;
    const bool ukrainian = isUkrainian(session.state);
    const float p = gainedPercent(session.state);
    QStringList lines{ukrainian ? QStringLiteral("Тестування закінчено. ")
                                : QStringLiteral("Тестирование закончено. "),
                      topicLine(session)};
    // A percentage test shows the unrounded percentage and two blank lines. A mark test shows one
    // decimal, the thresholds and com_2.
    if (testfile::isPercentageTest(h)) {
        lines << rightAnswersPrefix(ukrainian) + text::singleText(p, session.state.separator) + u'%'
              << QString() << QString() << markLine(session);
    } else {
        lines << rightAnswersPrefix(ukrainian) + oneDecimalText(p, session.state.separator) + u'%'
              << minimumLine(ukrainian) << thresholdLines(session) << QString() << markLine(session)
              << h.com_2;
    }
    // The blank line and question are added even when the question is empty.
    lines << QString() << offer.question;

    ports::Message message;
    message.title = h.txt_2 + QStringLiteral("  ") + topicLine(session);
    message.text = joined(lines);
    // The icon and buttons come from the offer, so a Yes answer is possible only when a repeat was
    // offered.
    message.icon = offer.icon;
    message.buttons = offer.buttons;
    message.defaultButton = offer.defaultButton;
    return message;
}

ports::CongratulationRequest congratulationRequest(const SessionContext& session) {
    const auto& h = session.model.header;
    const QString wish = isUkrainian(session.state)
                             ? QStringLiteral("Вітаю!               Жодної помилки!")
                             : QStringLiteral("Поздравляю!          Ни одной ошибки!");
    // A percentage test shows txt_2, the percentage set by takePercentage; other tests show the
    // top mark's name.
    const QString mark = testfile::isPercentageTest(h) ? h.txt_2 : h.txt_5;
    return {topicLine(session), wish + lineBreak() + lineBreak() + mark};
}

ports::AnimationRequest animationRequest(const SessionContext& session) {
    const auto& state = session.state;
    const QString rightShare =
        text::singleText(results::gainedPercentage(state.Sum_ok, state.Sum_bal), state.separator);
    const QStringList lines{QStringLiteral("Результаты:"),
                            QString(),
                            QStringLiteral("Правильных ответов ") + rightShare + u'%',
                            QStringLiteral("Требуется                 ") + state.temp_p + u'%',
                            QString(),
                            QString(),
                            QStringLiteral("     ") + state.temp_pp,
                            session.model.header.com_2};
    // The clip follows temp_pp as set by slideEnding: the hit clip for "OK!", the miss clip
    // otherwise.
    const QString clip = state.temp_pp == QStringLiteral("OK!") ? QStringLiteral("Arrowhit.avi")
                                                                : QStringLiteral("Arrowmis.avi");
    const QString clipPath = session.env.programFile(clip);
    ports::AnimationRequest request;
    request.caption = state.temp_pp + QStringLiteral("  ") + topicLine(session);
    request.label = joined(lines);
    // A clip file that does not exist leaves the path empty.
    request.clipPath = QFileInfo::exists(clipPath) ? clipPath : QString();
    return request;
}

} // namespace kx::flow
