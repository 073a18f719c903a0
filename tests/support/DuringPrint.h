#pragma once
// Acts while a printout runs, as a user would between two of its repaints: the
// action runs from the event loop that the job lets in, once ready() holds.
// Looks again at each turn of the loop, a limited number of times.

#include <QTimer>

#include <functional>
#include <memory>

inline void DuringPrint(std::function<bool()> ready, std::function<void()> act, int turns = 10000)
{
    struct Watch {
        std::function<bool()> ready;
        std::function<void()> act;
        int turns;
        static void look(const std::shared_ptr<Watch>& w)
        {
            if (w->ready()) {
                w->act();
                return;
            }
            if (--w->turns > 0)
                QTimer::singleShot(0, [w] { look(w); });
        }
    };
    auto w = std::make_shared<Watch>(Watch{std::move(ready), std::move(act), turns});
    QTimer::singleShot(0, [w] { Watch::look(w); });
}
