#pragma once
// The answer buttons as a person uses them from the keyboard and reads them:
// the option buttons and check boxes wrap a long text within the row the
// layout gives them, their mark beside the first line, and draw the focus
// mark themselves as they draw the whole row. Push buttons take theirs from
// the application's style.
#include <QCheckBox>
#include <QRadioButton>

class QPainter;

namespace kx::ui {

// The application's focus mark just inside the widget's edge.
void drawFocusMark(QPainter& painter, const QWidget& widget);

// Only one option of a single-choice task is chosen, but the session, not
// the button, unticks the others: a screen reader is still told it is a
// radio button (Qt would call a button that is not auto-exclusive a check box).
class OptionButton final : public QRadioButton {
public:
    explicit OptionButton(QWidget* parent);
    OptionButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole row answers a click, not only the mark and the first line.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class OptionBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace kx::ui
