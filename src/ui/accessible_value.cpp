/*
 * Gives widgets a value that screen readers can read and follow. A factory, installed on first
 * use, builds a ValuedWidget interface for any widget that carries the value property. The value
 * and its maximum live in the widget's dynamic properties, so an update only changes properties
 * and posts a value-change event.
 */
#include "ui/accessible_value.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace kx::ui {
namespace {

const char* const valueProperty = "kxAccessibleValue";
const char* const maximumProperty = "kxAccessibleMaximum";

class ValuedWidget final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // A label is reported as static text; every other widget is reported as a progress bar.
    explicit ValuedWidget(QWidget* widget)
        : QAccessibleWidget(widget, qobject_cast<QLabel*>(widget) != nullptr
                                        ? QAccessible::StaticText
                                        : QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // An unnamed label is named by its own text.
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                return label->text();
        }
        if (t == QAccessible::Value)
            return currentValue().toString();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return widget()->property(valueProperty); }
    void setCurrentValue(const QVariant&) override {} // read only
    QVariant maximumValue() const override { return widget()->property(maximumProperty); }
    // The range always starts at 0, in steps of 1.
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }
};

QAccessibleInterface* valuedWidgetFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Returning null leaves the object to other factories or to Qt's default.
    if (widget == nullptr || !widget->property(valueProperty).isValid())
        return nullptr;
    return new ValuedWidget(widget); // owned by Qt's accessibility cache
}

} // namespace

void makeAccessibleValue(QWidget& widget, double maximum) {
    // The function-local static installs the factory once, however many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(valuedWidgetFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The property must be in place before Qt first asks for the widget's interface, or the
    // factory will not recognise the widget.
    widget.setProperty(valueProperty, 0.0);
    widget.setProperty(maximumProperty, maximum);
}

void applyAccessibleText(QWidget& widget, const view::AccessibleText& text) {
    // An unchanged text is left alone, so nothing is set again.
    if (widget.accessibleName() != text.name)
        widget.setAccessibleName(text.name);
    if (widget.accessibleDescription() != text.description)
        widget.setAccessibleDescription(text.description);
}

void applyAccessibleValue(QWidget& widget, const view::AccessibleValue& value) {
    applyAccessibleText(widget, value.text);
    // Exact equality: an unchanged value returns early and is not announced.
    if (widget.property(valueProperty).toDouble() == value.value)
        return;
    widget.setProperty(valueProperty, value.value);
    // The maximum only grows: a value of 130 against a maximum of 100 raises it to 130, so the
    // value never exceeds the range.
    if (widget.property(maximumProperty).toDouble() < value.value)
        widget.setProperty(maximumProperty, value.value);
    QAccessibleValueChangeEvent event(&widget, value.value);
    QAccessible::updateAccessibility(&event);
}

} // namespace kx::ui
