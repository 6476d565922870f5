#include "bank_moodle.h"

#include "bank_moodle_parts.h"
#include "bank_moodle_split.h"
#include "bank_text.h"

#include <cstring>
#include <iterator>
#include <pugixml.hpp>

namespace kx::kxtool {
namespace {

QString categoryName(const pugi::xml_node& question) {
    QString path = xmlText(question.child("category").child("text"));
    for (const char* top : {"$course$/", "$system$/", "$module$/", "$cat1$/", "top/"})
        if (path.startsWith(QLatin1String(top)))
            path = path.mid(qsizetype(qstrlen(top)));
    return path;
}

void readQuestion(const pugi::xml_node& node, const QString& category,
                  const BankReadOptions& options, BankBuilder& builder) {
    builder.next();
    BankQuestion q;
    q.name = simplifiedText(xmlText(node.child("name").child("text")));
    q.category = category;
    QStringList lost;
    const MoodleText text = moodleText(node.child("questiontext"), lost);
    q.question = text.text;
    q.picture = text.picture;
    if (hasFeedback(node.child("generalfeedback")))
        noteLoss(lost, QStringLiteral("general feedback"));
    bool final = text.final;
    if (!readMoodleAnswers(node.attribute("type").value(), node, options, q, lost, final)) {
        for (const QString& what : lost)
            builder.drop(q.name, what);
        return;
    }
    builder.add(std::move(q), lost, final ? BankTexts::Final : BankTexts::AsRead);
}

// Reads the questions it is handed, categories setting the category of
// those after them.
class QuestionReader {
public:
    QuestionReader(Bank& bank, const BankReadOptions& options) : builder(bank), options(options) {}
    void read(const pugi::xml_node& node) {
        if (std::strcmp(node.attribute("type").value(), "category") == 0)
            category = categoryName(node);
        else
            readQuestion(node, category, options, builder);
    }

private:
    BankBuilder builder;
    const BankReadOptions& options;
    QString category;
};

// The whole file parsed at once, then walked.
Bank readWhole(const QByteArray& bytes, const BankReadOptions& options) {
    Bank bank;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    if (!parsed) {
        bank.losses << QStringLiteral("not a readable XML file (%1 at byte %2): nothing read")
                           .arg(QString::fromUtf8(parsed.description()))
                           .arg(parsed.offset);
        return bank;
    }
    const auto questions = doc.child("quiz").children("question");
    bank.questions.reserve(std::distance(questions.begin(), questions.end()));
    QuestionReader reader(bank, options);
    for (const pugi::xml_node& node : questions)
        reader.read(node);
    return bank;
}

} // namespace

Bank readMoodle(const QByteArray& bytes, const BankReadOptions& options) {
    Bank bank;
    // A question takes some 500 bytes or more; the list is not grown often.
    bank.questions.reserve(bytes.size() / 512);
    QuestionReader reader(bank, options);
    if (forEachMoodleQuestion(bytes, [&](const pugi::xml_node& node) { reader.read(node); }))
        return bank;
    return readWhole(bytes, options);
}

} // namespace kx::kxtool
