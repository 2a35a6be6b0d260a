/*
 * Builds and maintains a panel of tiles from S_IMAGE_ITEM records and turns the list's raw click
 * signals into single and double click signals. Each tile keeps its record id in Qt::UserRole,
 * which syncItems, findItem and the double-click signal use to match tiles with records. A click
 * is parked in m_pendingClick and reported only when the single-shot timer fires, while a double
 * click cancels it. Row removal and model reset clear the parked tile first, so a deleted item is
 * never emitted.
 */
#include "ImageWidget.h"

#include "QVunListWidget.h"
#include "Scaling.h"
#include "SourceCatalogue.h"
#include "SourcePictures.h"

#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>
#include <limits>

ImageWidget::ImageWidget(QWidget *parent)
    : QWidget(parent), m_list(new QVunListWidget(this)), m_clickTimer(new QTimer(this))
{
    // Registering the pointer type by name lets tiles pass through queued connections.
    qRegisterMetaType<QListWidgetItem *>("QListWidgetItem*");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list);
    // The main window colours the panel; the list lets that colour through.
    setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget{background:transparent;border:none;}"
                       "QListWidget::indicator{width:18px;height:18px;}"
                       "QListWidget::indicator:unchecked{image:url(:/images/style/check_off.png);}"
                       "QListWidget::indicator:checked{image:url(:/images/style/check_on.png);}"));

    const double s = Scaling::current().dpi;
    // Icon size follows display scaling: at dpi 1.5 the icons are 240x180.
    m_list->setIconSize(QSize(int(160 * s), int(120 * s)));

    m_clickTimer->setSingleShot(true);
    m_clickTimer->setInterval(kClickDelayMs);
    connect(m_clickTimer, &QTimer::timeout, this, &ImageWidget::deliverClick);
    connect(m_list, &QListWidget::itemClicked, this, &ImageWidget::tileClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ImageWidget::tileDoubleClicked);
    // A tile that leaves the list while its click is pending must never be reported.
    connect(m_list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { forgetPendingIn(first, last); });
    // A reset drops every row, so the whole range is checked; with an empty list last is -1 and
    // nothing is scanned.
    connect(m_list->model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { forgetPendingIn(0, m_list->count() - 1); });
}

ImageWidget::~ImageWidget()
{
    // The list dies with the widget's children, after this object stopped being an ImageWidget;
    // its model's farewell signals must not reach the pending-click bookkeeping any more.
    disconnect(m_list->model(), nullptr, this, nullptr);
}

void ImageWidget::setDragEnabled(bool enabled)
{
    m_list->setTileDragEnabled(enabled);
}

bool ImageWidget::isDragEnabled() const
{
    return m_list->tileDragEnabled();
}

void ImageWidget::setClickDelayMs(int ms)
{
    m_clickTimer->setInterval(ms);
}

QListWidgetItem *ImageWidget::syncItems(const ImageItemList &records, qint64 keepId)
{
    // Current tile ids in row order, to be matched against the record ids by planSync.
    QVector<uint> itemIds(m_list->count());
    for (int row = 0; row < itemIds.size(); ++row)
        itemIds[row] = m_list->item(row)->data(Qt::UserRole).toUInt();
    QVector<uint> recordIds(records.size());
    for (int j = 0; j < records.size(); ++j)
        recordIds[j] = records.at(j).id;

    const SourceCatalogue::SyncPlan plan = SourceCatalogue::planSync(itemIds, recordIds);
    // Rows are taken from the back of the plan forwards, so with ascending rows each removal
    // leaves the rows still to be removed at their indices.
    for (int i = plan.removeRows.size() - 1; i >= 0; --i)
        delete m_list->takeItem(plan.removeRows.at(i));
    for (int j : plan.insertRecords)
        m_list->insertItem(std::min(j, m_list->count()), createItem(records.at(j)));

    // A negative keepId, or one too large for uint, returns no tile instead of wrapping to some
    // other id.
    if (keepId < 0 || keepId > qint64(std::numeric_limits<uint>::max()))
        return nullptr;
    return findItem(uint(keepId));
}

