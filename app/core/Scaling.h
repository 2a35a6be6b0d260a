#pragma once

#include <QSize>

class QWidget;

// Screen scaling shared by every window: dialogs are designed at 96 DPI and grown by these
// factors, heights a little less than widths so tall dialogs still fit on laptop screens.
namespace Scaling {

struct Factors
{
    double dpi = 1.0;       // logical DPI / 96
    double dpiHeight = 1.0; // dpi / 1.1 when dpi > 1, else dpi
};

Factors factorsForDpi(double logicalDpi);

// The application-wide values, computed when the main window is built and on every resize.
const Factors &current();
void update(double logicalDpi);
// Recomputes from the logical DPI of the screen that shows the widget (or the primary screen).
void updateFrom(const QWidget *widget);

// (designed width x dpi, designed height x dpi height), each truncated.
QSize scaledSize(const QSize &designed, const Factors &factors = current());
// Minimum width of menu items: dpi x 200 + 100.
int menuMinimumWidth(const Factors &factors = current());

} // namespace Scaling
