#pragma once
// Sound and video of tasks through Qt Multimedia. Video plays in a video
// widget laid over the host widget the main window gives (its illustration
// area) and kept at the host's size; it is shown only while a video plays.
// The player, its audio output and the video widget are made when the first
// task plays: starting them costs a tenth of a second.
#include "core/ports/media.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QVideoWidget>
#include <functional>
#include <memory>

namespace kx::media {

class QtMedia final : public QObject, public ports::Media {
    Q_OBJECT

public:
    explicit QtMedia(std::function<QWidget*()> videoHost);
    ~QtMedia() override;
    QtMedia(const QtMedia&) = delete;
    QtMedia& operator=(const QtMedia&) = delete;

    void play(const QString& path, bool video) override;
    void close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMediaPlayer& startedPlayer();
    QVideoWidget* videoArea();

    std::unique_ptr<QAudioOutput> audioOutput;
    std::unique_ptr<QMediaPlayer> mediaPlayer;
    std::function<QWidget*()> videoHost;
    QPointer<QVideoWidget> videoWidget;
};

} // namespace kx::media
