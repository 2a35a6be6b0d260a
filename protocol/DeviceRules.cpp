/*
 * Answers feature questions from plain numbers: the device-type predicates compare against fixed
 * codes, role 0 marks the administrator, and the menu builders turn role, family, preview flags
 * and mode into ordered MenuEntry lists. Each entry keeps its untranslated source text and a slot
 * name, and text() translates it when it is displayed.
 */
#include "DeviceRules.h"

#include "Interaction.h"
#include "SessionValues.h"

#include <QCoreApplication>

namespace DeviceRules {

bool isFixedWindowDeviceType(int deviceType)
{
    return deviceType == 41;
}

bool isSwitchEffectDeviceType(int deviceType)
{
    return deviceType == 32 || deviceType == 33;
}

bool isCaptionlessDeviceType(int deviceType)
{
    return deviceType == 30 || deviceType == 33;
}

bool isNoCaptionSectionDeviceType(int deviceType)
{
    // The ranges are inclusive: 24 and 41 fall inside, while 13 and 44 do not.
    return (deviceType >= 6 && deviceType <= 12) || deviceType == 15 ||
           (deviceType >= 22 && deviceType <= 29) || deviceType == 32 || deviceType == 33 ||
           (deviceType >= 38 && deviceType <= 43);
}

bool isScrollingCaptionDeviceType(int deviceType)
{
    // The last term has no upper bound, so every type code above 39 counts as scrolling.
    return (deviceType >= 3 && deviceType <= 5) || (deviceType >= 9 && deviceType <= 11) ||
           deviceType == 22 || deviceType == 23 || deviceType > 39;
}

bool isAdministrator(int role)
{
    return role == 0;
}

bool requireAdministrator(int role)
{
    if (isAdministrator(role))
        return true;
    // The refusal is shown here, so a guarded handler only has to return when this gives false.
    showInfo(QCoreApplication::translate("DeviceRules", "您不是管理员，不能使用该功能！"));
    return false;
}

QString MenuEntry::text() const
{
    // QT_TRANSLATE_NOOP below only marks the literals for extraction, so the lookup happens here
    // in the same "SettingsMenu" context; sourceText must match the marked literal exactly, or the
    // untranslated text is shown.
    return QCoreApplication::translate("SettingsMenu", sourceText.toUtf8().constData());
}

namespace {

MenuEntry entry(const char *source, const char *icon, const char *handler)
{
    MenuEntry e;
    e.sourceText = QString::fromUtf8(source);
    e.icon = QString::fromLatin1(icon);
    e.handler = handler;
    return e;
}

MenuEntry separator()
{
    MenuEntry e;
    e.separator = true;
    return e;
}

} // namespace

QList<MenuEntry> settingsMenuEntries(int role, int family, bool sourcePreview, bool showPreview,
                                     int deviceMode)
{
    QList<MenuEntry> entries;
    if (isAdministrator(role)) {
        entries << entry(QT_TRANSLATE_NOOP("SettingsMenu", "屏幕设置"), ":/images/Application.png",
                         "on_screenSettings");
        // Example: role 0, family 2, no source preview, preview shown and mode 3 give
        // on_screenSettings, on_encoder_settings, a separator, on_userManager, on_modifyPwd, a
        // separator and on_btnAbout_clicked. Family 2 drops on_network_settings, and only family 1
        // adds on_btnIpcManage_clicked.
        if (sourcePreview || (showPreview && deviceMode == 3))
            entries << entry(QT_TRANSLATE_NOOP("SettingsMenu", "编码器设置"),
                             ":/images/newskin/net-video.png", "on_encoder_settings");
        if (family == 1)
            entries << entry(QT_TRANSLATE_NOOP("SettingsMenu", "摄像头管理"),
                             ":/images/newskin/net-video.png", "on_btnIpcManage_clicked");
        if (family != 2)
            entries << entry(QT_TRANSLATE_NOOP("SettingsMenu", "网络设置"), ":/images/Web-edit.png",
                             "on_network_settings");
        entries << separator()
                << entry(QT_TRANSLATE_NOOP("SettingsMenu", "用户管理"), ":/images/User.png",
                         "on_userManager");
    }
    // Every role gets these last three entries, and a non-administrator's menu holds only these.
    entries << entry(QT_TRANSLATE_NOOP("SettingsMenu", "修改密码"), ":/images/User_edit.png",
                     "on_modifyPwd")
            << separator()
            << entry(QT_TRANSLATE_NOOP("SettingsMenu", "系统信息"), ":/images/Info.png",
                     "on_btnAbout_clicked");
    return entries;
}

QList<MenuEntry> settingsMenuEntries(const SessionValues &values)
{
    return settingsMenuEntries(values.role, values.family, values.sourcePreview, values.showPreview,
                               values.deviceMode);
}

QList<MenuEntry> screenMenuEntries()
{
    return {entry(QT_TRANSLATE_NOOP("SettingsMenu", "屏幕开关设置"), "", "on_scrPowerSettings"),
            entry(QT_TRANSLATE_NOOP("SettingsMenu", "屏幕开机"), "", "on_scrPowerOn"),
            entry(QT_TRANSLATE_NOOP("SettingsMenu", "屏幕关机"), "", "on_scrPowerOff")};
}

QList<MenuEntry> clearScreenMenuEntries()
{
    return {entry(QT_TRANSLATE_NOOP("SettingsMenu", "清空全屏"), "", "on_btnClearScr_clicked"),
            entry(QT_TRANSLATE_NOOP("SettingsMenu", "清空选中屏幕"), "", "on_clearSingleScr")};
}

} // namespace DeviceRules