QListWidgetItem *ImageWidget::createItem(const S_IMAGE_ITEM &record) const
{
    auto *tile = new QListWidgetItem(SourcePictures::tileIcon(record), record.name);
    const double s = Scaling::current().dpi;
    // Width is at least 200 px: at dpi 1 it is 200, not 180; the height is 160 times dpi.
    tile->setSizeHint(QSize(std::max(200, int(180 * s)), int(160 * s)));
    tile->setData(Qt::UserRole, record.id);
    tile->setData(Qt::UserRole + 1, record.mediaType);
    tile->setData(PictureRole, record.picture);
    // For the generic input picture the tooltip shows the resolution, such as "1920x1080", instead
    // of the record text.
    if (record.picture == QLatin1String(SourcePictures::kInput)) {
        tile->setData(WidthRole, record.width);
        tile->setData(HeightRole, record.height);
        tile->setToolTip(QStringLiteral("%1x%2").arg(record.width).arg(record.height));
    } else {
        tile->setToolTip(record.text);
    }
    // Only tiles created while the panel is checkable get a check state; changing m_checkable
    // later leaves existing tiles untouched.
    if (m_checkable) {
        tile->setFlags(tile->flags() | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tile->setCheckState(Qt::Unchecked);
    }
    return tile;
}

QListWidgetItem *ImageWidget::findItem(uint id) const
{
    // Linear scan; if two tiles share an id, the one nearest the start is returned.
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *tile = m_list->item(row);
        if (tile->data(Qt::UserRole).toUInt() == id)
            return tile;
    }
    return nullptr;
}

void ImageWidget::renameItem(uint id, const QString &name)
{
    if (QListWidgetItem *tile = findItem(id))
        tile->setText(name);
}

void ImageWidget::setAllChecked(bool checked)
{
    // Only tiles that carry a check mark get one; the audio list's tiles have none to show.
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *tile = m_list->item(row);
        // A tile that was never given a check state has no CheckStateRole value, so it is skipped
        // rather than given a box.
        if (tile->data(Qt::CheckStateRole).isValid())
            tile->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList ImageWidget::checkedNames() const
{
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *tile = m_list->item(row);
        if (tile->checkState() == Qt::Checked)
            names.append(tile->text());
    }
    return names;
}

QListWidgetItem *ImageWidget::firstSelectedItem() const
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            return m_list->item(row);
    }
    return nullptr;
}

QListWidgetItem *ImageWidget::currentItem() const
{
    if (QListWidgetItem *selected = firstSelectedItem())
        return selected;
    // Falls back to row 0 even when nothing is selected.
    return m_list->count() > 0 ? m_list->item(0) : nullptr;
}

void ImageWidget::resetPictures()
{
    // A record holding only the input picture yields the generic icon, built once and shared by
    // every tile.
    S_IMAGE_ITEM input;
    input.picture = QString::fromLatin1(SourcePictures::kInput);
    const QIcon icon = SourcePictures::tileIcon(input);
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->item(row)->setIcon(icon);
        m_list->item(row)->setData(PictureRole, input.picture);
    }
}

void ImageWidget::clear()
{
    m_list->clear();
}

int ImageWidget::count() const
{
    return m_list->count();
}

QListWidgetItem *ImageWidget::item(int row) const
{
    return m_list->item(row);
}

void ImageWidget::setTilePicture(QListWidgetItem *item, const QString &path)
{
    // The path is stored before the load, so the tile records it even when the icon stays
    // unchanged.
    item->setData(PictureRole, path);
    const QIcon icon = SourcePictures::pngIcon(path);
    if (!icon.isNull())
        item->setIcon(icon);
}

void ImageWidget::tileClicked(QListWidgetItem *item)
{
    // A newer click replaces the parked one and restarts the delay.
    m_pendingClick = item;
    m_clickTimer->start();
}

void ImageWidget::tileDoubleClicked(QListWidgetItem *item)
{
    // Stopping the timer drops the first click of the pair, so only the double click is reported.
    m_clickTimer->stop();
    m_pendingClick = nullptr;
    emit onItemDblClicked(item, item->text(), item->data(Qt::UserRole).toUInt());
}

void ImageWidget::forgetPendingIn(int first, int last)
{
    if (!m_pendingClick)
        return;
    // Runs before the rows go, so the items are still in the list; the range is clamped to the
    // current rows.
    for (int row = std::max(first, 0); row <= last && row < m_list->count(); ++row) {
        if (m_list->item(row) == m_pendingClick) {
            m_pendingClick = nullptr;
            m_clickTimer->stop();
            return;
        }
    }
}

void ImageWidget::deliverClick()
{
    QListWidgetItem *item = m_pendingClick;
    // Cleared before emitting, so a handler that clicks again or removes tiles finds no stale
    // parked tile.
    m_pendingClick = nullptr;
    if (item)
        emit onItemClicked(item);
}
