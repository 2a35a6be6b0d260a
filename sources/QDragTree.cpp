/*
 * Shows the device's cards, sub-boards and ports as a three-level tree that is updated in place
 * from catalogue records, and starts drags of active ports. applyCards reuses items by position,
 * creating the missing ones through childAt, and applyPort skips a port whose folded key in
 * AppliedRole matches the values last applied, so a repeated poll changes nothing when nothing
 * moved. Each port gets a box holding an audio and an edit button whose property stores the item's
 * address, which portOf turns back into the item. A left press on an active port records what a
 * drag needs, and the first move past the start distance hands one drag to m_runner.
 */
#include "QDragTree.h"

#include "SourcePictures.h"

#include <QAbstractButton>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

using SourceCatalogue::CardRecord;
using SourceCatalogue::PortRecord;
using SourceCatalogue::SubBoardRecord;

namespace {

// Property under which each port button keeps its tree item's address as a quintptr.
const char *const kItemPtr = "ItemPtr";
// The picture a port button shows; compared before touching the icon, since the poll applies
// the same tree every two seconds.
const char *const kIconPath = "iconPath";

void setButtonLook(QAbstractButton *button, const QString &iconPath, const QString &tip,
                   bool enabled)
{
    // The icon is rebuilt when the path differs, or when the icon's null state disagrees with the
    // path being empty.
    if (button->property(kIconPath).toString() != iconPath ||
        button->icon().isNull() != iconPath.isEmpty()) {
        button->setIcon(iconPath.isEmpty() ? QIcon() : SourcePictures::resourceIcon(iconPath));
        button->setProperty(kIconPath, iconPath);
    }
    // Tooltip and enabled state are written only when they differ, so an unchanged poll triggers
    // no updates.
    if (button->toolTip() != tip)
        button->setToolTip(tip);
    if (button->isEnabled() != enabled)
        button->setEnabled(enabled);
}

// Everything a port shows besides its name, folded into one number.
quint64 appliedKey(const PortRecord &port, bool playing)
{
    // Starts from the id, then for each value multiplies by 1000003 and xors it in, wrapping
    // modulo 2^64; order matters, so swapping width and height changes the key.
    quint64 key = quint32(port.id);
    for (int value : {port.videoMode, port.port, port.width, port.height, playing ? 1 : 0})
        key = key * 1000003u ^ quint32(value);
    return key;
}

void setItemEnabled(QTreeWidgetItem *item, bool enabled)
{
    // Only the ItemIsEnabled bit is changed, and setFlags is skipped when the flags already match.
    const Qt::ItemFlags flags =
        enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled;
    if (flags != item->flags())
        item->setFlags(flags);
}

} // namespace

QDragTree::QDragTree(QWidget *parent) : QTreeWidget(parent)
{
    qRegisterMetaType<QAbstractButton *>();
    setColumnCount(2);
    setColumnWidth(0, 180);
    setColumnWidth(1, 40);
    setHeaderHidden(true);
    // One sheet for every port button: parsing it per button made the first fill of a large
    // tree take half a second. On the viewport, so the main window's sheet for the tree stays.
    viewport()->setStyleSheet(QStringLiteral(
        "QPushButton#audioBtn,QPushButton#editBtn{border:none;background:transparent;}"
        "QPushButton#audioBtn:hover,QPushButton#editBtn:hover"
        "{background:rgba(255,255,255,128);}"
        "QToolTip{color:black;}"));
}

