#include "platform/FramesOnX.h"

#include "platform/Screen.h"
#include "platform/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&free)> Owned(Reply* reply)
{
    return {reply, &free};
}

// Which of the root's children holds a window (the window manager's frame,
// else the window itself), and where the window lies in it.
struct Holder {
    xcb_window_t window = XCB_WINDOW_NONE;
    QPoint inHolder;
};

class FrameWatcher : public QAbstractNativeEventFilter {
public:
    explicit FrameWatcher(std::function<void(QWidget*, const QPoint&)> moved) : moved_(std::move(moved)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            // Not one the window manager sends of its own (synthetic): the
            // X server's word on the frame is the one that counts.
            if (!(event->response_type & 0x80))
                configured(reinterpret_cast<const xcb_configure_notify_event_t*>(event));
            break;
        case XCB_REPARENT_NOTIFY:
            holderOf(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
            break;
        case XCB_MAP_NOTIFY:
            holderOf(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        return false;
    }

    // The window of the program that the root's child `holder` holds; null for none.
    QWidget* heldBy(xcb_window_t holder) const
    {
        for (const auto& [window, h] : holders_)
            if (h.window == holder)
                return const_cast<QWidget*>(window);
        return nullptr;
    }

private:
    // A window of the program that a window manager has framed anew, or that
    // shows: which of the root's children holds it, and where.
    void holderOf(xcb_window_t window)
    {
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->internalWinId() == window && IsFramedKind(t))
                w = t;
        xcb_connection_t* c = XConnection();
        const xcb_screen_t* root = c ? DefaultRoot(c) : nullptr;
        if (!w || !root)
            return;
        if (!holders_.count(w))
            QObject::connect(w, &QObject::destroyed, [this, w] { holders_.erase(w); });
        Holder& h = holders_[w];
        h.window = window;
        for (;;) {
            const auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, h.window), nullptr));
            if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                break;
            h.window = tree->parent;
        }
        const auto at = Owned(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root->root, 0, 0), nullptr));
        const auto holder = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, h.window), nullptr));
        // Told of the frame's own moves: the window inside it hears of them
        // only as far as the window manager tells, and Qt may not take that in.
        if (h.window != window) {
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, h.window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c);
        }
        if (at && holder) {
            const QPoint onX(at->dst_x, at->dst_y);
            h.inHolder = onX - QPoint(holder->x, holder->y);
            moved_(w, FromXPixels(w, onX));
        }
    }

    // What holds a window of the program moved, and the window with it.
    void configured(const xcb_configure_notify_event_t* configure)
    {
        for (auto& [window, h] : holders_)
            if (h.window == configure->window)
                moved_(const_cast<QWidget*>(window), FromXPixels(window, QPoint(configure->x, configure->y) +
                                                                             h.inHolder));
    }

    std::function<void(QWidget*, const QPoint&)> moved_;
    std::unordered_map<const QWidget*, Holder> holders_;
};

FrameWatcher* g_watcher = nullptr;

}  // namespace

bool WatchFramesOnX(std::function<void(QWidget*, const QPoint&)> moved)
{
    if (!XConnection() || !qApp)
        return false;
    g_watcher = new FrameWatcher(std::move(moved));
    qApp->installNativeEventFilter(g_watcher);
    return true;
}

QWidget* HeldOnX()
{
    xcb_connection_t* c = XConnection();
    const xcb_screen_t* root = c ? DefaultRoot(c) : nullptr;
    if (!g_watcher || !root)
        return nullptr;
    const auto pointer = Owned(xcb_query_pointer_reply(c, xcb_query_pointer(c, root->root), nullptr));
    const uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    if (!pointer || !(pointer->mask & buttons) || pointer->child == XCB_WINDOW_NONE)
        return nullptr;
    return g_watcher->heldBy(pointer->child);
}

QPoint FromXPixels(const QWidget* window, const QPoint& onX)
{
    const QScreen* screen = window->screen();
    const QPoint corner = screen ? screen->geometry().topLeft() : QPoint();
    const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
    return corner + QPoint(qRound((onX.x() - corner.x()) / scale), qRound((onX.y() - corner.y()) / scale));
}
