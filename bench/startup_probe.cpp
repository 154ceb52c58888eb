#include "bench/startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korvatin {

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Waits for the first expose of the window; the widgets paint it while that
// event is handled, so the time is taken as soon as the loop is free again.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QApplication &app, QWindow *window) : m_app(app), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && watched == m_window && event->type() == QEvent::Expose &&
            m_window->isExposed()) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

private:
    void finish()
    {
        const long long now = MonotonicNs();
        const char *launch = std::getenv("KORVATIN_LAUNCH_NS");
        const long long since = launch ? std::atoll(launch) : now;
        std::printf("%lld\n", (now - since) / 1000);
        std::fflush(stdout);
        m_app.quit();
    }

    QApplication &m_app;
    QWindow *m_window;
    bool m_seen = false;
};

} // namespace

int RunStartupProbe(QApplication &app, QWidget &window)
{
    window.winId(); // creates the platform window so that its expose can be watched
    ExposeWatch watch(app, window.windowHandle());
    window.windowHandle()->installEventFilter(&watch);
    window.show();
    return app.exec();
}

} // namespace korvatin
