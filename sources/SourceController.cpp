/*
 * Links the command channel to the source widgets. Each load* method reads one reply and hands it
 * to its apply* method, which pushes it into the video list, the audio list or the card tree. The
 * playing audio tile and port are held as persistent indexes, so they follow row moves and turn
 * invalid when their item goes. Both apply methods read m_audioChannel, so a channel accepted
 * after them shows only at the next apply or resync. Renames and audio toggles from the list or
 * the tree each send a device command and then update every view.
 */
#include "SourceController.h"

#include "CommandChannel.h"
#include "ImageWidget.h"
#include "Interaction.h"
#include "Json.h"
#include "QDragTree.h"
#include "QVunListWidget.h"
#include "SidePanel.h"
#include "SourceCatalogue.h"
#include "SourcePictures.h"

#include <QAbstractButton>

SourceController::SourceController(CommandChannel *channel, ImageWidget *videoList,
                                   ImageWidget *audioList, QDragTree *tree, SidePanel *panel,
                                   QObject *parent)
    : QObject(parent), m_channel(channel), m_videoList(videoList), m_audioList(audioList),
      m_tree(tree), m_panel(panel)
{
    // Queued like the main window's other list connections: the handler runs once the list has
    // finished its own event processing.
    connect(m_videoList, &ImageWidget::onItemClicked, this, &SourceController::on_videoItemClicked,
            Qt::QueuedConnection);
    connect(m_tree, &QTreeWidget::itemClicked, this, &SourceController::on_treeWidget_itemClicked);
    connect(m_tree, &QDragTree::audioButtonClicked, this, &SourceController::on_treeAudioButton);
    connect(m_tree, &QDragTree::editButtonClicked, this, &SourceController::on_treeEditButton);
    if (m_panel) {
        connect(m_panel, &SidePanel::panelShown, this, [this](SidePanel::Panel panel) {
            // For family 2, showing the audio panel resyncs the audio tiles from the stored
            // records. Here -1 is passed where resyncLists passes the channel, and the returned
            // tile is not remembered.
            if (panel == SidePanel::AudioPanel && m_family == 2)
                m_audioList->syncItems(m_audioRecords, -1);
        });
    }
}

QListWidgetItem *SourceController::audioItem() const
{
    // A removed tile leaves the index invalid, so this gives nullptr rather than a dangling
    // pointer.
    return m_audioItem.isValid() ? m_audioList->listWidget()->tileOfIndex(m_audioItem) : nullptr;
}

QTreeWidgetItem *SourceController::playingPort() const
{
    return m_playingPort.isValid() ? m_tree->itemOfIndex(m_playingPort) : nullptr;
}

void SourceController::rememberAudioItem(QListWidgetItem *item)
{
    m_audioItem = item ? QPersistentModelIndex(m_audioList->listWidget()->indexOfTile(item))
                       : QPersistentModelIndex();
}

bool SourceController::loadActiveVideo()
{
    QJsonObject reply;
    if (!m_channel->read(QStringLiteral("GetZelActiveVideo"), &reply))
        return false;
    applyActiveVideo(reply);
    return true;
}

void SourceController::applyActiveVideo(const QJsonObject &reply)
{
    const ImageItemList catalogue = SourceCatalogue::parseVideoList(reply);
    QListWidgetItem *channelItem =
        m_audioChannel >= 0 ? m_audioList->findItem(uint(m_audioChannel)) : nullptr;
    // The rebuild is skipped only if the IDs and their order are unchanged and the channel's tile
    // is still the remembered one. If the channel moved from 3 to 5, findItem(5) differs from the
    // tile remembered for 3, so the lists are rebuilt.
    if (SourceCatalogue::sameIds(catalogue, m_videoRecords) && channelItem == audioItem())
        return;

    m_videoRecords = catalogue;
    m_audioRecords = SourceCatalogue::audioRecords(m_videoRecords, m_analogueAudioId,
                                                   m_audioChannel, tr("AudioIn"));
    // The audio list is cleared first, so every audio tile is rebuilt with its current play or
    // mute picture.
    m_audioList->clear();
    m_videoList->syncItems(m_videoRecords, -1);
    rememberAudioItem(m_audioList->syncItems(m_audioRecords, m_audioChannel));
}

bool SourceController::loadVideoState()
{
    // Cleared before the read, so a failed read leaves no port marked as playing.
    m_playingPort = QPersistentModelIndex();
    QJsonObject reply;
    if (!m_channel->read(QStringLiteral("GetVideoState"), &reply))
        return false;
    applyVideoState(reply);
    return true;
}

