/*
 * Wraps one Xlib connection for tests that drive the built program. The constructor opens the
 * display and subscribes to structure events of the root window; pump() drains the event queue
 * into a list of top-level maps and unmaps, in server order. The query, input and pixel methods
 * then act on windows found by name. Only the destructor checks display_, so callers check
 * isOpen() before any other call. Input goes through XTEST, and each sending method ends with
 * XSync so the server has the requests before it returns.
 */
#include "tests/support/x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace tarvole::x11 {

namespace {

// Windows come and go under the test's feet (a name asked for just as the
// program ends): a request on a window that is gone is not an error here.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Returning keeps the process running; Xlib's default handler prints the error and exits.
    return 0;
}

std::string windowName(Display* d, Window w)
{
    char* name = nullptr;
    std::string result;
    // XFetchName returns nonzero on success; a window without WM_NAME leaves name null and gives
    // an empty string.
    if (XFetchName(d, w, &name) && name)
        result = name;
    if (name)
        XFree(name);
    return result;
}

} // namespace

Session::Session(const std::string& displayName)
{
    // Set before the connection opens so that errors from its first requests already reach it; the
    // handler is process-wide.
    XSetErrorHandler(ignoreErrors);
    display_ = XOpenDisplay(displayName.c_str());
    if (!display_)
        return;
    root_ = DefaultRootWindow(display_);
    // SubstructureNotify on the root delivers MapNotify and UnmapNotify for its children, which
    // pump() records; the XSync makes the selection take effect before the constructor returns, so
    // no early map is missed.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
}

Session::~Session()
{
    if (display_)
        XCloseDisplay(display_);
}

void Session::pump()
{
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.xany.send_event)
            continue;
        // Override-redirect windows are left out of the maps, but their unmaps are still recorded.
        if (e.type == MapNotify && e.xmap.event == root_ && !e.xmap.override_redirect)
            changes_.push_back({e.xmap.window, true});
        else if (e.type == UnmapNotify && e.xunmap.event == root_)
            changes_.push_back({e.xunmap.window, false});
    }
}

WindowId Session::findTopLevel(const std::string& name)
{
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    WindowId found = 0;
    if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count))
        return 0;
    // Only direct children of the root are searched, in XQueryTree's bottom-to-top stacking order,
    // so the lowest window with that name wins.
    for (unsigned int i = 0; i < count && !found; ++i)
        if (windowName(display_, children[i]) == name)
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

bool Session::isViewable(WindowId window)
{
    XWindowAttributes a;
    // A window id of 0 gives false without a request to the server.
    return window && XGetWindowAttributes(display_, window, &a) && a.map_state == IsViewable;
}

Rect Session::geometry(WindowId window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent; translating the origin gives root
    // coordinates even for a nested window.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

void Session::click(int x, int y)
{
    // The pointer moves first so that the press and release of button 1, the left button, land on
    // the point.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void Session::key(const char* keysymName, bool control)
{
    // An unknown keysym name gives NoSymbol, and an unmapped keysym gives keycode 0.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
    if (control)
        XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
    XSync(display_, False);
}

void Session::sendDeleteWindow(WindowId window)
{
    // Zero-initialised so unused fields are clear; data.l[0] carries the protocol atom and l[1] a
    // timestamp, the layout of a WM_PROTOCOLS message. With an empty event mask XSendEvent
    // delivers to the client that created the window.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

bool Session::hasDarkPixel(WindowId window, const Rect& r)
{
    // XGetImage fails when the rectangle does not lie inside the window; the error is ignored and
    // the answer is false.
    XImage* image = XGetImage(display_, window, r.x, r.y, unsigned(r.width), unsigned(r.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool dark = false;
    for (int y = 0; y < r.height && !dark; ++y) {
        for (int x = 0; x < r.width && !dark; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Red, green and blue are read from bits 16-23, 8-15 and 0-7; a pixel is dark when
            // their sum is below 288, e.g. (90, 90, 90) gives 270 and counts, (100, 100, 100)
            // gives 300 and does not.
            const unsigned long sum = ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
            dark = sum < 3 * 96;
        }
    }
    XDestroyImage(image);
    return dark;
}

} // namespace tarvole::x11