// Returns the child at index, or appends a new item when index is at or past the end. created is
// only ever set to true, so callers start it false; since one item is appended per call, indices
// must be asked for in order.
QTreeWidgetItem *QDragTree::childAt(QTreeWidgetItem *parent, int index, bool *created)
{
    const int count = parent ? parent->childCount() : topLevelItemCount();
    if (index < count)
        return parent ? parent->child(index) : topLevelItem(index);
    *created = true;
    auto *item = new QTreeWidgetItem;
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

QTreeWidgetItem *QDragTree::applyCards(const QVector<CardRecord> &cards, int audioChannel)
{
    QTreeWidgetItem *playing = nullptr;
    // Shared by every card, so any newly created card leads to a single expandAll at the end; new
    // sub-boards and ports set a throwaway flag and expand nothing.
    bool cardCreated = false;
    for (int i = 0; i < cards.size(); ++i) {
        const CardRecord &card = cards.at(i);
        QTreeWidgetItem *cardItem = childAt(nullptr, i, &cardCreated);
        cardItem->setText(0, card.name);
        // IdRole -1 marks card and sub-board rows, which mousePressEvent refuses to drag.
        cardItem->setData(0, IdRole, -1);
        cardItem->setData(0, NumberRole, card.id);
        for (int j = 0; j < card.subs.size(); ++j) {
            const SubBoardRecord &sub = card.subs.at(j);
            bool ignored = false;
            QTreeWidgetItem *subItem = childAt(cardItem, j, &ignored);
            subItem->setText(0, sub.name);
            subItem->setData(0, IdRole, -1);
            subItem->setData(0, NumberRole, sub.sub);
            subItem->setData(0, VideoModeRole, sub.subType);
            for (int k = 0; k < sub.ports.size(); ++k) {
                const PortRecord &port = sub.ports.at(k);
                QTreeWidgetItem *portItem = childAt(subItem, k, &ignored);
                // A port plays only when it is active and its id equals audioChannel; if several
                // match, the last one is returned.
                const bool plays =
                    SourceCatalogue::isActiveVideoMode(port.videoMode) && port.id == audioChannel;
                applyPort(portItem, port, plays);
                if (plays)
                    playing = portItem;
            }
            // Port rows beyond the record's count are deleted from the end: four items for three
            // ports deletes the fourth.
            while (subItem->childCount() > sub.ports.size())
                delete subItem->takeChild(subItem->childCount() - 1);
        }
    }
    if (cardCreated)
        expandAll();
    return playing;
}

void QDragTree::applyPort(QTreeWidgetItem *item, const PortRecord &port, bool playing)
{
    // The name is compared on its own: a rename shows the new text before the device has it.
    if (item->text(0) != port.name)
        item->setText(0, port.name);
    // The key covers id, video mode, port number, size and playing, but not the name, which is
    // handled above.
    const QVariant key = QVariant::fromValue<quint64>(appliedKey(port, playing));
    if (item->data(0, AppliedRole) == key)
        return;
    // Buttons are created the first time a port is applied and reused after that.
    ensurePortButtons(item);
    const bool active = SourceCatalogue::isActiveVideoMode(port.videoMode);
    item->setData(0, IdRole, port.id);
    item->setData(0, NumberRole, port.port);
    item->setData(0, VideoModeRole, port.videoMode);
    // Inactive ports store a 0x0 size, matching their "0x0" tooltip.
    item->setData(0, WidthRole, active ? port.width : 0);
    item->setData(0, HeightRole, active ? port.height : 0);
    item->setToolTip(0, active ? QStringLiteral("%1x%2").arg(port.width).arg(port.height)
                               : QStringLiteral("0x0"));
    item->setForeground(0, active ? QBrush(Qt::white) : QBrush(QColor(128, 128, 128)));
    setItemEnabled(item, active);

    QAbstractButton *audio = audioButton(item);
    QAbstractButton *edit = editButton(item);
    if (active) {
        setButtonLook(edit, QString::fromLatin1(SourcePictures::kTreeRename), tr("点击编辑名称"),
                      true);
        // Enabled before showAudio, which passes the button's current enabled state on to
        // setButtonLook.
        audio->setEnabled(true);
        showAudio(audio, playing);
    } else {
        setButtonLook(edit, QString(), QString(), false);
        setButtonLook(audio, QString(), QString(), false);
    }
    // Written last because showAudio has just cleared AppliedRole; storing it earlier would leave
    // the port unkeyed.
    item->setData(0, AppliedRole, key);
}

void QDragTree::ensurePortButtons(QTreeWidgetItem *port)
{
    if (itemWidget(port, 1))
        return;
    auto *box = new QWidget;
    box->setMaximumWidth(160);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(4);
    // The item's address stored as an integer; portOf casts it back, so it is only meaningful
    // while that item exists.
    const quintptr itemPtr = reinterpret_cast<quintptr>(port);
    for (const char *name : {"audioBtn", "editBtn"}) {
        auto *button = new QPushButton(box);
        button->setObjectName(QString::fromLatin1(name));
        button->setIconSize(QSize(32, 32));
        button->setProperty(kItemPtr, QVariant::fromValue<quintptr>(itemPtr));
        layout->addWidget(button);
    }
    layout->addStretch();
    auto *audio = box->findChild<QAbstractButton *>(QStringLiteral("audioBtn"));
    auto *edit = box->findChild<QAbstractButton *>(QStringLiteral("editBtn"));
    connect(audio, &QAbstractButton::clicked, this,
            [this, audio] { emit audioButtonClicked(audio); });
    connect(edit, &QAbstractButton::clicked, this, [this, edit] { emit editButtonClicked(edit); });
    // The tree takes ownership of the box and shows it in column 1.
    setItemWidget(port, 1, box);
}

QTreeWidgetItem *QDragTree::portOf(const QObject *button)
{
    if (!button)
        return nullptr;
    return reinterpret_cast<QTreeWidgetItem *>(button->property(kItemPtr).value<quintptr>());
}

QAbstractButton *QDragTree::audioButton(QTreeWidgetItem *port) const
{
    // Null for a null port or for a port whose buttons were never created.
    QWidget *box = port ? itemWidget(port, 1) : nullptr;
    return box ? box->findChild<QAbstractButton *>(QStringLiteral("audioBtn")) : nullptr;
}

QAbstractButton *QDragTree::editButton(QTreeWidgetItem *port) const
{
    QWidget *box = port ? itemWidget(port, 1) : nullptr;
    return box ? box->findChild<QAbstractButton *>(QStringLiteral("editBtn")) : nullptr;
}

void QDragTree::showAudio(QAbstractButton *button, bool playing)
{
    if (!button)
        return;
    // The button no longer shows what the last refresh applied; the next one sets it again.
    if (QTreeWidgetItem *port = portOf(button))
        port->setData(0, AppliedRole, QVariant());
    if (playing)
        setButtonLook(button, QString::fromLatin1(SourcePictures::kTreeAudioOn), tr("点击关闭声音"),
                      button->isEnabled());
    else
        setButtonLook(button, QString::fromLatin1(SourcePictures::kTreeMuted), tr("点击打开声音"),
                      button->isEnabled());
}

QList<QTreeWidgetItem *> QDragTree::ports() const
{
    QList<QTreeWidgetItem *> result;
    // Collects only third-level items, in tree order.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *card = topLevelItem(i);
        for (int j = 0; j < card->childCount(); ++j) {
            QTreeWidgetItem *sub = card->child(j);
            for (int k = 0; k < sub->childCount(); ++k)
                result.append(sub->child(k));
        }
    }
    return result;
}

