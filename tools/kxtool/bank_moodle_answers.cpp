// The answers of each Moodle question type, in our task kinds.
#include "bank_moodle_parts.h"
#include "bank_text.h"

#include <QRegularExpression>
#include <cstring>
#include <iterator>

namespace kx::kxtool {
namespace {

double fractionOf(const pugi::xml_node& answer) {
    return answer.attribute("fraction").as_double(0) / 100;
}

QString answerText(const pugi::xml_node& answer, QStringList& lost, bool& final) {
    if (hasFeedback(answer.child("feedback")))
        noteLoss(lost, QStringLiteral("per-answer feedback"));
    MoodleText text = moodleText(answer, lost);
    if (!text.picture.isEmpty())
        noteLoss(lost, QStringLiteral("pictures in answers left out"));
    final = final && text.final;
    return std::move(text.text);
}

// The texts of these types are changed after reading: cleaned by the builder.
QString answerText(const pugi::xml_node& answer, QStringList& lost) {
    bool final = false;
    return answerText(answer, lost, final);
}

void readChoice(const pugi::xml_node& question, BankQuestion& q, QStringList& lost, bool& final) {
    const QString single = xmlText(question.child("single")).trimmed().toLower();
    q.kind = single == u"false" || single == u"0" ? BankKind::Multiple : BankKind::Single;
    const auto answers = question.children("answer");
    q.choices.reserve(std::distance(answers.begin(), answers.end()));
    for (const pugi::xml_node& answer : answers)
        q.choices.append({answerText(answer, lost, final), fractionOf(answer)});
}

void readTrueFalse(const pugi::xml_node& question, const BankReadOptions& options, BankQuestion& q,
                   QStringList& lost) {
    q.kind = BankKind::Single;
    for (const pugi::xml_node& answer : question.children("answer")) {
        const bool truth = answerText(answer, lost).trimmed().toLower() == u"true";
        q.choices.append({truth ? options.trueText : options.falseText, fractionOf(answer)});
    }
    std::stable_partition(q.choices.begin(), q.choices.end(),
                          [&](const BankChoice& c) { return c.text == options.trueText; });
}

void readShortAnswer(const pugi::xml_node& question, BankQuestion& q, QStringList& lost,
                     bool& final) {
    q.kind = BankKind::Text;
    if (xmlText(question.child("usecase")).trimmed() == u"1")
        noteLoss(lost, QStringLiteral("case-sensitive answers (letter case is not checked)"));
    for (const pugi::xml_node& answer : question.children("answer")) {
        const QString text = answerText(answer, lost, final);
        if (text.contains(u'*'))
            noteLoss(lost, QStringLiteral("the wildcard \"*\" is taken as a plain character"));
        if (fractionOf(answer) != 0)
            q.choices.append({text, fractionOf(answer)});
    }
}

void readNumerical(const pugi::xml_node& question, BankQuestion& q, QStringList& lost) {
    q.kind = BankKind::Text;
    if (question.child("units").child("unit"))
        noteLoss(lost, QStringLiteral("units"));
    for (const pugi::xml_node& answer : question.children("answer")) {
        const QString value = answerText(answer, lost).trimmed();
        const QString tolerance = xmlText(answer.child("tolerance")).trimmed();
        if (fractionOf(answer) == 0 || value == u"*")
            continue;
        if (!tolerance.isEmpty() && tolerance.toDouble() != 0)
            noteLoss(
                lost,
                QStringLiteral("tolerance %1 dropped: only %2 is accepted").arg(tolerance, value));
        for (const QString& form : numberForms(value))
            q.choices.append({form, fractionOf(answer)});
    }
}

void readMatching(const pugi::xml_node& question, BankQuestion& q, QStringList& lost, bool& final) {
    QList<std::pair<QString, QString>> pairs;
    const auto subs = question.children("subquestion");
    pairs.reserve(std::distance(subs.begin(), subs.end()));
    for (const pugi::xml_node& sub : subs) {
        MoodleText left = moodleText(sub, lost);
        final = final && left.final;
        pairs.append({std::move(left.text), plainText(sub.child("answer").child("text"), final)});
    }
    setMatching(q, pairs);
    // Our matching task scores its weight; the question's grade is that weight.
    q.weight =
        question.child("defaultgrade") ? xmlText(question.child("defaultgrade")).toDouble() : 1.0;
}

void readOrdering(const pugi::xml_node& question, BankQuestion& q, QStringList& lost) {
    QStringList items;
    for (const pugi::xml_node& answer : question.children("answer"))
        items << answerText(answer, lost);
    setOrdering(q, items);
}

// "x,y;w,h" of a rectangle zone.
std::optional<BankRegion> rectangle(const QString& coords) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+)\\s*,\\s*(\\d+)\\s*;\\s*(\\d+)\\s*,\\s*(\\d+)\\s*$"));
    const auto m = form.match(coords);
    if (!m.hasMatch())
        return std::nullopt;
    const int x = m.captured(1).toInt(), y = m.captured(2).toInt();
    return BankRegion{x, y, x + m.captured(3).toInt(), y + m.captured(4).toInt(), 1};
}

void readMarkers(const pugi::xml_node& question, BankQuestion& q, QStringList& lost) {
    q.kind = BankKind::Points;
    if (std::distance(question.children("drag").begin(), question.children("drag").end()) > 1)
        noteLoss(lost, QStringLiteral("marker names (any point may go in any zone)"));
    for (const pugi::xml_node& drop : question.children("drop")) {
        const QString shape = xmlText(drop.child("shape")).trimmed();
        const auto region =
            shape == u"rectangle" ? rectangle(xmlText(drop.child("coords"))) : std::nullopt;
        if (region)
            q.regions << *region;
        else
            noteLoss(lost, QStringLiteral("%1 zones left out").arg(shape));
    }
    const QList<BankPicture> files = moodleFiles(question);
    const QList<BankPicture> inside = moodleFiles(question.child("bgimage"));
    if (!q.picture.isEmpty())
        noteLoss(lost, QStringLiteral("the picture of the question text (the marked picture "
                                      "is shown instead)"));
    q.picture = !files.isEmpty() ? files.first() : inside.value(0);
    if (q.picture.isEmpty())
        q.regions.clear();
}

} // namespace

bool readMoodleAnswers(const char* type, const pugi::xml_node& question,
                       const BankReadOptions& options, BankQuestion& q, QStringList& lost,
                       bool& final) {
    const auto is = [type](const char* name) { return std::strcmp(type, name) == 0; };
    // Only these keep the texts as read; the others change them afterwards.
    const bool kept = is("multichoice") || is("shortanswer") || is("matching");
    final = final && kept;
    if (is("multichoice"))
        readChoice(question, q, lost, final);
    else if (is("shortanswer"))
        readShortAnswer(question, q, lost, final);
    else if (is("matching"))
        readMatching(question, q, lost, final);
    else if (is("truefalse"))
        readTrueFalse(question, options, q, lost);
    else if (is("numerical"))
        readNumerical(question, q, lost);
    else if (is("ordering"))
        readOrdering(question, q, lost);
    else if (is("ddmarker"))
        readMarkers(question, q, lost);
    else {
        noteLoss(lost, QStringLiteral("the question type \"%1\" cannot be expressed: left out")
                           .arg(QString::fromUtf8(type)));
        return false;
    }
    return true;
}

} // namespace kx::kxtool