void SourceController::applyVideoState(const QJsonObject &reply)
{
    QTreeWidgetItem *playing =
        m_tree->applyCards(SourceCatalogue::parseCardState(reply), m_audioChannel);
    m_playingPort =
        playing ? QPersistentModelIndex(m_tree->indexOfItem(playing)) : QPersistentModelIndex();
}

bool SourceController::loadAudioChannel()
{
    QJsonObject reply;
    if (!m_channel->read(QStringLiteral("GetAudioChn"), &reply))
        return false;
    acceptAudioChannel(Json::toInt(reply, QStringLiteral("AudioChn")));
    return true;
}

void SourceController::acceptAudioChannel(int audioChannel)
{
    // Only stored; the lists and tree pick it up at their next apply or resync.
    m_audioChannel = audioChannel;
}

bool SourceController::setAudioChannel(int videoId, bool enable)
{
    const QJsonObject request{{QStringLiteral("Command"), QStringLiteral("SetAudioChn")},
                              {QStringLiteral("VideoId"), videoId},
                              {QStringLiteral("EnableAudio"), enable ? 1 : 0}};
    return m_channel->sendCommand(request, QStringLiteral("SetAudioChn"));
}

bool SourceController::renameSource(int videoId, const QString &name)
{
    const QJsonObject request{{QStringLiteral("Command"), QStringLiteral("SetViName")},
                              {QStringLiteral("VideoId"), videoId},
                              {QStringLiteral("VideoName"), name}};
    return m_channel->sendCommand(request, QStringLiteral("SetViName"));
}

void SourceController::on_videoItemClicked(QListWidgetItem *item)
{
    // Without a side panel, the video list always counts as shown.
    const bool videoShown = !m_panel || m_panel->activePanel() == SidePanel::VideoPanel;
    if (videoShown && item)
        m_sourceFocus = 1;
}

void SourceController::on_treeWidget_itemClicked(QTreeWidgetItem *, int)
{
    // Any tree click hands the source focus back to the tree.
    m_sourceFocus = 0;
}

QString SourceController::promptRename(const QString &current) const
{
    return askText(tr("当前名称是：") + current + tr("。请输入要修改的名称："), current);
}

void SourceController::renameEverywhere(int videoId, const QString &name)
{
    // By ID, not by the old name: two sources may share a name, and only one was renamed.
    for (ImageItemList *records : {&m_videoRecords, &m_audioRecords}) {
        for (S_IMAGE_ITEM &record : *records) {
            if (int(record.id) == videoId)
                record.name = name;
        }
    }
    m_videoList->renameItem(uint(videoId), name);
    m_audioList->renameItem(uint(videoId), name);
    for (QTreeWidgetItem *port : m_tree->ports()) {
        if (port->data(0, QDragTree::IdRole).toInt() == videoId)
            port->setText(0, name);
    }
    emit sourceRenamed(videoId, name);
}

void SourceController::on_btnEditVideoName_clicked()
{
    QListWidgetItem *item = m_videoList->firstSelectedItem();
    if (!item) {
        showInfo(tr("请选择你要修改的信号源。"));
        return;
    }
    const int videoId = item->data(Qt::UserRole).toInt();
    const QString name = promptRename(item->text());
    // The prompt runs an event loop in which a poll may have rebuilt the list.
    item = m_videoList->findItem(uint(videoId));
    if (name.isEmpty() || !item)
        return;
    // The tile shows the new name before the command is sent, and other views follow only if the
    // device accepts it.
    item->setText(name);
    if (renameSource(videoId, name))
        renameEverywhere(videoId, name);
}

void SourceController::on_treeEditButton(QAbstractButton *button)
{
    QTreeWidgetItem *port = QDragTree::portOf(button);
    if (!port)
        return;
    // The persistent index shows whether the port survived the prompt's event loop before the port
    // pointer is used again.
    const QPersistentModelIndex index(m_tree->indexOfItem(port));
    const int videoId = port->data(0, QDragTree::IdRole).toInt();
    const QString name = promptRename(port->text(0));
    if (name.isEmpty() || !index.isValid())
        return;
    port->setText(0, name);
    if (renameSource(videoId, name))
        renameEverywhere(videoId, name);
}

