#pragma once

#include "DeviceModel.h"

#include <QByteArray>
#include <QImage>

namespace wallsim {

// Draws a wall as the device would show it: the screens with their borders, then each window
// in stacking order with a test pattern and its source's name.
class EchoRenderer
{
public:
    static constexpr int kJpegQuality = 80;

    static QImage render(const Wall &wall, const QList<Source> &sources);
    static QByteArray renderJpeg(const Wall &wall, const QList<Source> &sources);
};

} // namespace wallsim
