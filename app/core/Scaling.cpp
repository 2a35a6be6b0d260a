/*
 * Keeps one process-wide set of scale factors derived from the screen's logical DPI, relative to
 * 96, and scales designed sizes with them.
 */
#include "Scaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
Scaling::Factors g_factors;
}

namespace Scaling {

Factors factorsForDpi(double logicalDpi)
{
    Factors f;
    f.dpi = logicalDpi / 96.0;
    // Heights grow more slowly above 96 DPI: at 144 DPI, dpi is 1.5 and dpiHeight about 1.36; at
    // or below 96, both are equal.
    f.dpiHeight = f.dpi > 1.0 ? f.dpi / 1.1 : f.dpi;
    return f;
}

const Factors &current() { return g_factors; }

void update(double logicalDpi) { g_factors = factorsForDpi(logicalDpi); }

void updateFrom(const QWidget *widget)
{
    const QScreen *screen = nullptr;
    if (widget && widget->window() && widget->window()->windowHandle())
        screen = widget->window()->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        update(screen->logicalDotsPerInch());
}

QSize scaledSize(const QSize &designed, const Factors &factors)
{
    return QSize(int(designed.width() * factors.dpi), int(designed.height() * factors.dpiHeight));
}

// At a dpi factor of 1.5 the minimum is 1.5*200+100 = 400.
int menuMinimumWidth(const Factors &factors) { return int(factors.dpi * 200 + 100); }

} // namespace Scaling
