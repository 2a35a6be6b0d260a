#pragma once

#include "ImageItem.h"

#include <QListWidgetItem>
#include <QStringList>
#include <QWidget>

class QTimer;
class QVunListWidget;

// An image list panel (video, audio, scene lists): a row of tiles built from records. It never
// talks to the device; it reports clicks and double clicks by signal.
class ImageWidget : public QWidget
{
    Q_OBJECT
public:
    // A single click is reported this long after it, so the first click of a double click can
    // be dropped.
    static constexpr int kClickDelayMs = 200;
    // The picture path a tile stands for, kept even when the picture file failed to load.
    static constexpr int PictureRole = Qt::UserRole + 16;
    static constexpr int WidthRole = Qt::UserRole + 3;
    static constexpr int HeightRole = Qt::UserRole + 4;

    explicit ImageWidget(QWidget *parent = nullptr);
    ~ImageWidget() override;

    QVunListWidget *listWidget() const { return m_list; }

    // New tiles of a checkable panel are user-checkable and start unchecked.
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isCheckable() const { return m_checkable; }
    void setDragEnabled(bool enabled);
    bool isDragEnabled() const;

    // Brings the tiles in line with the records; returns the tile whose id is keepId, or none.
    QListWidgetItem *syncItems(const ImageItemList &records, qint64 keepId);
    QListWidgetItem *findItem(uint id) const;
    void renameItem(uint id, const QString &name);
    void setAllChecked(bool checked);
    QStringList checkedNames() const;
    // The selected tile nearest the start, or none.
    QListWidgetItem *firstSelectedItem() const;
    // The first selected tile, else the first tile, else none.
    QListWidgetItem *currentItem() const;
    void resetPictures();
    void clear();
    int count() const;
    QListWidgetItem *item(int row) const;

    // Sets a tile's picture as a PNG file; a picture that fails to load leaves the icon as it
    // was, but the tile still records what it stands for.
    static void setTilePicture(QListWidgetItem *item, const QString &path);

    void setClickDelayMs(int ms);

signals:
    void onItemClicked(QListWidgetItem *item);
    void onItemDblClicked(QListWidgetItem *item, QString name, uint id);

private:
    QListWidgetItem *createItem(const S_IMAGE_ITEM &record) const;
    void tileClicked(QListWidgetItem *item);
    void tileDoubleClicked(QListWidgetItem *item);
    void forgetPendingIn(int first, int last);
    void deliverClick();

    QVunListWidget *m_list;
    QTimer *m_clickTimer;
    QListWidgetItem *m_pendingClick = nullptr;
    bool m_checkable = false;
};

// Tiles travel through queued connections to the main window's handlers.
Q_DECLARE_METATYPE(QListWidgetItem *)
