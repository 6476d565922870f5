// The tasks of a test file read into a bank, for export.
#include "bank_yaml.h"
#include "file_io.h"
#include "task_parts.h"

#include "core/tasks/ordering_cell.h"
#include "core/tasks/picture_name.h"
#include "core/tasks/region.h"

#include <QDir>
#include <QFileInfo>

namespace kx::kxtool {
namespace {

// Reads a comma as a decimal point, so "0,5" and "0.5" both give 0.5; text that is not a number
// gives 0.
double weightNumber(const QString& text) {
    return QString(text).replace(u',', u'.').toDouble();
}

// An empty name gives an empty picture. Otherwise the file is looked up in folder, and an
// unreadable file keeps its name with no bytes; the reader's messages go to a stream that is
// thrown away.
BankPicture picture(const QString& name, const QString& folder) {
    if (name.isEmpty())
        return {};
    QString ignored;
    QTextStream quiet(&ignored);
    return {name, readWholeFile(QDir(folder).filePath(name), quiet).value_or(QByteArray())};
}

// Cells are read from 1 and stop at the first empty one or after answerCells, so options after a
// gap are not taken.
void readChoices(const QStringList& fields, BankQuestion& q) {
    for (int cell = 1; cell <= answerCells && !cellOf(fields, cell).isEmpty(); ++cell)
        q.choices.append({cellOf(fields, cell), weightNumber(weightOf(fields, cell))});
}

void readOrdering(const QStringList& fields, BankQuestion& q) {
    for (int cell = 1; cell <= tasks::lastOrderingCell; ++cell) {
        const tasks::OrderingCell c = tasks::orderingCell(cellOf(fields, cell));
        // An item is added only while the items so far number cell - 1, so the items stay an
        // unbroken run from cell 1; after a hidden or empty cell, later item texts are skipped.
        // Codes are taken from every cell on their own.
        if (!c.hidden && !c.itemText.isEmpty() && q.items.size() == cell - 1)
            q.items << c.itemText;
        if (c.hasCode && tasks::isValidOrderCode(c.code))
            q.orders.append({c.code, weightNumber(weightOf(fields, cell))});
    }
}

void readMatching(const QStringList& fields, BankQuestion& q) {
    constexpr int leftField = 1, rightField = 2, pairsField = 3, weightFieldOfTask = 7;
    // Fields 1 and 2 are ";"-separated lists. Each pair must be exactly two digits, as "13" for
    // left 1 and right 3, so only numbers 1 to 9 fit and other pairs are dropped without a note.
    q.items = fieldAt(fields, leftField).split(u';', Qt::SkipEmptyParts);
    q.right = fieldAt(fields, rightField).split(u';', Qt::SkipEmptyParts);
    for (const QString& pair : fieldAt(fields, pairsField).split(u';', Qt::SkipEmptyParts))
        if (pair.size() == 2 && pair.at(0).isDigit() && pair.at(1).isDigit())
            q.pairs.append({pair.at(0).digitValue(), pair.at(1).digitValue()});
    q.weight = weightNumber(fieldAt(fields, weightFieldOfTask));
}

void readRegions(const QStringList& fields, BankQuestion& q) {
    // The number of cells depends on the picture task's type; cells that are not a region are
    // skipped.
    const int cells = tasks::regionCellCount(q.kind == BankKind::Points ? TaskType::PicturePoints
                                                                        : TaskType::PictureClick);
    for (int cell = 1; cell <= cells; ++cell)
        if (const auto r = tasks::regionOf(cellOf(fields, cell)))
            q.regions.append({r->x1, r->y1, r->x2, r->y2, weightNumber(weightOf(fields, cell))});
}

std::optional<BankKind> kindOf(TaskType type) {
    switch (type) {
    case TaskType::SingleChoice:
        return BankKind::Single;
    case TaskType::MultipleChoice:
        return BankKind::Multiple;
    case TaskType::FreeText:
        return BankKind::Text;
    case TaskType::Ordering:
        return BankKind::Ordering;
    case TaskType::Matching:
        return BankKind::Matching;
    case TaskType::PicturePoints:
        return BankKind::Points;
    case TaskType::PictureClick:
        return BankKind::Click;
    }
    // Reached only for a type with no case above.
    return std::nullopt;
}

} // namespace

Bank testBank(const testfile::RawTestFile& file, const QString& folder) {
    Bank bank;
    for (qsizetype n = 0; n < file.taskLines.size(); ++n) {
        const QStringList& fields = file.taskLines.at(n);
        const QString head = fieldAt(fields, 0);
        // The first letter of field 0 names the type and the rest of it is the question.
        const auto type = head.isEmpty() ? std::nullopt : tasks::typeOfLetter(head.front());
        if (!type) {
            bank.lose(n + 1, {}, QStringLiteral("not a task the program knows: left out"));
            continue;
        }
        BankQuestion q;
        // Relies on kindOf having a case for every type that typeOfLetter returns.
        q.kind = *kindOf(*type);
        q.question = head.mid(1);
        const QString illustration = fieldAt(fields, illustrationField);
        // Sound and video illustrations are not kept, only noted as losses.
        if (tasks::isMedia(tasks::illustrationKind(illustration)))
            bank.lose(n + 1, {},
                      QStringLiteral("the sound or video %1 is left out").arg(illustration));
        else
            q.picture = picture(illustration, folder);
        if (q.kind == BankKind::Ordering)
            readOrdering(fields, q);
        else if (q.kind == BankKind::Matching)
            readMatching(fields, q);
        else if (q.kind == BankKind::Points || q.kind == BankKind::Click)
            readRegions(fields, q);
        else
            readChoices(fields, q);
        // An option whose text is the name of an existing picture file is kept as that text, with
        // a loss noted.
        for (const BankChoice& c : q.choices)
            if (tasks::looksLikePictureName(c.text) &&
                QFileInfo::exists(QDir(folder).filePath(c.text)))
                bank.lose(
                    n + 1, {},
                    QStringLiteral("the option picture %1 is written as its name").arg(c.text));
        bank.questions << q;
    }
    return bank;
}

} // namespace kx::kxtool
