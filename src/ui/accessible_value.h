#pragma once
// Screen-reader texts on widgets, and a value for those read as a number
// that changes (the time left, the result bar): Qt gives a plain label or a
// painted widget no value of its own, so these carry it themselves.
#include "core/view/accessible_texts.h"

class QWidget;

namespace kx::ui {

// Marks a widget as one with a value; call right after making it, before a
// screen reader first asks about it.
void makeAccessibleValue(QWidget& widget, double maximum);

// Sets the name and description when they differ from those set.
void applyAccessibleText(QWidget& widget, const view::AccessibleText& text);
// The same, and the value: a changed value is announced.
void applyAccessibleValue(QWidget& widget, const view::AccessibleValue& value);

} // namespace kx::ui
