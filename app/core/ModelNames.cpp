/*
 * Maps device type codes to product names using three sources: a fixed built-in table, a mutable
 * copy of it that overrides can rewrite for the rest of the run, and two codes outside the table
 * with fixed names of their own.
 */
#include "ModelNames.h"

#include <QVector>

namespace {

// Product line: "VW" splicing processors by output count and generation, "DM" decoding
// matrices, "MS" media servers and "SX" seamless matrices. The codes follow the order in which
// the device firmware assigns its type numbers.
const char *const kBuiltIn[ModelNames::kCount] = {
    "VW-S1000",  "VW-S1100",  "VW-S1200",  "VW-S1300R", "VW-S1400R", "VW-S1500R", "VW-S2000",
    "VW-S2100",  "VW-S2200",  "VW-S2300R", "VW-S2400R", "VW-S2500R", "VW-S2600",  "VW-S3000",
    "VW-S3100",  "VW-S3200",  "VW-S3300",  "VW-S3400",  "VW-S3500",  "VW-S4000",  "VW-S4100",
    "VW-S4200",  "VW-S4300R", "VW-S4400R", "VW-S5000",  "VW-S5100",  "VW-S5200",  "VW-S5300",
    "VW-S5400",  "VW-S5500",  "DM-D1000",  "DM-D1100",  "MS-E1000",  "MS-E1100",  "SX-M1000",
    "SX-M1100",  "SX-M1200",  "SX-M2000",  "SX-M2100",  "VW-E6000R", "VW-E6100R", "VW-E6200",
    "VW-E6300R", "VW-E6400R",
};

const char kFixedNameA[] = "MS-X9000";
const char kFixedNameB[] = "MS-X9100";

QVector<QString> &names()
{
    // Built once on first use from the built-in table; applyOverrides and resetOverrides write
    // into this copy, never into the table.
    static QVector<QString> table = [] {
        QVector<QString> t;
        for (const char *name : kBuiltIn)
            t.append(QString::fromLatin1(name));
        return t;
    }();
    return table;
}

bool inTable(int deviceType)
{
    return deviceType >= 0 && deviceType < ModelNames::kCount;
}

} // namespace

namespace ModelNames {

QString builtInName(int deviceType)
{
    return inTable(deviceType) ? QString::fromLatin1(kBuiltIn[deviceType]) : QString();
}

QString displayName(int deviceType)
{
    return inTable(deviceType) ? names().at(deviceType) : QString();
}

QString productName(int deviceType)
{
    // The two fixed codes are checked before the table, so overrides never change them.
    if (deviceType == kFixedTypeA)
        return QString::fromLatin1(kFixedNameA);
    if (deviceType == kFixedTypeB)
        return QString::fromLatin1(kFixedNameB);
    return displayName(deviceType);
}

int applyOverrides(const QHash<QString, QString> &overrides)
{
    int replaced = 0;
    for (int type = 0; type < kCount; ++type) {
        // Lookup uses the built-in name, not the current one, so a second call still finds an
        // entry that the first renamed. A value of only spaces trims to empty and is skipped.
        const QString value = overrides.value(builtInName(type)).trimmed();
        if (!value.isEmpty()) {
            names()[type] = value;
            ++replaced;
        }
    }
    return replaced;
}

void resetOverrides()
{
    for (int type = 0; type < kCount; ++type)
        names()[type] = builtInName(type);
}

} // namespace ModelNames
