#include "ui/key_codes.h"

#include <QHash>
#include <QKeyEvent>

namespace kx::ui {
namespace {

const QHash<int, int>& namedKeys() {
    static const QHash<int, int> codes{
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},         {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},     {Qt::Key_Up, 38},         {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},
        {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145}};
    return codes;
}

} // namespace

int windowsKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (const auto named = namedKeys().constFind(key); named != namedKeys().constEnd())
        return *named;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the same codes as the Windows keys
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // Other keys (letters of other layouts among them) matter to no rule by
    // their code.
    return 0;
}

} // namespace kx::ui
