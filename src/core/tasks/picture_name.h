#pragma once
// When an option cell (for ordering: the item text) names a picture file that
// is shown in place of the text, and what kind of file the illustration of
// column 14 is.
#include <QString>
#include <functional>

namespace kx::tasks {

using FileExists = std::function<bool(const QString& name)>;

// Rules that need no file: 5 to 250 characters, none of * ? : / | \ > < and
// the quotation marks " “ ” « », and one of the nine picture endings
// (last three characters, any case).
bool looksLikePictureName(const QString& text);

// The text names a picture: it looks like one and the file exists.
bool namesPicture(const QString& text, const FileExists& exists);

enum class IllustrationKind { None, Picture, Sound, Video };

// By the last three characters exactly as written: "mpg", "avi", "wmv" video;
// "mp3", "mid", "wav" sound; any other non-empty name a picture.
IllustrationKind illustrationKind(const QString& column14);
inline bool isMedia(IllustrationKind kind) {
    return kind == IllustrationKind::Sound || kind == IllustrationKind::Video;
}

} // namespace kx::tasks
