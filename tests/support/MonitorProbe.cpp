// On the X server named by DISPLAY: lays out two monitors side by side, A
// (1280 x 1024, primary) and B (1024 x 1024 right of it), shows a main window
// that the program keeps on its screen and moves it onto B as the user drops it
// there, 16 pixels below B's top. Then B changes to 1024 x 768 at +1280+256 as
// the first argument says, with xrandr as a user does:
//   changed             B deleted and set again in one go (xrandr --delmonitor B --setmonitor B ...)
//   removed-then-added  B deleted, and set again once Qt has taken that in
//   added-then-removed  the new one set as B2, and B deleted once Qt has taken that in
// Once the window lies wholly on one of the monitors (at most 30 s), prints each
// monitor and then the window with its frame, one "name x y width height" line
// each. Exit code 0 when the window came to lie on one, 1 when not, 2 when the
// X server could not be set up. The monitor test runs it.
#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <optional>

#include "platform/Screen.h"

namespace {

// The monitors as xrandr sets them, one call at a time, as a user does.
class Monitors {
public:
    // The X server's output belongs to the primary monitor, so that it makes no
    // monitor of its own.
    bool connect()
    {
        const QString listing = xrandr({}).value_or(QString());
        const QRegularExpressionMatch connected =
            QRegularExpression(QStringLiteral("^(\\S+) connected"), QRegularExpression::MultilineOption).match(listing);
        output_ = connected.captured(1);
        return !output_.isEmpty();
    }

    // Each step one call: --setmonitor, --delmonitor, or both in one.
    QStringList set(const QString& name, const QRect& r, bool primary = false)
    {
        set_[name] = r;
        return {QStringLiteral("--setmonitor"), (primary ? QStringLiteral("*") : QString()) + name,
                QStringLiteral("%1/%2x%3/%4+%5+%6")
                    .arg(r.width())
                    .arg(r.width() * 254 / 960)
                    .arg(r.height())
                    .arg(r.height() * 254 / 960)
                    .arg(r.x())
                    .arg(r.y()),
                primary ? output_ : QStringLiteral("none")};
    }
    QStringList remove(const QString& name)
    {
        set_.remove(name);
        return {QStringLiteral("--delmonitor"), name};
    }
    bool run(const QStringList& args) { return xrandr(args).has_value(); }

    const QMap<QString, QRect>& all() const { return set_; }
    bool holdsWhole(const QRect& r) const
    {
        for (const QRect& m : set_)
            if (m.contains(r))
                return true;
        return false;
    }

private:
    // What it printed; none when it failed.
    static std::optional<QString> xrandr(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("xrandr"), args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QString output_;
    QMap<QString, QRect> set_;
};

// The most any step waits for the X server and Qt, on a machine however busy;
// a step that goes well ends the wait at once.
constexpr int Patience = 30000;

void Print(const QString& name, const QRect& r)
{
    std::printf("%s %d %d %d %d\n", qPrintable(name), r.x(), r.y(), r.width(), r.height());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString way = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    Monitors monitors;
    if (!monitors.connect() || !monitors.run(monitors.set(QStringLiteral("A"), {0, 0, 1280, 1024}, true)) ||
        !monitors.run(monitors.set(QStringLiteral("B"), {1280, 0, 1024, 1024})) ||
        !QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }, Patience))
        return 2;
    KeepWindowsOnScreen();
    QWidget window;
    window.resize(751, 600);
    SetMainWindow(&window);
    PlaceMainWindow(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, Patience))
        return 2;
    const QPoint dropped(1400, 240);
    window.move(dropped);
    if (!QTest::qWaitFor([&] { return OuterRect(&window).topLeft() == dropped; }, Patience))
        return 2;

    const QRect changed(1280, 256, 1024, 768);
    const auto screens = [](qsizetype n) {
        return QTest::qWaitFor([n] { return QGuiApplication::screens().size() == n; }, Patience);
    };
    const QString b = QStringLiteral("B");
    if (way == QLatin1String("changed")) {
        QStringList oneCall = monitors.remove(b);
        oneCall += monitors.set(b, changed);
        if (!monitors.run(oneCall))
            return 2;
    } else if (way == QLatin1String("removed-then-added")) {
        if (!monitors.run(monitors.remove(b)) || !screens(1) || !monitors.run(monitors.set(b, changed)))
            return 2;
    } else if (way == QLatin1String("added-then-removed")) {
        if (!monitors.run(monitors.set(QStringLiteral("B2"), changed)) || !screens(3) || !monitors.run(monitors.remove(b)))
            return 2;
    } else {
        return 2;
    }
    const bool onOne = QTest::qWaitFor([&] { return monitors.holdsWhole(OuterRect(&window)); }, Patience);
    for (auto m = monitors.all().begin(); m != monitors.all().end(); ++m)
        Print(m.key(), m.value());
    Print("window", OuterRect(&window));
    return onOne ? 0 : 1;
}
