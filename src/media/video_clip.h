#pragma once
// A clip in a video widget of its own, played once on request; without the
// file the widget stays empty.
#include "ui/media_module.h"

#include <QPointer>

class QMediaPlayer;
class QVideoWidget;

namespace kx::media {

class QtVideoClip final : public ui::VideoClip {
public:
    QtVideoClip(QWidget* parent, const QString& path);

    QWidget* view() override;
    void play() override;
    void stop() override;

private:
    QString path;
    QPointer<QVideoWidget> widget;
    QPointer<QMediaPlayer> player; // a child of the widget
};

} // namespace kx::media
