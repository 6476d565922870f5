// A bank written as Moodle XML, pictures embedded as base64 files.
#include "bank_moodle.h"

#include <QFileInfo>
#include <QUrl>
#include <pugixml.hpp>
#include <sstream>

namespace kx::kxtool {
namespace {

using pugi::xml_node;

// The text is set as UTF-8 on a new child, and pugixml escapes it when saving.
void textElement(xml_node parent, const char* name, const QString& text) {
    parent.append_child(name).text().set(text.toUtf8().constData());
}

// <NAME format="html"><text><![CDATA[...]]></text></NAME>, with its picture.
xml_node htmlText(xml_node parent, const char* name, const QString& text,
                  const BankPicture& picture = {}) {
    xml_node node = parent.append_child(name);
    node.append_attribute("format") = "html";
    // Escaped so that the text shows as written once it is read as HTML.
    QString html = text.toHtmlEscaped();
    if (!picture.isEmpty()) {
        const QString file = QFileInfo(picture.name).fileName();
        html += QStringLiteral(" <img src=\"@@PLUGINFILE@@/%1\" alt=\"\">")
                    .arg(QString::fromUtf8(QUrl::toPercentEncoding(file)));
        xml_node f = node.append_child("file");
        f.append_attribute("name") = file.toUtf8().constData();
        f.append_attribute("path") = "/";
        f.append_attribute("encoding") = "base64";
        // The picture bytes are embedded as base64 in the element's text.
        f.text().set(picture.bytes.toBase64().constData());
    }
    QByteArray utf8 = html.toUtf8();
    xml_node t = node.prepend_child("text");
    // A "]]>" inside the text would end a CDATA section early, so such text is written as ordinary
    // escaped text instead.
    if (utf8.contains("]]>"))
        t.text().set(utf8.constData());
    else
        t.append_child(pugi::node_cdata).set_value(utf8.constData());
    return node;
}

void answer(xml_node q, double weight, const QString& text, const char* format = "html") {
    xml_node a = q.append_child("answer");
    // Moodle fractions are percentages: a weight of 0.5 is written as 50, formatted by
    // weightString.
    a.append_attribute("fraction") = weightString(weight * 100).toUtf8().constData();
    a.append_attribute("format") = format;
    textElement(a, "text", text);
}

const char* typeOf(BankKind kind) {
    // Click has no Moodle type and gives nullptr, which writeMoodle checks so that such questions
    // never reach writeQuestion.
    switch (kind) {
    case BankKind::Single:
    case BankKind::Multiple:
        return "multichoice";
    case BankKind::Text:
        return "shortanswer";
    case BankKind::Ordering:
        return "ordering";
    case BankKind::Matching:
        return "matching";
    case BankKind::Points:
        return "ddmarker";
    case BankKind::Click:
        break;
    }
    return nullptr;
}

void orderingAnswers(xml_node node, const BankQuestion& q, QStringList& lost) {
    // The highest weight wins, and among equal weights the first listed is taken.
    const auto best = std::max_element(
        q.orders.begin(), q.orders.end(),
        [](const BankChoice& a, const BankChoice& b) { return a.weight < b.weight; });
    if (q.orders.size() > 1)
        lost << QStringLiteral("orders other than the best one (%1 left out)")
                    .arg(q.orders.size() - 1);
    if (best == q.orders.end())
        return;
    // Each character of the best order is a 1-based item number: "312" writes items 3, 1 and 2 as
    // answers worth 100 each, in that order.
    for (const QChar digit : best->text)
        answer(node, 1, q.items.value(digit.digitValue() - 1), "html");
    // Items absent from the order have no place in it, so their loss is noted.
    if (best->text.size() < q.items.size())
        lost << QStringLiteral("items outside the right order");
}

void matchingAnswers(xml_node node, const BankQuestion& q, QStringList& lost) {
    QList<int> rightUsed;
    // Left items are numbered from 1. The first pair for each gives its right item, or 0 when it
    // has none, and 0 writes an empty answer.
    for (int left = 1; left <= q.items.size(); ++left) {
        const auto pair = std::find_if(q.pairs.begin(), q.pairs.end(),
                                       [&](const auto& p) { return p.first == left; });
        xml_node sub = htmlText(node, "subquestion", q.items.at(left - 1));
        const int right = pair == q.pairs.end() ? 0 : pair->second;
        textElement(sub.append_child("answer"), "text", q.right.value(right - 1));
        rightUsed << right;
    }
    // Right items that no left item uses are written as subquestions with no text, carrying only
    // their answer.
    for (int right = 1; right <= q.right.size(); ++right)
        if (!rightUsed.contains(right))
            textElement(htmlText(node, "subquestion", {}).append_child("answer"), "text",
                        q.right.at(right - 1));
    // More pairs than left items means some left item has several, and only its first pair is
    // written.
    if (q.pairs.size() > q.items.size())
        lost << QStringLiteral("a left item with more than one pair");
}

void markerAnswers(xml_node node, const BankQuestion& q) {
    // One marker labelled X, available as many times as there are zones, so that every zone can
    // take it.
    xml_node drag = node.append_child("drag");
    textElement(drag, "no", QStringLiteral("1"));
    textElement(drag, "text", QStringLiteral("X"));
    textElement(drag, "noofdrags", QString::number(q.regions.size()));
    for (qsizetype i = 0; i < q.regions.size(); ++i) {
        const BankRegion& r = q.regions.at(i);
        xml_node drop = node.append_child("drop");
        textElement(drop, "no", QString::number(i + 1));
        textElement(drop, "shape", QStringLiteral("rectangle"));
        // Written as x,y;w,h, the reverse of the reader: a region from 10,20 to 40,60 gives
        // "10,20;30,40".
        textElement(
            drop, "coords",
            QStringLiteral("%1,%2;%3,%4").arg(r.x1).arg(r.y1).arg(r.x2 - r.x1).arg(r.y2 - r.y1));
        // Every drop points at the single drag numbered 1.
        textElement(drop, "choice", QStringLiteral("1"));
    }
}

void writeQuestion(xml_node quiz, const BankQuestion& q, qsizetype n, QStringList& lost) {
    xml_node node = quiz.append_child("question");
    node.append_attribute("type") = typeOf(q.kind);
    constexpr int nameLength = 40;
    // The name falls back from the question's own name, to the first 40 characters of its text, to
    // its 1-based number.
    const QString name = !q.name.isEmpty()       ? q.name
                         : !q.question.isEmpty() ? q.question.left(nameLength)
                                                 : QString::number(n);
    textElement(node.append_child("name"), "text", name);
    const bool markers = q.kind == BankKind::Points;
    // A Points question's picture goes into the file written below instead of the question text.
    htmlText(node, "questiontext", q.question, markers ? BankPicture{} : q.picture);
    // Matching writes its weight as the grade, which readMatching reads back; every other kind is
    // graded 1.
    textElement(node, "defaultgrade", weightString(q.kind == BankKind::Matching ? q.weight : 1));
    if (q.kind == BankKind::Single || q.kind == BankKind::Multiple) {
        textElement(node, "single", q.kind == BankKind::Single ? "true" : "false");
        for (const BankChoice& c : q.choices)
            answer(node, c.weight, c.text);
    } else if (q.kind == BankKind::Text) {
        // usecase is written as 0 because letter case is not checked.
        textElement(node, "usecase", QStringLiteral("0"));
        for (const BankChoice& c : q.choices)
            answer(node, c.weight, c.text, "moodle_auto_format");
    } else if (q.kind == BankKind::Ordering) {
        orderingAnswers(node, q, lost);
    } else if (q.kind == BankKind::Matching) {
        matchingAnswers(node, q, lost);
    } else if (markers) {
        const xml_node holder = htmlText(node, "bgimage", {}, q.picture);
        node.append_copy(holder.child("file"));
        node.remove_child(holder);
        markerAnswers(node, q);
    }
}

} // namespace

QByteArray writeMoodle(const Bank& bank, QStringList& losses) {
    pugi::xml_document doc;
    xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    xml_node quiz = doc.append_child("quiz");
    QString category;
    for (qsizetype n = 0; n < bank.questions.size(); ++n) {
        const BankQuestion& q = bank.questions.at(n);
        QStringList lost;
        // A picture that has a name but no bytes is reported, and the question is still written.
        if (!q.picture.isEmpty() && q.picture.bytes.isEmpty())
            lost << QStringLiteral("the picture %1 was not found beside the test")
                        .arg(q.picture.name);
        if (!typeOf(q.kind)) {
            lost << QStringLiteral("the target has no one-click picture task: left out");
        } else {
            // A category question is written only when a non-empty category differs from the last
            // one seen; categories A, A, "", A write a category before the first question and the
            // fourth.
            if (q.category != category && !q.category.isEmpty()) {
                xml_node c = quiz.append_child("question");
                c.append_attribute("type") = "category";
                textElement(c.append_child("category"), "text",
                            QStringLiteral("$course$/top/") + q.category);
            }
            category = q.category;
            writeQuestion(quiz, q, n + 1, lost);
        }
        // Each note becomes one line tagged with the question's 1-based number and its name.
        for (const QString& what : lost)
            losses << lossLine(n + 1, q.name, what);
    }
    std::ostringstream out;
    // Saved with two-space indentation, then returned as bytes.
    doc.save(out, "  ");
    return QByteArray::fromStdString(out.str());
}

} // namespace kx::kxtool
