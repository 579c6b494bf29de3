// Times a program's windows on an X server with no window manager.
//
//   tarvole_bench_timer [--click X,Y --then NAME2] [--settle MS] [--files] NAME -- PROGRAM
//   [ARGS...]
//
// Starts PROGRAM and prints, in milliseconds, the time from the exec to the
// moment the server maps its top-level window called NAME ("map_ms").
// With --files, the program is stopped as soon as that map is seen, and every
// file mapped into its memory then (from /proc/PID/maps) is printed on a line
// of its own ("mapped PATH") before it goes on.
// With --click, it then waits MS milliseconds (default 300) for the program to
// settle, clicks at X,Y of that window's client area through XTEST, and prints
// the time from the click to the mapping of the window called NAME2
// ("handover_ms") and to the unmapping of the first one ("unmap_ms").
// The program is then ended with SIGTERM (under callgrind this writes its
// profile). Exit status 0 when every awaited window came in time.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

extern char** environ;

namespace {

constexpr double kTimeoutMs = 60000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::string windowName(Display* d, Window w)
{
    char* name = nullptr;
    std::string result;
    if (XFetchName(d, w, &name) && name)
        result = name;
    if (name)
        XFree(name);
    return result;
}

struct Awaited {
    const std::string* mapName = nullptr; // map of a window with this name
    Window unmapWindow = 0;               // unmap of this window
};

struct Seen {
    Window mapped = 0;
    double mapAt = -1;
    double unmapAt = -1;
};

// Reads events until the awaited ones came, the program ended, or time ran out.
bool await(Display* d, Window root, pid_t child, const Awaited& what, Seen& seen)
{
    const double deadline = nowMs() + kTimeoutMs;
    const int fd = ConnectionNumber(d);
    for (;;) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.xany.send_event)
                continue;
            const double at = nowMs();
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect
                && what.mapName && seen.mapAt < 0
                && windowName(d, e.xmap.window) == *what.mapName) {
                seen.mapped = e.xmap.window;
                seen.mapAt = at;
            } else if (e.type == UnmapNotify && e.xunmap.event == root && what.unmapWindow
                       && e.xunmap.window == what.unmapWindow && seen.unmapAt < 0) {
                seen.unmapAt = at;
            }
        }
        if ((!what.mapName || seen.mapAt >= 0) && (!what.unmapWindow || seen.unmapAt >= 0))
            return true;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "tarvole_bench_timer: the program ended before its window came\n");
            return false;
        }
        const double left = deadline - nowMs();
        if (left <= 0) {
            std::fprintf(stderr, "tarvole_bench_timer: timed out\n");
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, left < 50 ? int(left) + 1 : 50);
    }
}

// Prints each file mapped into the memory of the stopped child, once.
void printMappedFiles(pid_t child)
{
    std::ifstream maps("/proc/" + std::to_string(child) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        // address, permissions, offset, device, inode, then the path, if any
        const std::size_t path = line.find('/');
        if (path != std::string::npos)
            files.insert(line.substr(path));
    }
    for (const std::string& file : files)
        std::printf("mapped %s\n", file.c_str());
}

// Stops the child, prints its mapped files, and lets it go on.
void showMappedFiles(pid_t child)
{
    int status = 0;
    if (kill(child, SIGSTOP) != 0 || waitpid(child, &status, WUNTRACED) != child
        || !WIFSTOPPED(status)) {
        std::fprintf(stderr, "tarvole_bench_timer: cannot stop the program to read its maps\n");
        return;
    }
    printMappedFiles(child);
    kill(child, SIGCONT);
}

void usage()
{
    std::fprintf(stderr, "usage: tarvole_bench_timer [--click X,Y --then NAME2] [--settle MS] "
                         "[--files] NAME -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[])
{
    bool click = false;
    int clickX = 0;
    int clickY = 0;
    std::string name;
    std::string then;
    int settleMs = 300;
    bool files = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--click") && i + 1 < argc) {
            click = std::sscanf(argv[++i], "%d,%d", &clickX, &clickY) == 2;
            if (!click)
                usage();
        } else if (!std::strcmp(argv[i], "--then") && i + 1 < argc) {
            then = argv[++i];
        } else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) {
            settleMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--files")) {
            files = true;
        } else {
            name = argv[i];
        }
    }
    if (i + 1 >= argc || name.empty() || click != !then.empty())
        usage();
    char** program = argv + i + 1;

    XSetErrorHandler(ignoreErrors);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "tarvole_bench_timer: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    pid_t child = 0;
    const double start = nowMs();
    if (posix_spawnp(&child, program[0], nullptr, nullptr, program, environ) != 0) {
        std::fprintf(stderr, "tarvole_bench_timer: cannot start %s\n", program[0]);
        return 1;
    }

    bool ok = true;
    Seen first;
    Awaited startWindow;
    startWindow.mapName = &name;
    ok = await(d, root, child, startWindow, first);
    if (ok && files)
        showMappedFiles(child);
    if (ok)
        std::printf("map_ms %.3f\n", first.mapAt - start);

    if (ok && click) {
        usleep(useconds_t(settleMs) * 1000);
        int x = 0;
        int y = 0;
        Window w = 0;
        XTranslateCoordinates(d, first.mapped, root, clickX, clickY, &x, &y, &w);
        XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
        XSync(d, False);
        usleep(50 * 1000);
        const double clickAt = nowMs();
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        Seen second;
        Awaited handOver;
        handOver.mapName = &then;
        handOver.unmapWindow = first.mapped;
        ok = await(d, root, child, handOver, second);
        if (ok) {
            std::printf("handover_ms %.3f\n", second.mapAt - clickAt);
            std::printf("unmap_ms %.3f\n", second.unmapAt - clickAt);
        }
    }
    std::fflush(stdout);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(d);
    return ok ? 0 : 1;
}
