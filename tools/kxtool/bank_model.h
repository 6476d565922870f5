#pragma once
// A question bank in memory: the tasks read from or written to GIFT, Aiken
// and Moodle XML, in our own terms, with every loss named on the way.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace kx::kxtool {

enum class BankKind { Single, Multiple, Text, Ordering, Matching, Points, Click };

struct BankChoice {
    QString text; // option, accepted answer, or an order code
    double weight = 0;
    bool operator==(const BankChoice&) const = default;
};

struct BankRegion {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double weight = 1;
    bool operator==(const BankRegion&) const = default;
};

// A picture: its name and, once read, its bytes. A name without bytes is a
// file the test names but the reader could not find.
struct BankPicture {
    QString name;
    QByteArray bytes;
    bool isEmpty() const { return name.isEmpty(); }
    bool operator==(const BankPicture&) const = default;
};

struct BankQuestion {
    qsizetype number = 0; // its place in the bank it was read from, for messages
    QString name;         // the bank's own title of the question, for messages
    QString category;     // empty when the bank has none
    BankKind kind = BankKind::Single;
    QString question;
    BankPicture picture;              // the illustration, or the picture of points and click
    QList<BankChoice> choices;        // single, multiple: options; text: accepted answers
    QStringList items;                // ordering: items as shown; matching: the left list
    QList<BankChoice> orders;         // ordering: codes of item numbers with their weights
    QStringList right;                // matching: the right list
    QList<std::pair<int, int>> pairs; // matching: left item, right item, from 1
    double weight = 1;                // matching: the task's score
    QList<BankRegion> regions;        // points, click
    bool operator==(const BankQuestion&) const = default;
};

struct Bank {
    QList<BankQuestion> questions;
    QStringList losses; // one line per thing the target could not hold

    // "question 3 "Capitals": per-answer feedback dropped"
    void lose(qsizetype questionNumber, const QString& name, const QString& what);
};

// "question 3 "Capitals": per-answer feedback dropped"
QString lossLine(qsizetype questionNumber, const QString& name, const QString& what);

// A weight as the source writes it: "1", "0.5", "-0.25".
QString weightString(double weight);

} // namespace kx::kxtool
