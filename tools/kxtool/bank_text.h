#pragma once
// Texts from a question bank made fit for a test file: HTML turned into one
// line of plain text, and characters that Windows-1251 lacks replaced by the
// nearest ones. What cannot be kept is added to `lost`, once per kind.
#include <QString>
#include <QStringList>

namespace kx::kxtool {

struct HtmlText {
    QString text;         // one line; paragraphs, breaks and list items become blanks
    QStringList pictures; // the src of each <img>, in order
};

HtmlText htmlToText(const QString& html, QStringList& lost);

// Every character written in Windows-1251: replaced by its nearest form where
// one exists, by "?" otherwise. Line breaks become blanks, "@" (the file's
// field separator) becomes "(at)".
QString writableText(const QString& text, QStringList& lost);

// The text with no white space but single blanks between words, as
// QString::simplified gives it, without a copy when it already is.
QString simplifiedText(const QString& text);

// Adds a loss once.
void noteLoss(QStringList& lost, const QString& what);

} // namespace kx::kxtool
