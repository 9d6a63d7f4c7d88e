// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

// Writes the monotonic clock, in nanoseconds, to the file descriptor named by
// FIRST_FRAME_FD, if there is one: the bench reads these marks in the order written,
// the last being the first frame, so that it can tell the phases of a start-up, and the
// start-up from the tear-down that follows.
inline void markPhase()
{
    const char *fd = std::getenv("FIRST_FRAME_FD");
    if (!fd)
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
    [[maybe_unused]] const ssize_t written = write(std::atoi(fd), &ns, sizeof ns);
}

// Quits the application once the watched window's first frame has been painted: after
// the first paint event delivered to the window or any of its controls, when control
// is back in the event loop. At that moment it marks the first frame.
class FirstFrame final : public QObject {
public:
    explicit FirstFrame(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window) {
                m_seen = true;
                QTimer::singleShot(0, qApp, [] {
                    markPhase();
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};

// A baseline's run: shows the window, maximised when the program was given
// --maximized (as the main menu starts when no screen mode has been chosen), and runs
// until its first frame.
inline int showUntilFirstFrame(QApplication &app, QWidget &window)
{
    FirstFrame watcher(&window);
    if (app.arguments().contains(QStringLiteral("--maximized")))
        window.showMaximized();
    else
        window.show();
    return app.exec();
}
