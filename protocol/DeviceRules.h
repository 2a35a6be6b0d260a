#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct SessionValues;

// Which interface features a device has, decided by its type code, firmware version and the
// operator's role.
namespace DeviceRules {

// Firmware versions (packed a.b.c.d) above which a feature exists.
constexpr int kCaptionVersion = 0x1004;      // caption settings ("GetZELOSD")
constexpr int kSwitchEffectVersion = 0x100B; // switch effect
constexpr int kSourceCutVersion = 0x1010;    // source cropping
constexpr int kQuickSwitchVersion = 0x101C;  // quick-switch list

// Windows sit at fixed places: no layering and no window-position panel.
bool isFixedWindowDeviceType(int deviceType);
bool isSwitchEffectDeviceType(int deviceType);
// No caption panel at all.
bool isCaptionlessDeviceType(int deviceType);
// The caption panel has no caption section.
bool isNoCaptionSectionDeviceType(int deviceType);
// Captions scroll even when the login did not ask for it.
bool isScrollingCaptionDeviceType(int deviceType);

// Role 0 is the administrator.
bool isAdministrator(int role);
// Guards an administration handler: anyone else is told so and refused.
bool requireAdministrator(int role);

// One entry of a menu; the main window turns it into a QAction.
struct MenuEntry
{
    bool separator = false;
    QString sourceText; // Simplified Chinese source text
    QString icon;       // resource path, may be empty
    QByteArray handler; // name of the main-window slot to invoke

    QString text() const; // sourceText translated in the "SettingsMenu" context
};

// The menu of "btnSettings" for the role, family, preview flags and device mode.
QList<MenuEntry> settingsMenuEntries(int role, int family, bool sourcePreview, bool showPreview,
                                     int deviceMode);
QList<MenuEntry> settingsMenuEntries(const SessionValues &values);
// The menus of "btnScreen" (display power) and "btnClearScr".
QList<MenuEntry> screenMenuEntries();
QList<MenuEntry> clearScreenMenuEntries();

} // namespace DeviceRules
