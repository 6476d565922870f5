/*
 * Sets up the demo test's files and scripts the answers to its nine tasks. demoAnswer turns a task
 * and a right or wrong choice into a DemoAnswer. Option and check box answers are found by
 * searching the task on screen for the option's text or picture name. Typed answers carry text,
 * and picture answers carry pixel points. A matching answer carries nothing, because its lines
 * come from demoMatchingPairs. demoTaskShown reads the task row from the session state, so a test
 * can answer whatever is on screen.
 */
#include "demo_test.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace kx::testing {
namespace {

// A value outside the nine enumerators falls through the switch and gets an empty question.
QString question(DemoTask task) {
    switch (task) {
    case DemoTask::FlagPicture:
        return QStringLiteral("Какой из флагов — флаг России?");
    case DemoTask::Multiplication:
        return QStringLiteral("Сколько будет 7 умножить на 8?");
    case DemoTask::Primes:
        return QStringLiteral("Какие из этих чисел простые?");
    case DemoTask::Planets:
        return QStringLiteral("Расположите планеты по удалённости от Солнца, начиная с ближайшей.");
    case DemoTask::Capital:
        return QStringLiteral("Назовите столицу России.");
    case DemoTask::Beeps:
        return QStringLiteral(
            "Прослушайте запись. Сколько раз прозвучал сигнал? Ответ запишите цифрой.");
    case DemoTask::TwoCircles:
        return QStringLiteral("Отметьте на рисунке оба красных круга.");
    case DemoTask::BlueSquare:
        return QStringLiteral("Щёлкните по синему квадрату.");
    case DemoTask::Capitals:
        return QStringLiteral("Соедините линиями страны и их столицы.");
    }
    return {};
}

// The place whose option reads text (or shows the picture of that name).
int placeOf(const flow::SessionContext& session, const QString& text) {
    // Each place is matched against both the shown text and the answer entry at the same index.
    // The first match wins, so a text that appears twice always gives its lowest place.
    for (std::size_t i = 0; i < session.task.Var_ekr.size(); ++i) {
        if (session.task.Var_ekr[i] == text || session.task.Var_otv[i] == text)
            return static_cast<int>(i);
    }
    // Stops the test program instead of returning a made-up place. A text that is not found means
    // the demo file and this script disagree.
    qFatal("the demo task shows no option %s", qPrintable(text));
}

// The places keep the order of texts, and for check boxes that is the click order.
QList<int> placesOf(const flow::SessionContext& session, const QStringList& texts) {
    QList<int> places;
    for (const QString& text : texts)
        places.append(placeOf(session, text));
    return places;
}

// Only indices are filled; text and points stay empty.
DemoAnswer choice(const flow::SessionContext& session, DemoTask task, DemoControl control,
                  const QStringList& texts) {
    return {task, control, placesOf(session, texts), {}, {}};
}

DemoAnswer typed(DemoTask task, const QString& text) {
    return {task, DemoControl::Text, {}, text, {}};
}

DemoAnswer pressed(DemoTask task, DemoControl control, const QList<QPoint>& points) {
    return {task, control, {}, {}, points};
}

} // namespace

// demo.ktx comes first, followed by the pictures and the sound it refers to.
QStringList demoFiles() {
    return {QStringLiteral("demo.ktx"), QStringLiteral("map.gif"), QStringLiteral("flag_ru.gif"),
            QStringLiteral("flag_fr.gif"), QStringLiteral("beeps.wav")};
}

void copyDemo(const QString& builtFolder, const QString& folder) {
    for (const QString& name : demoFiles()) {
        const QString from = QDir(builtFolder).filePath(name);
        // QFile::copy does not overwrite an existing file, so copying into a folder that already
        // holds a demo file also stops the program.
        if (!QFile::copy(from, QDir(folder).filePath(name)))
            qFatal("cannot copy %s: build the demo_test target first", qPrintable(from));
    }
}

