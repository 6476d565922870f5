/*
 * Wraps one clip in its own QVideoWidget owned by the parent. The player and its audio output are
 * children of the widget, so deleting the widget removes all three, and the QPointers then turn
 * null.
 */
#include "media/video_clip.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace kx::media {

QtVideoClip::QtVideoClip(QWidget* parent, const QString& path)
    : path(path), widget(new QVideoWidget(parent)) { // owned by the parent
    player = new QMediaPlayer(widget);
    player->setAudioOutput(new QAudioOutput(player));
    player->setVideoOutput(widget.data());
}

QWidget* QtVideoClip::view() {
    return widget;
}

void QtVideoClip::play() {
    // The player is gone once the parent has deleted the widget.
    if (!player)
        return;
    // The source is set on each play.
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}

void QtVideoClip::stop() {
    if (player)
        player->stop();
}

} // namespace kx::media
