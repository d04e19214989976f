// Xlib's header defines macros (None, Bool, Status) that Qt's headers would
// trip over, so this file includes nothing else. libX11 is opened at run
// time, as Qt's own X plugin already has it in the process.

#include <X11/Xlib.h>

#include <dlfcn.h>

namespace desktop {

bool sendDeleteWindow(unsigned long window)
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11)
        return false;
    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, int)>(dlsym(x11, "XInternAtom"));
    auto sendEvent = reinterpret_cast<int (*)(Display*, Window, int, long, XEvent*)>(dlsym(x11, "XSendEvent"));
    auto sync = reinterpret_cast<int (*)(Display*, int)>(dlsym(x11, "XSync"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    bool sent = false;
    if (openDisplay && internAtom && sendEvent && sync && closeDisplay) {
        if (Display* display = openDisplay(nullptr)) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = internAtom(display, "WM_PROTOCOLS", 0);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", 0));
            event.xclient.data.l[1] = CurrentTime;
            sent = sendEvent(display, window, 0, NoEventMask, &event) != 0;
            sync(display, 0);
            closeDisplay(display);
        }
    }
    dlclose(x11);
    return sent;
}

}  // namespace desktop
