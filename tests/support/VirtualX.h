#pragma once
// A virtual X server of a test's own, and a window manager on it.

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// An Xvfb on a display number it picks itself (-displayfd), with the screens
// the arguments give (`-screen 0 1600x1000x24 ...`; one of 2304 x 1024 without).
// It keeps what its clients set (monitors laid out) when the last one leaves.
class VirtualX {
public:
    explicit VirtualX(const QStringList& screens = {})
    {
        QStringList args{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset")};
        args += screens.isEmpty() ? QStringList{QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("2304x1024x24")}
                                  : screens;
        server_.start(QStringLiteral("Xvfb"), args);
        // The number comes once the server takes connections.
        while (server_.waitForReadyRead(30000) || server_.bytesAvailable() > 0)
            if (server_.canReadLine()) {
                display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine().trimmed());
                break;
            }
    }
    ~VirtualX()
    {
        server_.kill();
        server_.waitForFinished();
    }
    VirtualX(const VirtualX&) = delete;
    VirtualX& operator=(const VirtualX&) = delete;

    // Empty when the server did not start.
    QString display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

// A window manager by name (openbox, icewm, xfwm4, metacity) on a display,
// there once it has taken the root (it names its window in
// _NET_SUPPORTING_WM_CHECK); ended with this object. xfwm4 and metacity run in a
// D-Bus session of their own.
class WindowManager {
public:
    WindowManager(const QString& name, const QString& display) : name_(name)
    {
        if (!available())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        if (name == QLatin1String("xfwm4") || name == QLatin1String("metacity"))
            process_.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), name});
        else
            process_.start(name, {});
        if (!process_.waitForStarted(30000))
            return;
        const QByteArray d = display.toLatin1();
        xcb_connection_t* c = xcb_connect(d.constData(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return;
        }
        // The most a busy machine may take; a manager that is there ends the wait at once.
        const QDeadlineTimer deadline(30000);
        while (!running_ && !deadline.hasExpired() && process_.state() == QProcess::Running) {
            running_ = HasTakenTheRoot(c);
            if (!running_)
                process_.waitForFinished(50);
        }
        xcb_disconnect(c);
    }
    ~WindowManager()
    {
        process_.kill();
        process_.waitForFinished();
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool available() const { return !QStandardPaths::findExecutable(name_).isEmpty(); }
    // It has taken the root.
    bool running() const { return running_; }

private:
    static bool HasTakenTheRoot(xcb_connection_t* c)
    {
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        if (!atom)
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_property_reply_t* check = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool set = check && xcb_get_property_value_length(check) == 4;
        free(check);
        free(atom);
        return set;
    }

    QString name_;
    QProcess process_;
    bool running_ = false;
};
