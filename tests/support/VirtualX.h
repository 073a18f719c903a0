#pragma once
// A virtual X server of a test's own, and a window manager on it, for the tests
// that need what only a real X server and window manager do; each test runs a
// probe program on the display.

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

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

// A window manager by its program's name ("xfwm4", "openbox"...) on a display,
// waited for until it has taken the root (it sets _NET_SUPPORTING_WM_CHECK
// there), and ended with everything it started. xfwm4 and metacity keep their
// settings through a session bus, so they get one of their own.
class WindowManager {
public:
    WindowManager(const QString& name, const QString& display)
    {
        available_ = !QStandardPaths::findExecutable(name).isEmpty();
        if (!available_)
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        process_.setProcessEnvironment(env);
        // A group of its own, so the session bus and the manager end with it.
        process_.setChildProcessModifier([] { ::setpgid(0, 0); });
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        const bool needsBus = name == QLatin1String("xfwm4") || name == QLatin1String("metacity");
        if (needsBus)
            process_.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), name});
        else
            process_.start(name, QStringList{});
        if (!process_.waitForStarted(30000))
            return;
        // Up to 30 s on a busy machine; a manager that is up ends the wait at once.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && process_.state() == QProcess::Running && !TakenRoot(display))
            QThread::msleep(50);
        running_ = process_.state() == QProcess::Running && TakenRoot(display);
    }
    ~WindowManager()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(-static_cast<pid_t>(process_.processId()), SIGTERM);
        if (!process_.waitForFinished(10000)) {
            ::kill(-static_cast<pid_t>(process_.processId()), SIGKILL);
            process_.waitForFinished();
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // False when the program is not installed.
    bool available() const { return available_; }
    // Whether it has taken the root and runs.
    bool running() const { return running_ && process_.state() == QProcess::Running; }

private:
    static bool TakenRoot(const QString& display)
    {
        xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        bool taken = false;
        if (!xcb_connection_has_error(c)) {
            static constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
            if (atom && atom->atom != XCB_ATOM_NONE) {
                const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
                xcb_get_property_reply_t* value = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
                taken = value && xcb_get_property_value_length(value) == 4;
                free(value);
            }
            free(atom);
        }
        xcb_disconnect(c);
        return taken;
    }

    QProcess process_;
    bool available_ = false;
    bool running_ = false;
};
