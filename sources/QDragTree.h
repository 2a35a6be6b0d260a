#pragma once

#include "DragPayload.h"
#include "SourceCatalogue.h"

#include <QRect>
#include <QTreeWidget>

class QAbstractButton;
class QDrag;

// The source tree: input cards, their sub-boards and the ports on each, with an audio and a
// rename button beside every port. It never talks to the device; the buttons are reported by
// signal and a drag carries the pressed port.
class QDragTree : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole;            // source ID; -1 for cards, sub-boards
    static constexpr int NumberRole = Qt::UserRole + 1;    // "CardId", "Sub", "Port"
    static constexpr int VideoModeRole = Qt::UserRole + 2; // "SubType" on sub-boards
    static constexpr int WidthRole = Qt::UserRole + 3;
    static constexpr int HeightRole = Qt::UserRole + 4;
    // What was last applied to a port, so an unchanged port costs one comparison per poll.
    static constexpr int AppliedRole = Qt::UserRole + 16;

    explicit QDragTree(QWidget *parent = nullptr);

    // Brings the tree in line with the cards of one reply: items are reused by position, surplus
    // ports go, surplus sub-boards and cards stay. Returns the port whose audio plays (its ID
    // equals audioChannel), or none.
    QTreeWidgetItem *applyCards(const QVector<SourceCatalogue::CardRecord> &cards,
                                int audioChannel);

    // The port item a port button stands for (its "ItemPtr"), or none.
    static QTreeWidgetItem *portOf(const QObject *button);
    QAbstractButton *audioButton(QTreeWidgetItem *port) const;
    QAbstractButton *editButton(QTreeWidgetItem *port) const;
    // Shows the audio button as playing or muted (icon and tooltip).
    static void showAudio(QAbstractButton *button, bool playing);
    // Model index and item of each other, for persistent references to ports.
    QModelIndex indexOfItem(const QTreeWidgetItem *item) const { return indexFromItem(item); }
    QTreeWidgetItem *itemOfIndex(const QModelIndex &index) const { return itemFromIndex(index); }
    // Every port item in tree order.
    QList<QTreeWidgetItem *> ports() const;

    bool wouldStartDrag(const QPoint &pos) const;
    QDrag *makeDrag();
    void setDragRunner(DragPayload::Runner runner) { m_runner = std::move(runner); }

signals:
    void audioButtonClicked(QAbstractButton *button);
    void editButtonClicked(QAbstractButton *button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QTreeWidgetItem *childAt(QTreeWidgetItem *parent, int index, bool *created);
    void ensurePortButtons(QTreeWidgetItem *port);
    void applyPort(QTreeWidgetItem *item, const SourceCatalogue::PortRecord &port, bool playing);

    DragPayload::Runner m_runner = DragPayload::execDrag;
    QPoint m_pressPos;
    bool m_pressedPort = false;
    QString m_pressedName;
    QString m_pressedTooltip;
    int m_pressedId = 0;
    int m_pressedNumber = 0;
    QRect m_pressedRect;
};
