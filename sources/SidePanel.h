#pragma once

#include <QObject>
#include <QString>

class ImageWidget;
class QAbstractButton;
class QLabel;
class QWidget;

// The main window's widgets that make up the switched side panel below the wall.
struct SidePanelWidgets
{
    QAbstractButton *modalListButton = nullptr;
    QAbstractButton *videoListButton = nullptr;
    QAbstractButton *audioListButton = nullptr;
    QAbstractButton *captionButton = nullptr;
    ImageWidget *modalList = nullptr;
    ImageWidget *videoList = nullptr;
    ImageWidget *audioList = nullptr;
    QWidget *autoSwitch = nullptr;
    QWidget *captionList = nullptr;
    QAbstractButton *btnSaveModal = nullptr;
    QAbstractButton *btnRemoveModal = nullptr;
    QAbstractButton *btnSelectAll = nullptr;
    QAbstractButton *btnDeSelectAll = nullptr;
    QAbstractButton *btnEditVideoName = nullptr;
    QAbstractButton *btnCut = nullptr;
    QLabel *labelInfo = nullptr;
};

// Switches the side panel between scenes, video, audio and captions with its four tab-like
// buttons, and routes "check all" and "check none" to the panel that is showing.
class SidePanel : public QObject
{
    Q_OBJECT
public:
    enum Panel { ScenePanel, VideoPanel, AudioPanel, CaptionPanel };
    Q_ENUM(Panel)

    // Which widgets a panel shows for a device family; everything not listed is hidden.
    struct Layout
    {
        bool autoSwitch = false;
        bool sceneButtons = false;     // btnSaveModal, btnRemoveModal, btnSelectAll, btnDeSelectAll
        bool resourceCaptions = false; // the scene buttons read "添加资源" and "删除资源"
        bool sourceButtons = false;    // btnEditVideoName, btnCut
    };
    static Layout layoutFor(Panel panel, int family);
    static QString hintFor(Panel panel);

    SidePanel(const SidePanelWidgets &widgets, QObject *parent = nullptr);

    const SidePanelWidgets &widgets() const { return m_w; }
    void setFamily(int family) { m_family = family; }
    int family() const { return m_family; }
    Panel activePanel() const { return m_active; }

    void showPanel(Panel panel);
    // Captions and tooltips of the buttons, again after a language change.
    void retranslate();
    void checkAll(bool checked);

signals:
    void panelShown(SidePanel::Panel panel);
    // The scene panel's check marks belong to the tour panel, which keeps its table in step.
    void sceneCheckAllRequested(bool checked);

private:
    SidePanelWidgets m_w;
    int m_family = 0;
    Panel m_active = ScenePanel;
};
