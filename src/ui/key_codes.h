#pragma once
// Qt keys as the Windows virtual-key codes the session's rules name
// (Page Up 33, Page Down 34, End 35, Home 36, Shift 16, Num Lock 144, ...).
class QKeyEvent;

namespace kx::ui {

// The virtual-key code of a pressed key; 0 for a key without one.
int windowsKeyCode(const QKeyEvent& event);

} // namespace kx::ui
