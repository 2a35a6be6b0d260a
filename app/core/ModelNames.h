#pragma once

#include <QHash>
#include <QString>

// Product names of the device types the client knows. The about box shows them; an OEM can
// rename any entry for a whole run through the "OemType" group of "typename.ini".
namespace ModelNames {

// Entries of the table, indexed by the device type code reported at login (0 .. count()-1).
constexpr int kCount = 44;
// Two types outside the table that carry fixed names of their own.
constexpr int kFixedTypeA = 200;
constexpr int kFixedTypeB = 201;

// The built-in display name of a table entry, untouched by overrides; empty outside the table.
QString builtInName(int deviceType);
// The display name in force (override or built-in); empty outside the table.
QString displayName(int deviceType);
// What the about box shows for a device type: the fixed names for 200 and 201, the display
// name for table entries, empty for anything else.
QString productName(int deviceType);

// Replaces display names: each key is a built-in display name, a non-empty value its new name.
// Keys that name no entry and empty values are ignored. Returns the number of names replaced.
int applyOverrides(const QHash<QString, QString> &overrides);
// Back to the built-in names (tests, and a fresh read of "typename.ini").
void resetOverrides();

} // namespace ModelNames
