#pragma once
// A client connection to an X server, for tests that drive the built program
// as a real process. It finds top-level windows by their WM_NAME, watches them
// being mapped and unmapped, reads their pixels, and sends real input through
// the XTEST extension and real WM_DELETE_WINDOW messages, which is what a
// window manager sends when the user closes a window by its frame.
//
// Xlib stays inside the .cpp: its macros (None, Bool, KeyPress, ...) would
// clash with Qt's names in a test.

#include <string>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace tarvole::x11 {

using WindowId = unsigned long;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One MapNotify or UnmapNotify of a child of the root window, in the order the
// server reported them. Synthetic events (sent by clients) are not recorded.
struct MapChange {
    WindowId window = 0;
    bool mapped = false;
};

class Session
{
public:
    explicit Session(const std::string& displayName);
    ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    // Reads the events that have arrived and records the map changes.
    void pump();
    const std::vector<MapChange>& mapChanges() const { return changes_; }

    // The child of the root window with this WM_NAME, or 0 when there is none.
    WindowId findTopLevel(const std::string& name);
    bool isViewable(WindowId window);
    // The window's rectangle in root coordinates (no window manager, no frame).
    Rect geometry(WindowId window);

    // A left click at a point in root coordinates: motion, press, release.
    void click(int x, int y);
    // Presses and releases a key given by its keysym name ("1", "Return",
    // "q"), with Control held down when `control` is set.
    void key(const char* keysymName, bool control = false);

    // What a window manager sends when the user closes a window by its frame.
    void sendDeleteWindow(WindowId window);

    // Whether any pixel of `r` (relative to the window) is dark, as text is.
    bool hasDarkPixel(WindowId window, const Rect& r);

private:
    ::_XDisplay* display_ = nullptr;
    WindowId root_ = 0;
    std::vector<MapChange> changes_;
};

} // namespace tarvole::x11