void SourceController::on_audioListItem_dblclicked(QListWidgetItem *, const QString &, uint id)
{
    // Delivered from the event loop: the tile the signal named may be gone by now, so the tile
    // is looked up again by its ID.
    QListWidgetItem *item = m_audioList->findItem(id);
    if (!item)
        return;
    const int videoId = int(id);
    // Pressing the playing source mutes it and leaves no channel. Any other source plays, and the
    // tile that played before is shown muted.
    if (videoId == m_audioChannel) {
        ImageWidget::setTilePicture(item, QString::fromLatin1(SourcePictures::kAudioMute));
        rememberAudioItem(nullptr);
        m_audioChannel = -1;
        setAudioChannel(videoId, false);
        return;
    }
    ImageWidget::setTilePicture(item, QString::fromLatin1(SourcePictures::kAudioPlay));
    if (QListWidgetItem *previous = audioItem())
        ImageWidget::setTilePicture(previous, QString::fromLatin1(SourcePictures::kAudioMute));
    rememberAudioItem(item);
    m_audioChannel = videoId;
    setAudioChannel(videoId, true);
}

void SourceController::on_treeAudioButton(QAbstractButton *button)
{
    QTreeWidgetItem *port = QDragTree::portOf(button);
    if (!port)
        return;
    const int videoId = port->data(0, QDragTree::IdRole).toInt();
    const int videoMode = port->data(0, QDragTree::VideoModeRole).toInt();
    // Cards and sub-boards carry ID -1, and ports above the last active video mode have no signal,
    // so both are ignored.
    if (videoId < 0 || !SourceCatalogue::isActiveVideoMode(videoMode))
        return;
    // m_audioChannel still holds the old channel here; the list handler below changes it.
    if (videoId == m_audioChannel) {
        QDragTree::showAudio(button, false);
        m_playingPort = QPersistentModelIndex();
    } else {
        QDragTree::showAudio(button, true);
        QTreeWidgetItem *previous = playingPort();
        if (previous && previous != port)
            QDragTree::showAudio(m_tree->audioButton(previous), false);
        m_playingPort = QPersistentModelIndex(m_tree->indexOfItem(port));
    }
    // The list handler does the channel switch and sends the command. If no audio tile has this
    // ID, only the tree's buttons change.
    if (QListWidgetItem *item = m_audioList->findItem(uint(videoId)))
        on_audioListItem_dblclicked(item, item->text(), uint(videoId));
}

SourceController::SourceChoice SourceController::sourceForDrawnWindow()
{
    SourceChoice choice;
    // For family 1, the tree's current item is taken as it is; a card or sub-board yields its own
    // ID.
    if (m_family == 1) {
        if (QTreeWidgetItem *item = m_tree->currentItem()) {
            choice.id = item->data(0, Qt::UserRole).toInt();
            choice.kind = item->data(0, Qt::UserRole + 1).toInt();
            choice.name = item->text(0);
        }
    } else if (m_sourceFocus == 1) {
        if (QListWidgetItem *item = m_videoList->currentItem()) {
            choice.id = item->data(Qt::UserRole).toInt();
            choice.name = item->text();
        }
    } else if (QTreeWidgetItem *item = m_tree->currentItem()) {
        // A card or sub-board is followed down its first children to a port, for example card,
        // then first sub-board, then first port. That port also becomes the tree's current item.
        while (item->data(0, Qt::UserRole).toInt() < 0 && item->childCount() > 0) {
            item = item->child(0);
            m_tree->setCurrentItem(item);
        }
        choice.id = item->data(0, Qt::UserRole).toInt();
        choice.name = item->text(0);
    }
    // A choice counts only with a non-negative ID and a non-empty name.
    choice.found = choice.id >= 0 && !choice.name.isEmpty();
    return choice;
}

void SourceController::connectAudioList(Qt::ConnectionType type)
{
    // Disconnecting first keeps exactly one connection and lets the connection type change on each
    // call.
    disconnectAudioList();
    connect(m_audioList, &ImageWidget::onItemDblClicked, this,
            &SourceController::on_audioListItem_dblclicked, type);
}

void SourceController::disconnectAudioList()
{
    disconnect(m_audioList, &ImageWidget::onItemDblClicked, this,
               &SourceController::on_audioListItem_dblclicked);
}

void SourceController::clearTree()
{
    m_playingPort = QPersistentModelIndex();
    m_tree->clear();
}

void SourceController::resetSources()
{
    m_videoRecords.clear();
    m_audioRecords.clear();
    m_videoList->clear();
    m_audioList->clear();
    // The records are emptied as well, so a later resyncLists rebuilds nothing from before the
    // reset.
    rememberAudioItem(nullptr);
    clearTree();
}

void SourceController::resyncLists()
{
    // Rebuilds both lists from the stored records without asking the device, and remembers
    // whichever tile the sync reports for the current channel.
    m_videoList->syncItems(m_videoRecords, -1);
    rememberAudioItem(m_audioList->syncItems(m_audioRecords, m_audioChannel));
}
