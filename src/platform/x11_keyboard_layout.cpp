/*
 * Reads and switches the X keyboard group through the Xkb extension on a display connection of its
 * own. open() connects with XkbOpenDisplay and asks the server to queue events for group switches,
 * new keyboards and name changes. currentCode() drains those queued events and asks the server for
 * the active group's name only when something arrived or no code is held yet, then turns that name
 * into a code with shell::layoutCodeOfGroupName. switchToPrevious() locks the group before the
 * active one and drops the held code, so the next read asks the server again.
 */
#include "platform/x11_keyboard_layout.h"

#include <QtGlobal>
#ifndef Q_OS_WIN

#include "core/shell/layout_code.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace kx::platform {
namespace {

// Lets a unique_ptr free an Xkb description with all its components (the True argument), so each
// early return in the helpers below still frees it.
struct KeyboardDeleter {
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};
using KeyboardDescription = std::unique_ptr<XkbDescRec, KeyboardDeleter>;

// Gives -1 when the state query fails; callers treat a negative group as unknown.
int activeGroup(Display* display) {
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return -1;
    return state.group;
}

// Fetches only the controls part of a fresh description, where num_groups is the count of
// configured layouts; gives 0 when allocation or the request fails.
int groupCount(Display* display) {
    KeyboardDescription keyboard(XkbAllocKeyboard());
    if (!keyboard || XkbGetControls(display, XkbGroupsWrapMask, keyboard.get()) != Success)
        return 0;
    return keyboard->ctrls->num_groups;
}

// Gives an empty string for a group outside Xkb's group range, for a failed request, or for a
// group with no name atom.
QString groupName(Display* display, int group) {
    KeyboardDescription keyboard(XkbAllocKeyboard());
    if (!keyboard || group < 0 || group >= XkbNumKbdGroups ||
        XkbGetNames(display, XkbGroupNamesMask, keyboard.get()) != Success)
        return {};
    const Atom atom = keyboard->names->groups[group];
    if (atom == None)
        return {};
    char* name = XGetAtomName(display, atom);
    if (name == nullptr)
        return {};
    // The name is copied into the QString before XFree releases the buffer.
    const QString text = QString::fromUtf8(name);
    XFree(name);
    return text;
}

} // namespace

struct X11KeyboardLayout::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    // True when the server has told of a change since the last call. The
    // events wait in the connection's socket (nothing in the program watches
    // it), so learning of them costs no round trip and no wake-up.
    bool changed() const {
        bool any = false;
        // Every queued event is consumed, whatever its kind, since any of the selected ones may
        // mean the held code is stale.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            any = true;
        }
        return any;
    }
};

std::unique_ptr<X11KeyboardLayout> X11KeyboardLayout::open() {
    int eventCode = 0;
    int errorCode = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    // major and minor go in as the library's Xkb version; a null display means no server or no
    // usable extension.
    Display* display = XkbOpenDisplay(nullptr, &eventCode, &errorCode, &major, &minor, &reason);
    if (display == nullptr)
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = display;
    // A switch of group, and a new set of layouts or of their names.
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask,
                          XkbGroupStateMask);
    // Equal masks in both arguments turn these events on; without the selections changed() would
    // never see anything, and the held code would never refresh.
    XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbNamesNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbNamesNotifyMask);
    return std::unique_ptr<X11KeyboardLayout>(new X11KeyboardLayout(std::move(connection)));
}

X11KeyboardLayout::X11KeyboardLayout(std::unique_ptr<Connection> connection)
    : connection(std::move(connection)) {}

X11KeyboardLayout::~X11KeyboardLayout() = default;

QString X11KeyboardLayout::currentCode() const {
    Display* display = connection->display;
    // If activeGroup fails with -1, groupName gives an empty name, and that result is held until
    // the next event or switch.
    if (connection->changed() || !known)
        known = shell::layoutCodeOfGroupName(groupName(display, activeGroup(display)));
    return *known;
}

void X11KeyboardLayout::switchToPrevious() {
    Display* display = connection->display;
    const int count = groupCount(display);
    const int group = activeGroup(display);
    // With one group, or when the state query fails, nothing is switched.
    if (count < 2 || group < 0)
        return;
    // The previous group wraps around: with 3 groups and group 0 active, (0 + 3 - 1) % 3 = 2, the
    // last one.
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>((group + count - 1) % count));
    // XSync sends the lock and waits for the server, so a state query that follows sees the new
    // group.
    XSync(display, False);
    // The next currentCode() asks the server even before any event about the switch has arrived.
    known.reset();
}

} // namespace kx::platform
#endif
