/*
 * Paints option buttons and check boxes that wrap long text, and reports the option buttons to
 * screen readers as radio buttons. paintWrapping replaces Qt's one-line painting: it draws the
 * style's indicator at the top left, the word-wrapped text to its right, and the focus mark when
 * focused. The two paintEvents differ only in the style elements they pass. OptionButton's
 * constructor installs, once, a factory that gives every OptionButton an interface showing it as a
 * checkable radio button with a press action.
 */
#include "ui/answer_buttons.h"

#include "core/view/focus_mark.h"
#include "ui/app_style.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace kx::ui {
namespace {

constexpr int markWidth = view::focusMarkWidth;

struct MarkStyle {
    QStyle::PrimitiveElement indicator;
    QStyle::SubElement indicatorRect;
    QStyle::PixelMetric spacing;
};

// The mark beside the first line; the text wrapped in the rest of the row.
void paintWrapping(QAbstractButton& button, const QStyleOptionButton& option,
                   const MarkStyle& look) {
    QStylePainter painter(&button);
    const QStyle* style = button.style();
    QStyleOptionButton mark = option;
    mark.rect = style->subElementRect(look.indicatorRect, &option, &button);
    const int lineHeight = button.fontMetrics().height();
    // Centres the indicator on the first text line, below the strip left for the focus mark: a
    // 16-pixel line and a 13-pixel indicator give markWidth + 1. max keeps a taller indicator from
    // rising into that strip.
    mark.rect.moveTop(markWidth + std::max(0, (lineHeight - mark.rect.height()) / 2));
    // The indicator never starts inside the left strip of the focus mark.
    mark.rect.moveLeft(std::max(markWidth, mark.rect.left()));
    painter.drawPrimitive(look.indicator, mark);
    // The text is kept clear of the mark's strip on the top, right and bottom; its left edge is
    // set next.
    QRect text = button.rect().adjusted(0, markWidth, -markWidth, -markWidth);
    // The text starts after the indicator plus the style's label spacing.
    text.setLeft(mark.rect.right() + 1 + style->pixelMetric(look.spacing, &option, &button));
    painter.drawItemText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, button.palette(),
                         button.isEnabled(), button.text(), QPalette::WindowText);
    if (button.hasFocus())
        drawFocusMark(painter, button);
}

class OptionButtonAccessible final : public QAccessibleWidget {
public:
    explicit OptionButtonAccessible(OptionButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Checkable and checked are set from the button itself, whatever the base state reported.
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        // The press action is listed ahead of the widget's other actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction())
            QAccessibleWidget::doAction(name);
        else if (button()->isEnabled())
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* optionButtonFactory(const QString&, QObject* object) {
    // dynamic_cast is used because OptionButton has no Q_OBJECT, so qobject_cast could not tell it
    // from a plain QRadioButton.
    if (auto* button = dynamic_cast<OptionButton*>(object))
        return new OptionButtonAccessible(button); // owned by Qt's accessibility cache
    return nullptr;
}

} // namespace

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    // The factory is installed when the first OptionButton is built.
    static const bool installed = [] {
        QAccessible::installFactory(optionButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

OptionButton::OptionButton(const QString& text, QWidget* parent) : OptionButton(parent) {
    setText(text);
}

void drawFocusMark(QPainter& painter, const QWidget& widget) {
    // The background comes from the widget's background role, so the mark's colour is chosen
    // against what it is drawn on.
    paintFocusMark(painter, widget.rect(), widget.palette().color(widget.backgroundRole()));
}

void OptionButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    paintWrapping(*this, option,
                  {QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
                   QStyle::PM_RadioButtonLabelSpacing});
}

void OptionBox::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    paintWrapping(*this, option,
                  {QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator,
                   QStyle::PM_CheckBoxLabelSpacing});
}

} // namespace kx::ui
