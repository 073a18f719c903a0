#include <gtest/gtest.h>

#include <QWidget>

#include <optional>

#include "platform/Screen.h"

// A window is measured with the frame the window manager reports for it while
// it shows. Hidden, it keeps the frame it last showed in, whatever frame the
// windows after it got: the place it hid at was measured with that frame, and
// measured with another it would count as moved by the user. A window not yet
// framed takes the frame the last window got.
TEST(Screen, AHiddenWindowKeepsTheFrameItLastShowedIn)
{
    const QMargins openbox(1, 20, 1, 1), icewm(5, 24, 5, 5);
    QWidget window, box, fresh;
    struct Step {
        const char* what;
        QWidget* window;
        std::optional<QMargins> reported;
        QMargins measured;
    };
    const Step steps[] = {
        {"the window shows", &window, openbox, openbox},
        {"a box shows, framed otherwise", &box, icewm, icewm},
        {"the window hides", &window, std::nullopt, openbox},
        {"a window not yet framed", &fresh, std::nullopt, icewm},
        {"the box hides", &box, std::nullopt, icewm},
        {"the window shows again, framed otherwise", &window, icewm, icewm},
        {"and hides", &window, std::nullopt, icewm},
    };
    for (const Step& s : steps)
        EXPECT_EQ(MeasuredFrame(s.window, s.reported), s.measured) << s.what;
}
