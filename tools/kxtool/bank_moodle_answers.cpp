// The answers of each Moodle question type, in our task kinds.
#include "bank_moodle_parts.h"
#include "bank_text.h"

#include <QRegularExpression>
#include <iterator>
#include <optional>
#include <string_view>

namespace kx::kxtool {
namespace {

// Reads a Moodle fraction attribute as a share of one: "100" gives 1 and "-50" gives -0.5. Up to
// nine digits after an optional minus sign are summed by hand. Anything else falls back to
// as_double with 0 as its default, so a missing fraction reads as 0. That covers "33.33333", a
// tenth digit, or a missing attribute whose empty value leaves count at 0.
double fractionOf(const pugi::xml_attribute& fraction) {
    // Mostly a whole number ("100", "0", "-50"): read without strtod, to the
    // same value.
    const char* digits = fraction.value();
    const bool negative = *digits == '-';
    digits += negative ? 1 : 0;
    long whole = 0;
    int count = 0;
    for (; *digits >= '0' && *digits <= '9' && count < 9; ++digits, ++count)
        whole = whole * 10 + (*digits - '0');
    // The whole value must be used up: the check on '\0' sends "50.5" or "12abc" on to as_double.
    if (isThere(fraction) && count > 0 && *digits == '\0') // "-0" stays -0, as strtod reads it
        return (negative ? -double(whole) : double(whole)) / 100;
    return fraction.as_double(0) / 100;
}

bool isAsciiSpace(char c) {
    // Tab, line feed, vertical tab, form feed and carriage return lie between '\t' and '\r', so
    // this matches the ASCII blanks that QString::trimmed strips.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text of an element without blanks at either end, when it is one piece
// of ASCII (as QString::trimmed leaves it); nothing otherwise.
std::optional<std::string_view> trimmedAscii(const pugi::xml_node& node) {
    const auto piece = xmlPiece(node);
    if (!piece)
        return std::nullopt;
    std::string_view value = *piece;
    // A byte of 0x80 or more is part of a non-ASCII UTF-8 character, whose blanks trimmed may also
    // strip, so such text is left to the QString path and both paths agree.
    for (const char c : value)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    while (!value.empty() && isAsciiSpace(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isAsciiSpace(value.back()))
        value.remove_suffix(1);
    return value;
}

// Whether <single> says "false" or "0" (blanks and letter case aside).
bool saysMultiple(const pugi::xml_node& single) {
    // ASCII text is compared in place, with A–Z lowered by setting bit 0x20, so " FALSE " and "0"
    // both say multiple; a missing <single> reads as empty and so gives false.
    if (const auto value = trimmedAscii(single)) {
        const auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c | 0x20 : c); };
        const std::string_view v = *value;
        return v == "0" || (v.size() == 5 && lower(v[0]) == 'f' && lower(v[1]) == 'a' &&
                            lower(v[2]) == 'l' && lower(v[3]) == 's' && lower(v[4]) == 'e');
    }
    // Text that is not one ASCII piece takes the slower path with the same rule.
    const QString value = xmlText(single).trimmed().toLower();
    return value == u"false" || value == u"0";
}

// Whether <usecase> says "1" (blanks aside).
bool saysOne(const pugi::xml_node& usecase) {
    if (const auto value = trimmedAscii(usecase))
        return *value == "1";
    return xmlText(usecase).trimmed() == u"1";
}

// The number an element holds, as QString::toDouble reads it; a whole number
// of a few digits, as exports write grades, is read without building a text.
double numberOf(const pugi::xml_node& node) {
    if (const auto piece = xmlPiece(node); piece && !piece->empty() && piece->size() <= 9) {
        long whole = 0;
        bool digits = true;
        for (const char c : *piece) {
            digits = digits && c >= '0' && c <= '9';
            whole = whole * 10 + (c - '0');
        }
        if (digits)
            return double(whole);
    }
    return xmlText(node).toDouble();
}

double fractionOf(const pugi::xml_node& answer) {
    return fractionOf(answer.attribute("fraction"));
}

// Feedback and pictures of an answer are only noted as losses; its text is kept, and final stays
// true only while every text read so far came through the final-text path.
QString answerText(const MoodleParts& answer, QStringList& lost, bool& final, TextBlock& texts) {
    if (isThere(answer.feedback) && hasFeedback(answer.feedback))
        noteLoss(lost, QStringLiteral("per-answer feedback"));
    MoodleText text = moodleText(answer, lost, texts);
    if (!text.picture.isEmpty())
        noteLoss(lost, QStringLiteral("pictures in answers left out"));
    final = final && text.final;
    return std::move(text.text);
}

// The texts of these types are changed after reading: cleaned by the builder.
QString answerText(const pugi::xml_node& answer, QStringList& lost, TextBlock& texts) {
    // These texts are rewritten afterwards, so whether this one is final goes into a local and is
    // dropped.
    bool final = false;
    return answerText(moodleParts(answer), lost, final, texts);
}

void readChoice(const QuestionChildren& children, BankQuestion& q, QStringList& lost, bool& final,
                TextBlock& texts) {
    // A missing <single>, or any value other than "false" or "0", gives Single.
    q.kind = saysMultiple(children.single) ? BankKind::Multiple : BankKind::Single;
    q.choices.reserve(children.answers.size());
    for (const pugi::xml_node& answer : children.answers) {
        const MoodleParts parts = moodleParts(answer);
        // Each answer becomes a choice in file order, weighted by its fraction, so fraction="50"
        // gives 0.5.
        q.choices.append({answerText(parts, lost, final, texts), fractionOf(parts.fraction)});
    }
}

void readTrueFalse(const QuestionChildren& children, const BankReadOptions& options,
                   BankQuestion& q, QStringList& lost, TextBlock& texts) {
    q.kind = BankKind::Single;
    for (const pugi::xml_node& answer : children.answers) {
        // Only an answer reading "true" (blanks and case aside) becomes the true choice; every
        // other answer gets the false text.
        const bool truth = answerText(answer, lost, texts).trimmed().toLower() == u"true";
        q.choices.append({truth ? options.trueText : options.falseText, fractionOf(answer)});
    }
    // Moves the true choice ahead of the false one, keeping each group's order, so the choices
    // come out alike whatever order the file uses.
    std::stable_partition(q.choices.begin(), q.choices.end(),
                          [&](const BankChoice& c) { return c.text == options.trueText; });
}

void readShortAnswer(const QuestionChildren& children, BankQuestion& q, QStringList& lost,
                     bool& final, TextBlock& texts) {
    q.kind = BankKind::Text;
    // A missing <usecase> reads as empty rather than "1", so no loss is noted.
    if (saysOne(children.usecase))
        noteLoss(lost, QStringLiteral("case-sensitive answers (letter case is not checked)"));
    q.choices.reserve(children.answers.size());
    for (const pugi::xml_node& answer : children.answers) {
        const MoodleParts parts = moodleParts(answer);
        QString text = answerText(parts, lost, final, texts);
        if (text.contains(u'*'))
            noteLoss(lost, QStringLiteral("the wildcard \"*\" is taken as a plain character"));
        // Answers worth 0 are dropped, "-0" too since it compares equal to 0; negative ones are
        // kept.
        if (const double fraction = fractionOf(parts.fraction); fraction != 0)
            q.choices.append({std::move(text), fraction});
    }
}

void readNumerical(const pugi::xml_node& question, const QuestionChildren& children,
                   BankQuestion& q, QStringList& lost, TextBlock& texts) {
    q.kind = BankKind::Text;
    // Only a <unit> inside <units> counts; an empty <units> element notes nothing.
    if (question.child("units").child("unit"))
        noteLoss(lost, QStringLiteral("units"));
    for (const pugi::xml_node& answer : children.answers) {
        const QString value = answerText(answer, lost, texts).trimmed();
        const QString tolerance = xmlText(answer.child("tolerance")).trimmed();
        // Answers worth nothing and the "*" answer are skipped before any tolerance loss is noted
        // for them.
        if (fractionOf(answer) == 0 || value == u"*")
            continue;
        if (!tolerance.isEmpty() && tolerance.toDouble() != 0)
            noteLoss(
                lost,
                QStringLiteral("tolerance %1 dropped: only %2 is accepted").arg(tolerance, value));
        // Each form numberForms gives for the value becomes its own choice with the answer's
        // fraction, so one Moodle answer may yield several choices.
        for (const QString& form : numberForms(value))
            q.choices.append({form, fractionOf(answer)});
    }
}

void readMatching(const QuestionChildren& children, BankQuestion& q, QStringList& lost, bool& final,
                  TextBlock& texts) {
    QVarLengthArray<std::pair<QString, QString>, 16> pairs;
    pairs.reserve(children.subquestions.size());
    // Each subquestion gives one pair: on the left its own text read in its format, on the right
    // the plain text of its <answer><text>. Both texts feed final.
    for (const pugi::xml_node& sub : children.subquestions) {
        const MoodleParts parts = moodleParts(sub);
        MoodleText left = moodleText(parts, lost, texts);
        final = final && left.final;
        pairs.append({std::move(left.text), plainText(parts.answer.child("text"), final, texts)});
    }
    setMatching(q, std::span(pairs.constData(), std::size_t(pairs.size())));
    // Our matching task scores its weight; the question's grade is that weight.
    q.weight = isThere(children.grade) ? numberOf(children.grade) : 1.0;
}

void readOrdering(const QuestionChildren& children, BankQuestion& q, QStringList& lost,
                  TextBlock& texts) {
    QStringList items;
    items.reserve(children.answers.size());
    // Items keep the order the file lists them in.
    for (const pugi::xml_node& answer : children.answers)
        items << answerText(answer, lost, texts);
    setOrdering(q, items);
}

// "x,y;w,h" of a rectangle zone.
std::optional<BankRegion> rectangle(const QString& coords) {
    // The pattern is anchored and allows blanks around each number; only unsigned whole numbers
    // match, so a sign or a decimal point yields no region.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+)\\s*,\\s*(\\d+)\\s*;\\s*(\\d+)\\s*,\\s*(\\d+)\\s*$"));
    const auto m = form.match(coords);
    if (!m.hasMatch())
        return std::nullopt;
    const int x = m.captured(1).toInt(), y = m.captured(2).toInt();
    // Width and height become the far corner: "10,20;30,40" gives a region from 10,20 to 40,60.
    return BankRegion{x, y, x + m.captured(3).toInt(), y + m.captured(4).toInt(), 1};
}

void readMarkers(const pugi::xml_node& question, BankQuestion& q, QStringList& lost) {
    q.kind = BankKind::Points;
    // With two or more <drag> elements, which marker belongs in which zone cannot be kept.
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
    // Any picture q already holds is overwritten below, so its loss is noted first.
    if (!q.picture.isEmpty())
        noteLoss(lost, QStringLiteral("the picture of the question text (the marked picture "
                                      "is shown instead)"));
    q.picture = !files.isEmpty() ? files.first() : inside.value(0);
    // Zones with no picture to lie on are dropped, which leaves a Points question with no regions.
    if (q.picture.isEmpty())
        q.regions.clear();
}

} // namespace

bool readMoodleAnswers(const char* type, const pugi::xml_node& question,
                       const QuestionChildren& children, const BankReadOptions& options,
                       BankQuestion& q, QStringList& lost, bool& final, TextBlock& texts) {
    const auto is = [type](std::string_view name) { return isNamed(type, name); };
    // Only these keep the texts as read; the others change them afterwards.
    const bool kept = is("multichoice") || is("shortanswer") || is("matching");
    // The other types clear final here, before their readers run, because their texts are changed
    // afterwards.
    final = final && kept;
    // The type name must match exactly; ddmarker reads no texts, so texts is not passed to it.
    if (is("multichoice"))
        readChoice(children, q, lost, final, texts);
    else if (is("shortanswer"))
        readShortAnswer(children, q, lost, final, texts);
    else if (is("matching"))
        readMatching(children, q, lost, final, texts);
    else if (is("truefalse"))
        readTrueFalse(children, options, q, lost, texts);
    else if (is("numerical"))
        readNumerical(question, children, q, lost, texts);
    else if (is("ordering"))
        readOrdering(children, q, lost, texts);
    else if (is("ddmarker"))
        readMarkers(question, q, lost);
    else {
        // Any other type is reported, and returning false tells the caller that no task was made.
        noteLoss(lost, QStringLiteral("the question type \"%1\" cannot be expressed: left out")
                           .arg(QString::fromUtf8(type)));
        return false;
    }
    return true;
}

} // namespace kx::kxtool