std::optional<QSize> gifPixelSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Bytes 6 to 9 of a GIF header hold the width and then the height, as 16-bit little-endian
    // values. A file shorter than 10 bytes, or one not starting with "GIF", gives nothing.
    const QByteArray header = file.read(10);
    if (header.size() < 10 || !header.startsWith("GIF"))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    return QSize(qFromLittleEndian<quint16>(bytes + 6), qFromLittleEndian<quint16>(bytes + 8));
}

QString demoQuestion(DemoTask task) {
    return question(task);
}

std::optional<DemoTask> demoTaskShown(const flow::SessionContext& session) {
    // nt is checked against 1..maxPositions before it indexes Nom_vop. Row numbers map straight
    // onto the enum because it starts at 1, so a row of 4 gives Planets.
    const int nt = session.state.nt;
    if (nt < 1 || nt > flow::maxPositions)
        return std::nullopt;
    const int row = session.state.Nom_vop[static_cast<std::size_t>(nt)];
    if (row < 1 || row > demoTaskCount)
        return std::nullopt;
    return static_cast<DemoTask>(row);
}

DemoAnswer demoAnswer(const flow::SessionContext& session, DemoTask task, bool right) {
    using enum DemoControl;
    switch (task) {
    case DemoTask::FlagPicture:
        // The flags are found by picture name, because the option shows a picture, not text.
        return choice(session, task, Option,
                      {right ? QStringLiteral("flag_ru.gif") : QStringLiteral("flag_fr.gif")});
    case DemoTask::Multiplication:
        return choice(session, task, Option, {right ? QStringLiteral("56") : QStringLiteral("54")});
    case DemoTask::Primes:
        // The check boxes are clicked in the listed order; the wrong answer ticks two non-primes.
        return choice(
            session, task, CheckBox,
            right ? QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}
                  : QStringList{QStringLiteral("4"), QStringLiteral("9")});
    case DemoTask::Planets: {
        // Wrong: Venus and Mercury swapped, the order that earns half.
        const QString mercury = QStringLiteral("Меркурий");
        const QString venus = QStringLiteral("Венера");
        const QStringList rest{QStringLiteral("Земля"), QStringLiteral("Марс")};
        // The right answer clicks the places of Mercury, Venus, Earth and Mars in that order. The
        // wrong answer clicks Venus first, then Mercury, and the last two stay the same.
        return choice(session, task, CheckBox,
                      (right ? QStringList{mercury, venus} : QStringList{venus, mercury}) + rest);
    }
    case DemoTask::Capital:
        return typed(task, right ? QStringLiteral("Москва") : QStringLiteral("Париж"));
    case DemoTask::Beeps:
        return typed(task, right ? QStringLiteral("3") : QStringLiteral("5"));
    case DemoTask::TwoCircles:
        // The circles' centres; wrong: two corners of the map.
        return pressed(task, Points,
                       right ? QList<QPoint>{{80, 80}, {300, 200}}
                             : QList<QPoint>{{10, 290}, {390, 10}});
    case DemoTask::BlueSquare:
        // A single point, because one press both answers and ends the task.
        return pressed(task, Click, {right ? QPoint(240, 80) : QPoint(100, 230)});
    case DemoTask::Capitals:
        // No data is needed here; the modal windows draw the pairs from demoMatchingPairs while
        // the task is shown.
        return {task, Matching, {}, {}, {}};
    }
    // Reached only for a value outside the enum, and gives a default-constructed answer.
    return {};
}

QList<QPair<QString, QString>> demoMatchingPairs(bool right) {
    const QString france = QStringLiteral("Франция");
    const QString germany = QStringLiteral("Германия");
    const QString italy = QStringLiteral("Италия");
    const QString paris = QStringLiteral("Париж");
    const QString berlin = QStringLiteral("Берлин");
    const QString rome = QStringLiteral("Рим");
    if (right)
        return {{france, paris}, {germany, berlin}, {italy, rome}};
    // The wrong pairs rotate the capitals, so no country is joined to its own capital.
    return {{france, berlin}, {germany, rome}, {italy, paris}};
}

} // namespace kx::testing
