/*
 * Decides whether an option names a picture, first by the text alone and then by a file check the
 * caller supplies. It also classifies the column 14 illustration by its ending.
 */
#include "core/tasks/picture_name.h"

#include <QStringList>

namespace kx::tasks {
namespace {

constexpr int shortestName = 5;
constexpr int longestName = 250;

bool forbiddenInName(QChar c) {
    static const QString forbidden = QStringLiteral("*?:/|\\><\"“”«»");
    return forbidden.contains(c);
}

} // namespace

bool looksLikePictureName(const QString& text) {
    if (text.size() < shortestName || text.size() > longestName)
        return false;
    for (QChar c : text)
        if (forbiddenInName(c))
            return false;
    static const QStringList endings = {"gif", "jpg", "peg", "bmp", "cur",
                                        "ico", "wmf", "emf", "dib"};
    // The ending is lower-cased before the match, so "A.JPG" passes. Because only three characters
    // are compared, "peg" also accepts ".jpeg".
    return endings.contains(text.right(3).toLower());
}

bool namesPicture(const QString& text, const FileExists& exists) {
    // An empty exists function counts as no file, so no name passes without a check.
    return looksLikePictureName(text) && exists && exists(text);
}

IllustrationKind illustrationKind(const QString& column14) {
    if (column14.isEmpty())
        return IllustrationKind::None;
    // Case is kept here, unlike in looksLikePictureName, so "clip.AVI" counts as a picture.
    const QString ending = column14.right(3);
    if (ending == u"mpg" || ending == u"avi" || ending == u"wmv")
        return IllustrationKind::Video;
    if (ending == u"mp3" || ending == u"mid" || ending == u"wav")
        return IllustrationKind::Sound;
    return IllustrationKind::Picture;
}

} // namespace kx::tasks
