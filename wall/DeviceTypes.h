#pragma once

#include "WallTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the device type code, family and firmware version mean for the wall.
namespace WallDevice {

constexpr int kFreeSizeDeviceType = 200;        // cells are the physical screens
constexpr int kFixedWindowDeviceType = 41;      // windows stay where the device puts them
constexpr int kNoRealtimeDeviceType = 32;       // gets no reports while a window is dragged
constexpr int kOutputNamesVersion = 0x01000210; // output names exist above this version
constexpr int kUniformGridDisplayMode = 42;     // logical grid over the whole wall
constexpr int kAlignStep = 32;                  // aligned types place windows on this step

bool isFreeSize(int deviceType);
bool isFixedWindow(int deviceType);
// Devices with one wall whose windows start on a multiple of 32 pixels.
bool isAligned(int deviceType);
// Types 200 and 201 carry no slot labels on their screens.
bool showsScreenLabels(int deviceType);
bool hasOutputNames(int versionNumber);

// The output label table. Types outside it have no outputs and no labels: the wall then shows
// output names only, and the faulty-port list offers nothing.
int outputCount(int deviceType);
// "SLOT C : 1"; empty outside the table.
QStringList screenLabels(int deviceType);
// "SLOTB : 1"; empty outside the table or the type's outputs.
QString portLabel(int deviceType, int output);

// The labels of a wall's screens in reading order. Output names, when the device has any, name
// the screens until they run out. Otherwise slot labels follow from firstOutput on, skipping
// faulty outputs, until the type's outputs run out; *nextOutput is where the next wall starts.
QStringList wallLabels(int deviceType, int screenCount, int firstOutput, const QList<int> &faulty,
                       const QList<S_VO_NAME> &names, int *nextOutput);

} // namespace WallDevice
