/*
 * Turns questions read from a bank into what the program can hold. BankBuilder::add stamps each
 * question with the builder's counter, cuts its lists to fixed limits, cleans texts and removes
 * empty entries, then keeps the question only when something checkable remains, noting every loss
 * on the bank. setOrdering and setMatching shuffle items, or the right-hand column, into an order
 * that depends only on the texts, so the same bank always converts the same way. decodeBankText
 * reads UTF-8 and falls back to CP1251.
 */
#include "bank_build.h"

#include "bank_text.h"
#include "core/text/codec.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <numeric>
#include <span>

namespace kx::kxtool {
namespace {

constexpr qsizetype maxOptions = 12, maxItems = 9, maxLeft = 6, maxRight = 9, maxPoints = 6;

// The hash of the texts joined by line ends, as qHash gives it for the
// joined string, joined on the stack where they are short.
size_t joinedHash(std::span<const QString> texts) {
    QVarLengthArray<QChar, 512> joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined.append(QChar(u'\n'));
        joined.append(texts[i].constData(), texts[i].size());
    }
    // Seed 0 keeps the hash the same for the same texts on every run.
    return qHash(QStringView(joined.constData(), joined.size()), 0);
}

// A fixed order for the same texts, never the given one when there are two
// or more; on the stack, as the lists are short.
using Order = QVarLengthArray<int, 16>;
// Fisher-Yates shuffle driven by a 13/17/5 xorshift seeded from the texts' hash; OR-ing in 1 keeps
// the state non-zero, since xorshift stays at zero once there. Example: when the shuffle leaves
// two texts as [0, 1], the check below swaps them, so two texts always come out as [1, 0].
Order mixedOrder(std::span<const QString> texts) {
    Order order(qsizetype(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    // A small generator of our own: the same texts give the same order on
    // every run and every machine.
    quint32 state = static_cast<quint32>(joinedHash(texts)) | 1u;
    for (qsizetype i = order.size() - 1; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(order[i], order[qsizetype(state % quint32(i + 1))]);
    }
    if (order.size() > 1 && std::is_sorted(order.begin(), order.end()))
        std::swap(order[0], order[1]);
    return order;
}

template <typename T>
void cut(QList<T>& list, qsizetype most, const QString& what, QStringList& lost) {
    if (list.size() <= most)
        return;
    noteLoss(
        lost,
        QStringLiteral("only %1 %2 fit: %3 left out").arg(most).arg(what).arg(list.size() - most));
    list.resize(most);
}

// Only AsRead texts pass through writableText. In matching questions every ";" becomes ",",
// whatever the texts setting.
void cleanTexts(BankQuestion& q, BankTexts texts, QStringList& lost) {
    if (texts == BankTexts::AsRead) {
        q.question = writableText(q.question, lost);
        for (BankChoice& c : q.choices)
            c.text = writableText(c.text, lost);
        for (QStringList* list : {&q.items, &q.right})
            for (QString& item : *list)
                item = writableText(item, lost);
    }
    if (q.kind == BankKind::Matching)
        for (QStringList* list : {&q.items, &q.right})
            for (QString& item : *list)
                if (item.contains(u';')) {
                    item.replace(u';', u',');
                    noteLoss(lost, QStringLiteral("\";\" in a matching item written as \",\""));
                }
}

// Pairs hold 1-based indexes, so after a cut any pair pointing past the limits is removed; this
// runs only when something was actually cut.
void cutMatching(BankQuestion& q, QStringList& lost) {
    const qsizetype left = q.items.size(), right = q.right.size();
    cut(q.items, maxLeft, QStringLiteral("left items"), lost);
    cut(q.right, maxRight, QStringLiteral("right items"), lost);
    if (left > maxLeft || right > maxRight)
        q.pairs.removeIf(
            [](const std::pair<int, int>& p) { return p.first > maxLeft || p.second > maxRight; });
}

// Multiple choice counts mistakes, and its maximum is the sum of all weights:
// a negative weight would only lower the maximum, while a wrong tick already
// costs its share.
void dropPenalties(BankQuestion& q, QStringList& lost) {
    for (BankChoice& c : q.choices)
        if (c.weight < 0) {
            c.weight = 0;
            noteLoss(lost, QStringLiteral("negative weights of a multiple choice (a wrong tick "
                                          "already counts as a mistake)"));
        }
}

void fitLists(BankQuestion& q, QStringList& lost) {
    switch (q.kind) {
    case BankKind::Single:
    case BankKind::Multiple:
        if (q.kind == BankKind::Multiple)
            dropPenalties(q, lost);
        return cut(q.choices, maxOptions, QStringLiteral("options"), lost);
    case BankKind::Text:
        return cut(q.choices, maxOptions, QStringLiteral("accepted answers"), lost);
    case BankKind::Points:
        return cut(q.regions, maxPoints, QStringLiteral("zones"), lost);
    case BankKind::Click:
        return cut(q.regions, maxOptions, QStringLiteral("zones"), lost);
    case BankKind::Matching:
        return cutMatching(q, lost);
    case BankKind::Ordering:
        // An ordering is not cut: too many items clears the list, so hasAnswer fails and the whole
        // question is left out.
        if (q.items.size() > maxItems) {
            noteLoss(lost,
                     QStringLiteral("only %1 items fit: the question is left out").arg(maxItems));
            q.items.clear();
        }
        return;
    }
}

// An empty option would end the list where it stands, and an empty item
// could not be told apart; only what the bank gave with text is kept.
void dropEmpty(BankQuestion& q, QStringList& lost) {
    if (q.choices.removeIf([](const BankChoice& c) { return c.text.isEmpty(); }) > 0)
        noteLoss(lost, QStringLiteral("an empty answer left out"));
    const auto empty = [](const QString& item) { return item.isEmpty(); };
    if (std::any_of(q.items.cbegin(), q.items.cend(), empty) ||
        std::any_of(q.right.cbegin(), q.right.cend(), empty)) {
        noteLoss(lost, QStringLiteral("an empty item"));
        q.items.clear();
        q.pairs.clear();
    }
}

bool hasAnswer(const BankQuestion& q) {
    switch (q.kind) {
    case BankKind::Ordering:
        return !q.items.isEmpty();
    case BankKind::Matching:
        return !q.pairs.isEmpty();
    case BankKind::Points:
    case BankKind::Click:
        return !q.regions.isEmpty();
    default:
        return !q.choices.isEmpty();
    }
}

} // namespace

QString decodeBankText(const QByteArray& bytes) {
    // The UTF-8 byte-order mark is stripped. If the stateless decoder reports any error, the whole
    // body is decoded again as CP1251.
    QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    return utf8.hasError() ? text::fromCp1251(body) : text;
}

// The order matters: lists are cut before texts are cleaned, and empties are removed last. Every
// loss is recorded under the question's number and name even when the question is kept; a question
// with no checkable answer is recorded and not added.
void BankBuilder::add(BankQuestion&& question, QStringList lost, BankTexts texts) {
    question.number = seen;
    fitLists(question, lost);
    cleanTexts(question, texts, lost);
    dropEmpty(question, lost);
    if (!hasAnswer(question)) {
        noteLoss(lost, QStringLiteral("no answer the program can check: left out"));
    }
    for (const QString& what : std::as_const(lost))
        bank.lose(seen, question.name, what);
    if (hasAnswer(question))
        bank.questions << std::move(question);
}

void BankBuilder::drop(const QString& name, const QString& what) {
    bank.lose(seen, name, what);
}

// items show rightOrder shuffled; code gives, for each right position, the 1-based place where
// that item is shown. Example: A,B,C with order [2,0,1] shows C,A,B and codes "231". The code
// stays empty beyond maxItems, where fitLists drops the question.
void setOrdering(BankQuestion& q, const QStringList& rightOrder) {
    q.kind = BankKind::Ordering;
    const Order order =
        mixedOrder(std::span(rightOrder.constData(), std::size_t(rightOrder.size())));
    q.items.clear();
    for (int i : order)
        q.items << rightOrder.at(i);
    QString code;
    for (int i = 0; i < rightOrder.size() && rightOrder.size() <= maxItems; ++i)
        code += QString::number(order.indexOf(i) + 1);
    q.orders = {{code, 1}};
}

// Each distinct right text appears once, in shuffled order. Each non-empty left text is appended
// to any items already there, paired as 1-based item index with 1-based right index. The right
// text of an empty left one stays in the column.
void setMatching(BankQuestion& q, std::span<const std::pair<QString, QString>> pairs) {
    q.kind = BankKind::Matching;
    QVarLengthArray<QString, 16> rights;
    for (const auto& [left, right] : pairs)
        if (!rights.contains(right))
            rights.append(right);
    const Order order = mixedOrder(std::span(rights.constData(), std::size_t(rights.size())));
    q.right.clear();
    q.right.reserve(order.size());
    for (int i : order)
        q.right << rights.at(i);
    q.items.reserve(q.items.size() + qsizetype(pairs.size()));
    q.pairs.reserve(q.pairs.size() + qsizetype(pairs.size()));
    for (const auto& [left, right] : pairs) {
        if (left.isEmpty())
            continue;
        q.items << left;
        q.pairs.append(
            {static_cast<int>(q.items.size()), static_cast<int>(q.right.indexOf(right)) + 1});
    }
}

// Example: "3.5" gives "3.5" and "3,5", so either decimal mark is accepted; a number without a dot
// gives only itself.
QStringList numberForms(const QString& number) {
    QStringList forms{number};
    if (number.contains(u'.'))
        forms << QString(number).replace(u'.', u',');
    return forms;
}

} // namespace kx::kxtool
