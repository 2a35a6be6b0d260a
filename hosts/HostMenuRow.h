#pragma once

#include "HostStore.h"

class QMenu;
class HostController;
class QPushButton;
class QWidgetAction;

// One remembered host in the connection menu: a flat host button carrying the host's values as
// properties, and a delete button that knows its menu entry and group.
namespace HostMenuRow {

// Sets the host button's text (address + "(" + host name + ")") and properties; the password
// only when automatic login is on.
void applyEntry(QPushButton *hostButton, const HostEntry &entry);
// The values a host button carries; the address is its text up to the first "(".
HostEntry entryOf(const QPushButton *hostButton);

// Builds the row; the buttons' clicks run the controller's on_hostListMenu and on_delHostList.
QWidgetAction *create(QMenu *menu, const HostEntry &entry, HostController *controller);

} // namespace HostMenuRow
