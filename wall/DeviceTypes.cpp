/*
 * Maps numeric device type codes to the wall's output layout, and answers simple yes/no questions
 * about a type code or firmware version. A private table lists, for each group of type codes, its
 * slots with their output counts and the slot letter where port numbering starts. entry() finds a
 * type's row, and outputCount(), screenLabels() and portLabel() derive their results from it.
 * wallLabels() combines those labels with output names and a faulty-output list to label one
 * wall's screens.
 */
#include "DeviceTypes.h"

namespace WallDevice {
namespace {

// A run of outputs in one slot, numbered from 1.
struct Slot
{
    char letter;
    int count;
};

struct TypeLabels
{
    QList<int> types;
    QList<Slot> screens;
    char firstPortSlot;
};

// Built once on first call and then shared. Each row pairs type codes with their slots in reading
// order.
const QList<TypeLabels> &table()
{
    static const QList<TypeLabels> t = {
        {{0, 6, 7, 12, 14, 16, 19, 33}, {{'C', 4}}, 'C'},
        {{1, 17, 20, 38}, {{'C', 4}, {'D', 4}}, 'C'},
        {{2, 18, 21, 30, 34, 39}, {{'B', 4}, {'C', 4}, {'D', 4}}, 'B'},
        {{3, 4, 9, 10}, {{'A', 8}, {'B', 8}}, 'A'},
        {{5, 11}, {{'A', 8}, {'B', 8}, {'C', 8}}, 'A'},
        {{8}, {{'C', 4}, {'D', 4}}, 'B'},
        {{13}, {{'B', 4}, {'C', 4}, {'D', 2}}, 'B'},
        {{15, 37}, {{'B', 4}, {'C', 4}, {'D', 1}}, 'B'},
        {{22, 23}, {{'A', 8}, {'B', 8}, {'C', 8}, {'D', 8}}, 'A'},
        {{24, 27, 36}, {{'B', 4}}, 'B'},
        {{25, 28}, {{'B', 4}, {'C', 2}}, 'B'},
        {{26, 29}, {{'B', 4}, {'C', 4}}, 'B'},
        {{31}, {{'B', 4}, {'D', 2}}, 'B'},
        {{32}, {{'C', 4}}, 'B'},
        {{35}, {{'C', 2}}, 'B'},
    };
    return t;
}

// Linear search in which the first row listing the type wins. Returns null for types in no row,
// which the callers turn into zero outputs or empty labels.
const TypeLabels *entry(int deviceType)
{
    for (const TypeLabels &e : table())
        if (e.types.contains(deviceType))
            return &e;
    return nullptr;
}

} // namespace

bool isFreeSize(int deviceType)
{
    return deviceType == kFreeSizeDeviceType;
}

bool isFixedWindow(int deviceType)
{
    return deviceType == kFixedWindowDeviceType;
}

bool isAligned(int deviceType)
{
    // A fixed set of ranges: 0–2, 6–8, 12–14, 16–21 and 24–39, bounds included.
    return deviceType <= 2 || (deviceType >= 6 && deviceType <= 8) ||
           (deviceType >= 12 && deviceType <= 14) || (deviceType >= 16 && deviceType <= 21) ||
           (deviceType >= 24 && deviceType <= 39);
}

bool showsScreenLabels(int deviceType)
{
    return deviceType != 200 && deviceType != 201;
}

bool hasOutputNames(int versionNumber)
{
    // Compared as unsigned, so a negative versionNumber counts as above the threshold.
    return quint32(versionNumber) > quint32(kOutputNamesVersion);
}

// Sums the slot counts. For example, type 13 has B4, C4 and D2, which gives 10.
int outputCount(int deviceType)
{
    const TypeLabels *e = entry(deviceType);
    if (!e)
        return 0;
    int n = 0;
    for (const Slot &s : e->screens)
        n += s.count;
    return n;
}

QStringList screenLabels(int deviceType)
{
    QStringList labels;
    if (const TypeLabels *e = entry(deviceType)) {
        for (const Slot &s : e->screens)
            for (int i = 1; i <= s.count; ++i)
                labels << QStringLiteral("SLOT %1 : %2").arg(QChar(s.letter)).arg(i);
    }
    return labels;
}

// Port numbering uses 8 outputs per slot from 'A' once the type has 16 or more outputs, and
// otherwise 4 per slot from the row's firstPortSlot. That start can differ from the first screen
// slot: type 8 has screens on C and D, but its ports start at B. For example, type 2 has 12
// outputs and starts at 'B', so output 5 gives 'B'+1 and 5%4+1, that is "SLOTC : 2".
QString portLabel(int deviceType, int output)
{
    const TypeLabels *e = entry(deviceType);
    const int count = outputCount(deviceType);
    if (!e || output < 0 || output >= count)
        return QString();
    const int perSlot = count >= 16 ? 8 : 4;
    const char first = count >= 16 ? 'A' : e->firstPortSlot;
    const QChar letter(first + output / perSlot);
    return QStringLiteral("SLOT%1 : %2").arg(letter).arg(output % perSlot + 1);
}

// Example with type 24 (outputs B1–B4), firstOutput 0, faulty {1} and screenCount 3: the result is
// "SLOT B : 1", "SLOT B : 3" and "SLOT B : 4", and *nextOutput is 4. With names, screens beyond
// the name count get no label and *nextOutput stays firstOutput.
QStringList wallLabels(int deviceType, int screenCount, int firstOutput, const QList<int> &faulty,
                       const QList<S_VO_NAME> &names, int *nextOutput)
{
    QStringList result;
    if (!names.isEmpty()) {
        for (int k = 0; k < screenCount && k < names.size(); ++k)
            result << names.at(k).name;
        if (nextOutput)
            *nextOutput = firstOutput;
        return result;
    }
    const QStringList labels = screenLabels(deviceType);
    const int outputs = outputCount(deviceType);
    int output = firstOutput;
    for (int k = 0; k < screenCount; ++k) {
        // Skips any run of faulty outputs before each screen, so faulty outputs consume no screen.
        while (faulty.contains(output))
            ++output;
        if (output >= outputs)
            break;
        result << labels.value(output++);
    }
    if (nextOutput)
        *nextOutput = output;
    return result;
}

} // namespace WallDevice
