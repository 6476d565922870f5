/*
 * Writes a bank as YAML test source with yaml-cpp. groups splits the questions into runs of one
 * category, numbered from 1. bankSource writes the header (an optional condition per run asking
 * for some of its tasks, title, fixed marks, time for the tasks asked), then emits each task on
 * its own through taskText under a comment naming its category. The questions must already be
 * sorted with groupByCategory, or one category split in two places gives two runs and two
 * conditions. typeFields writes each kind's own fields, and weighted writes a choice as a bare
 * string when its weight is the kind's usual one.
 */
#include "bank_yaml.h"

#include <QStringList>
#include <algorithm>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {
namespace {

// The test time is one minute for each task asked.
constexpr int secondsPerTask = 60;

YAML::Node text(const QString& s) {
    return YAML::Node(s.toStdString());
}

// The weight is compared exactly. For a single or multiple choice (plain 0), a wrong one is
// "Paris", one with weight 1 is "{right: Paris}", and one with weight 0.5 is "{text: Paris,
// weight: ...}". For text answers (plain 1), weight 1 gives the bare string.
YAML::Node weighted(const char* textKey, const BankChoice& c, double plain) {
    if (c.weight == plain)
        return text(c.text);
    YAML::Node node(YAML::NodeType::Map);
    if (c.weight == 1 && std::string(textKey) == "text") {
        node["right"] = c.text.toStdString();
    } else {
        node[textKey] = c.text.toStdString();
        node["weight"] = weightString(c.weight).toStdString();
    }
    node.SetStyle(YAML::EmitterStyle::Flow);
    return node;
}

YAML::Node list(const QStringList& items) {
    YAML::Node node(YAML::NodeType::Sequence);
    for (const QString& item : items)
        node.push_back(item.toStdString());
    return node;
}

void typeFields(const BankQuestion& q, YAML::Node& task) {
    YAML::Node seq(YAML::NodeType::Sequence);
    switch (q.kind) {
    case BankKind::Single:
    case BankKind::Multiple:
    case BankKind::Text:
        for (const BankChoice& c : q.choices)
            seq.push_back(weighted("text", c, q.kind == BankKind::Text ? 1 : 0));
        task[q.kind == BankKind::Text ? "answers" : "options"] = seq;
        return;
    case BankKind::Ordering:
        task["items"] = list(q.items);
        for (const BankChoice& c : q.orders)
            seq.push_back(weighted("order", c, 1));
        task["orders"] = seq;
        return;
    case BankKind::Matching:
        task["left"] = list(q.items);
        task["right"] = list(q.right);
        // Each pair goes out as a two-element flow list, and the question's weight is written only
        // when it is not 1.
        for (const auto& [left, right] : q.pairs) {
            YAML::Node pair(YAML::NodeType::Sequence);
            pair.push_back(left);
            pair.push_back(right);
            pair.SetStyle(YAML::EmitterStyle::Flow);
            seq.push_back(pair);
        }
        seq.SetStyle(YAML::EmitterStyle::Flow);
        task["pairs"] = seq;
        if (q.weight != 1)
            task["weight"] = weightString(q.weight).toStdString();
        return;
    case BankKind::Points:
    case BankKind::Click:
        for (const BankRegion& r : q.regions) {
            // A region is written as "x1,y1,x2,y2" with the default weight 1.
            const QString region =
                QStringLiteral("%1,%2,%3,%4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
            seq.push_back(weighted("region", {region, r.weight}, 1));
        }
        task["regions"] = seq;
        return;
    }
}

const char* typeName(BankKind kind) {
    constexpr const char* names[] = {"single",   "multiple", "text", "ordering",
                                     "matching", "points",   "click"};
    // The name is chosen by the numeric value of kind, so these seven names follow the order of
    // BankKind's values.
    return names[static_cast<int>(kind)];
}

QByteArray taskText(const BankQuestion& q) {
    YAML::Node task(YAML::NodeType::Map);
    task["type"] = typeName(q.kind);
    task["question"] = q.question.toStdString();
    if (!q.picture.isEmpty())
        task[q.kind == BankKind::Points || q.kind == BankKind::Click ? "picture" : "illustration"] =
            q.picture.name.toStdString();
    typeFields(q, task);
    // The task is wrapped in a one-element sequence so the emitter writes it as "- type: ...".
    // Each non-empty line is then indented two spaces to sit under "tasks:".
    YAML::Node one(YAML::NodeType::Sequence);
    one.push_back(task);
    YAML::Emitter out;
    out.SetIndent(2);
    out << one;
    QByteArray indented;
    for (const QByteArray& line : QByteArray(out.c_str()).split('\n'))
        if (!line.isEmpty())
            indented += "  " + line + "\n";
    return indented;
}

void header(YAML::Node& root, const BankSourceOptions& options, qsizetype tasks) {
    root["title"] = options.title.toStdString();
    // Marks 5, 4 and 3 get thresholds 85, 70 and 50. Mark 2 has none and gets only a name.
    const char* marks[][3] = {{"5", "Отлично", "85"},
                              {"4", "Хорошо", "70"},
                              {"3", "Удовлетворительно", "50"},
                              {"2", "Неудовлетворительно", nullptr}};
    for (const auto& mark : marks) {
        YAML::Node node(YAML::NodeType::Map);
        node["name"] = mark[1];
        if (mark[2])
            node["threshold"] = mark[2];
        node.SetStyle(YAML::EmitterStyle::Flow);
        root["marks"][mark[0]] = node;
    }
    // At least one task is counted, so 0 tasks gives "60" and 25 gives "1500".
    root["time"] = std::to_string(std::max<qsizetype>(1, tasks) * secondsPerTask);
}

struct Group {
    QString category;
    qsizetype first = 0, last = 0;
};

// Runs of equal categories in order, with 1-based inclusive task numbers: categories A, A, B give
// {A,1,2} and {B,3,3}. An empty bank gives no runs.
QList<Group> groups(const Bank& bank) {
    QList<Group> found;
    for (qsizetype i = 0; i < bank.questions.size(); ++i) {
        const QString& category = bank.questions.at(i).category;
        if (found.isEmpty() || found.last().category != category)
            found.append({category, i + 1, i + 1});
        found.last().last = i + 1;
    }
    return found;
}

} // namespace

void groupByCategory(Bank& bank) {
    QStringList order;
    for (const BankQuestion& q : bank.questions)
        if (!order.contains(q.category))
            order << q.category;
    // A stable sort keeps the order within a category, so A1, B1, A2 become A1, A2, B1.
    std::stable_sort(bank.questions.begin(), bank.questions.end(),
                     [&](const BankQuestion& a, const BankQuestion& b) {
                         return order.indexOf(a.category) < order.indexOf(b.category);
                     });
}

QByteArray bankSource(const Bank& bank, const BankSourceOptions& options) {
    const QList<Group> found = groups(bank);
    YAML::Node root(YAML::NodeType::Map);
    qsizetype asked = bank.questions.size();
    if (options.perCategory > 0) {
        asked = 0;
        YAML::Node conditions(YAML::NodeType::Sequence);
        for (const Group& g : found) {
            // Each run asks for at most perCategory tasks: with N = 5, a run of tasks 3 to 10 (8
            // tasks) asks for 5, and a run of 2 asks for 2. The sum sets the time in header.
            const qsizetype count = std::min<qsizetype>(options.perCategory, g.last - g.first + 1);
            YAML::Node c(YAML::NodeType::Map);
            c["first"] = g.first;
            c["last"] = g.last;
            c["count"] = count;
            c.SetStyle(YAML::EmitterStyle::Flow);
            conditions.push_back(c);
            asked += count;
        }
        root["conditions"] = conditions;
    }
    header(root, options, asked);
    YAML::Emitter out;
    out.SetIndent(2);
    out << root;
    QByteArray source("# Kontrolix test source (see docs/authoring.md), made by kxtool import\n");
    source += QByteArray(out.c_str()) + "\ntasks:\n";
    for (const Group& g : found) {
        // Only a named category gets a comment. Line breaks in the name become blanks so the
        // comment stays one line.
        if (!g.category.isEmpty())
            source += QStringLiteral("  # category: %1 (tasks %2 to %3)\n")
                          .arg(QString(g.category).replace(u'\n', u' '))
                          .arg(g.first)
                          .arg(g.last)
                          .toUtf8();
        for (qsizetype i = g.first; i <= g.last; ++i)
            source += taskText(bank.questions.at(i - 1));
    }
    return source;
}

} // namespace kx::kxtool
