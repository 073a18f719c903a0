#include "platform/XServer.h"

#include <QGuiApplication>

#include <cstdlib>

xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const xcb_screen_t* DefaultRoot(xcb_connection_t* c)
{
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number) == 0)
        number = 0;
    free(host);
    for (auto root = xcb_setup_roots_iterator(xcb_get_setup(c)); root.rem; xcb_screen_next(&root), --number)
        if (number == 0)
            return root.data;
    return nullptr;
}
