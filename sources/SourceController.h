#pragma once

#include "ImageItem.h"

#include <QJsonObject>
#include <QObject>
#include <QPersistentModelIndex>

class CommandChannel;
class ImageWidget;
class QAbstractButton;
class QDragTree;
class QListWidgetItem;
class QTreeWidgetItem;
class SidePanel;

// The device side of the source lists: reads the catalogue and the card tree into the video
// list, the audio list and the source tree, renames sources and switches the audio channel.
// Owned by the main window, which hands it the widgets.
class SourceController : public QObject
{
    Q_OBJECT
public:
    // The source a window drawn with the rubber band gets from the current selection.
    struct SourceChoice
    {
        bool found = false;
        int id = -1;
        int kind = 0;
        QString name;
    };

    SourceController(CommandChannel *channel, ImageWidget *videoList, ImageWidget *audioList,
                     QDragTree *tree, SidePanel *panel = nullptr, QObject *parent = nullptr);

    void setFamily(int family) { m_family = family; }
    int family() const { return m_family; }
    // The analogue audio input reported at login; 0 or less: the device has none.
    void setAnalogueAudioId(int id) { m_analogueAudioId = id; }
    int analogueAudioId() const { return m_analogueAudioId; }

    // "GetZelActiveVideo"; false when the device did not answer or refused, which the liveness
    // poll takes as a lost connection.
    bool loadActiveVideo();
    // "GetVideoState".
    bool loadVideoState();
    // "GetAudioChn".
    bool loadAudioChannel();
    // "SetAudioChn" and "SetViName"; failures are shown to the operator.
    bool setAudioChannel(int videoId, bool enable);
    bool renameSource(int videoId, const QString &name);

    // The list work of one poll tick on replies already read.
    void applyActiveVideo(const QJsonObject &reply);
    void applyVideoState(const QJsonObject &reply);

    int audioChannel() const { return m_audioChannel; }
    int sourceFocus() const { return m_sourceFocus; }
    const ImageItemList &videoRecords() const { return m_videoRecords; }
    const ImageItemList &audioRecords() const { return m_audioRecords; }
    QListWidgetItem *audioItem() const;
    QTreeWidgetItem *playingPort() const;

    // Family 1: the tree's current item; else the video list's current tile when the video list
    // was clicked last; else the tree's current item, moved down to the first port.
    SourceChoice sourceForDrawnWindow();

    // The audio list's double click is live only during a session; family 1 handles it at once,
    // the others from the event loop.
    void connectAudioList(Qt::ConnectionType type);
    void disconnectAudioList();

    // Login empties the tree; the end of a session empties everything.
    void clearTree();
    void resetSources();
    // After a resize the lists are rebuilt from the records at the new tile size.
    void resyncLists();

public slots:
    // The audio channel read by the refresh chain.
    void acceptAudioChannel(int audioChannel);
    void on_videoItemClicked(QListWidgetItem *item);
    void on_treeWidget_itemClicked(QTreeWidgetItem *item, int column);
    void on_btnEditVideoName_clicked();
    void on_treeEditButton(QAbstractButton *button);
    void on_audioListItem_dblclicked(QListWidgetItem *item, const QString &name, uint id);
    void on_treeAudioButton(QAbstractButton *button);

signals:
    // A source has a new name on the device; the first wall window showing it follows.
    void sourceRenamed(int videoId, const QString &name);

private:
    QString promptRename(const QString &current) const;
    void renameEverywhere(int videoId, const QString &name);
    void rememberAudioItem(QListWidgetItem *item);

    CommandChannel *m_channel;
    ImageWidget *m_videoList;
    ImageWidget *m_audioList;
    QDragTree *m_tree;
    SidePanel *m_panel;
    ImageItemList m_videoRecords;
    ImageItemList m_audioRecords;
    int m_audioChannel = -1;
    QPersistentModelIndex m_audioItem;
    QPersistentModelIndex m_playingPort;
    int m_sourceFocus = -1;
    int m_analogueAudioId = 0;
    int m_family = 0;
};
