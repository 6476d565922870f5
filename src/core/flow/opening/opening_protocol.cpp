/*
 * Prepares a test that keeps a protocol. protocolRefusal probes the test's folder with a temporary
 * file before the test may open. identifyPerson asks for the person's name until one is
 * acceptable, then fills Protok and the first entries of protocol tables 0 to 2. Names are cleaned
 * by deleting every character listed in forbiddenCharacters, and acceptance is judged on both the
 * raw and the cleaned answer.
 */
#include "core/flow/opening/opening_protocol.h"

#include "core/text/datetime.h"

#include <QTemporaryFile>

namespace kx::flow {
namespace {

// Windows-1251 codes 34, 147, 148, 171, 187 are the quotes.
constexpr char16_t forbiddenCharacters[] = u"*?:/\\|><\"“”«»";

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

ports::Message protocolMessage(const QString& text) {
    ports::Message message;
    message.text = text;
    message.title = QStringLiteral("Загрузка теста");
    message.icon = ports::Icon::Error;
    return message;
}

} // namespace

QString withoutForbiddenCharacters(const QString& answer) {
    QString name = answer;
    // Characters are removed, not replaced: "Ivanov?" becomes "Ivanov".
    name.removeIf([](QChar c) { return QStringView(forbiddenCharacters).contains(c); });
    return name;
}

bool isAcceptableName(const QString& answer) {
    if (isBlank(answer))
        return false;
    const QString name = withoutForbiddenCharacters(answer);
    // Judged after cleaning. "**ab" fails with two characters left, "\"\"\"" fails with nothing
    // left, and ".ab" fails for its leading dot.
    return !isBlank(name) && name.size() >= 3 && !name.startsWith(u'.');
}

ports::InputRequest identificationRequest(text::Language language) {
    ports::InputRequest request;
    if (language == text::Language::Ukrainian) {
        request.prompt = QStringLiteral("Введіть, будь-ласка, Ваше прізвище та ініціали");
        request.title = QStringLiteral("Ідентифікація");
    } else {
        request.prompt = QStringLiteral("Введите, пожалуйста, Вашу фамилию и инициалы");
        request.title = QStringLiteral("Идентификация");
    }
    return request;
}

QString askProtocolName(ports::Dialogs& dialogs, text::Language language) {
    const ports::InputRequest request = identificationRequest(language);
    for (;;) {
        // Cancel gives an empty answer, which is never acceptable, so the loop ends only on a
        // taken name.
        const QString answer = dialogs.input(request).value_or(QString());
        if (isAcceptableName(answer))
            return withoutForbiddenCharacters(answer);
    }
}

void identifyPerson(SessionContext& session) {
    RunState& state = session.state;
    state.EX_ver = QStringLiteral(".xlsx");
    state.P_num = 1;
    state.Protok = askProtocolName(session.ports.dialogs, state.language);
    // Index 0 of tables 0, 1 and 2 holds the name, the opening time, and a workbook path built
    // from FilenamePath, which ends with its separator.
    state.Protok_tab[0][0] = state.Protok;
    state.Protok_tab[1][0] = text::dateTimeText(session.ports.clock.now());
    state.Protok_tab[2][0] = state.FilenamePath + state.Protok + QStringLiteral(".xls");
}

bool folderIsWritable(const QString& folder) {
    // The folder name is joined directly to the pattern, so it must end with its separator.
    // QTemporaryFile fills in the XXXXXX and removes the probe when it goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("kontrolix_XXXXXX.tmp"));
    return probe.open();
}

std::optional<ports::Message> protocolRefusal(const QString& FilenamePath) {
    if (folderIsWritable(FilenamePath))
        return std::nullopt;
    return protocolMessage(
        QStringLiteral("Этот тест ведёт протокол тестирования, а в папке теста ") + FilenamePath +
        QStringLiteral(" нет доступа для записи: протокол сохранить невозможно. Тест не "
                       "может быть открыт."));
}

} // namespace kx::flow