bool QDragTree::wouldStartDrag(const QPoint &pos) const
{
    return m_pressedPort && DragPayload::beyondStartDistance(m_pressPos, pos);
}

QDrag *QDragTree::makeDrag()
{
    if (!m_pressedPort)
        return nullptr;
    auto *drag = new QDrag(this);
    drag->setMimeData(
        DragPayload::fromTree(m_pressedName, m_pressedTooltip, m_pressedId, m_pressedNumber));
    // The pixmap is a grab of the pressed row's area of the viewport when the drag is made,
    // showing the row as it looks then.
    drag->setPixmap(viewport()->grab(m_pressedRect));
    return drag;
}

void QDragTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        QTreeWidgetItem *item = itemAt(event->pos());
        // Only rows with a non-negative IdRole and an active video mode can be dragged; card and
        // sub-board rows carry -1.
        m_pressedPort = item && item->data(0, IdRole).toInt() >= 0 &&
                        SourceCatalogue::isActiveVideoMode(item->data(0, VideoModeRole).toInt());
        if (m_pressedPort) {
            m_pressedName = item->text(0);
            // A port with an empty name is dragged under its WidthRole value as its text.
            if (m_pressedName.isEmpty())
                m_pressedName = item->data(0, WidthRole).toString();
            m_pressedTooltip = item->toolTip(0);
            m_pressedId = item->data(0, IdRole).toInt();
            m_pressedNumber = item->data(0, NumberRole).toInt();
            m_pressedRect = visualItemRect(item);
        }
    }
    QTreeWidget::mousePressEvent(event);
    // Accepted even after the base handler, so the press does not travel on to the parent widget.
    event->accept();
}

void QDragTree::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && wouldStartDrag(event->pos())) {
        // One press starts one drag, however many moves follow.
        QDrag *drag = makeDrag();
        // Cleared before the runner, so further moves start no second drag until the next press.
        m_pressedPort = false;
        m_runner(drag);
    }
}
