#include "platform/XServer.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <cstdlib>

// Last: its macros would shadow Qt's names.
#include <X11/Xlib.h>

namespace {

const QNativeInterface::QX11Application* QtsX()
{
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

// The display Qt opened, as Qt opened it: what `-display` names, else DISPLAY,
// and its default screen. A Qt built without Xlib does not say which, and then
// the one DISPLAY names is taken.
struct QtsDisplay {
    QByteArray name;
    int screen = 0;
};

QtsDisplay TheDisplay()
{
    if (const auto* x11 = QtsX(); x11 && x11->display())
        return {QByteArray(DisplayString(x11->display())), DefaultScreen(x11->display())};
    QtsDisplay named{qgetenv("DISPLAY"), 0};
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(named.name.constData(), &host, &display, &named.screen) == 0)
        named.screen = 0;
    free(host);
    return named;
}

}  // namespace

xcb_connection_t* XConnection()
{
    const auto* x11 = QtsX();
    return x11 ? x11->connection() : nullptr;
}

const xcb_screen_t* DefaultRoot(xcb_connection_t* c)
{
    int number = TheDisplay().screen;
    for (auto root = xcb_setup_roots_iterator(xcb_get_setup(c)); root.rem; xcb_screen_next(&root), --number)
        if (number == 0)
            return root.data;
    return nullptr;
}

UserPresses::UserPresses()
{
    xcb_connection_t* c = xcb_connect(TheDisplay().name.constData(), nullptr);
    const xcb_query_extension_reply_t* xi =
        xcb_connection_has_error(c) ? nullptr : xcb_get_extension_data(c, &xcb_input_id);
    const xcb_screen_t* root = xi && xi->present ? DefaultRoot(c) : nullptr;
    // A client that says it knows 2.1 gets raw events even while another holds
    // a grab (a window manager's Alt+Tab, its menu).
    xcb_input_xi_query_version_reply_t* version =
        root ? xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 1), nullptr) : nullptr;
    const bool raw = version && version->major_version >= 2;
    free(version);
    if (raw) {
        const struct {
            xcb_input_event_mask_t head;
            uint32_t mask;
        } presses{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                  XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_input_xi_select_events_checked(c, root->root, 1, &presses.head));
        if (!error) {
            connection_ = c;
            opcode_ = xi->major_opcode;
            watching_ = true;
            if (QCoreApplication::instance()) {
                arriving_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
                QObject::connect(arriving_.get(), &QSocketNotifier::activated, arriving_.get(), [this] { takeIn(); });
            }
            return;
        }
        free(error);
    }
    xcb_disconnect(c);
}

UserPresses::~UserPresses() { close(); }

bool UserPresses::any()
{
    if (!connection_)
        return pressed_;
    // The reply comes after every event the X server sent before it.
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    if (!reply)
        pressed_ = true;
    free(reply);
    takeIn();
    return pressed_;
}

void UserPresses::takeIn()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == opcode_ &&
            (generic->event_type == XCB_INPUT_RAW_KEY_PRESS || generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS))
            pressed_ = true;
        free(event);
    }
    if (xcb_connection_has_error(connection_))
        pressed_ = true;
    if (pressed_)
        close();
}

void UserPresses::close()
{
    if (!connection_)
        return;
    // Called from its own signal, the notifier goes once that is over.
    if (arriving_) {
        arriving_->setEnabled(false);
        if (QCoreApplication::instance())
            arriving_.release()->deleteLater();
        arriving_.reset();
    }
    xcb_disconnect(connection_);
    connection_ = nullptr;
}

void AskToActivate(xcb_connection_t* c, xcb_window_t window, uint32_t source)
{
    const xcb_screen_t* root = DefaultRoot(c);
    if (!root)
        return;
    static constexpr char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom->atom;
        request.data.data32[0] = source;
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c);
    }
    free(atom);
}
