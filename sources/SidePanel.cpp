/*
 * Switches the side panel: each tab button calls showPanel. showPanel records the active panel,
 * checks the matching tab, sets the hint and shows or hides widgets according to layoutFor for the
 * current family. retranslate rewrites the captions and recomputes the scene-button wording from
 * the same active panel and family. checkAll sends "check all" to whichever panel is showing.
 * Every widget pointer may be null, and each access skips nulls.
 */
#include "SidePanel.h"

#include "ImageWidget.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// The media display system lists resources where the others list scenes.
constexpr int kMediaDisplayFamily = 2;

// Lets showPanel list every widget without null checks of its own.
void show(QWidget *widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

// Making the button checkable first lets the four tabs act as one exclusive group without the form
// marking them checkable.
void check(QAbstractButton *button, bool checked)
{
    if (button) {
        button->setCheckable(true);
        button->setChecked(checked);
    }
}

} // namespace

// Worked cases: VideoPanel with family 2 gives sceneButtons and resourceCaptions and no source
// buttons. VideoPanel with any other family gives only sourceButtons. CaptionPanel leaves every
// flag false for every family.
SidePanel::Layout SidePanel::layoutFor(Panel panel, int family)
{
    const bool media = family == kMediaDisplayFamily;
    Layout layout;
    switch (panel) {
    case ScenePanel:
        layout.autoSwitch = !media;
        layout.sceneButtons = true;
        break;
    case VideoPanel:
        layout.sceneButtons = media;
        layout.resourceCaptions = media;
        layout.sourceButtons = !media;
        break;
    case AudioPanel:
        layout.sceneButtons = media;
        layout.resourceCaptions = media;
        break;
    case CaptionPanel:
        break;
    }
    return layout;
}

QString SidePanel::hintFor(Panel panel)
{
    switch (panel) {
    case ScenePanel:
        return tr("加载场景：双击下面的场景图标。");
    case VideoPanel:
        return tr("信号开窗：先选中要开窗的屏幕，再双击下面的图标；或者拖动图标到上面的屏幕区域。");
    case AudioPanel:
        return tr("切换声音：双击下面的声音图标。");
    case CaptionPanel:
        // The caption panel has no hint; the empty string clears the label.
        break;
    }
    return QString();
}

SidePanel::SidePanel(const SidePanelWidgets &widgets, QObject *parent)
    : QObject(parent), m_w(widgets)
{
    const struct
    {
        QAbstractButton *button;
        Panel panel;
    } tabs[] = {{m_w.modalListButton, ScenePanel},
                {m_w.videoListButton, VideoPanel},
                {m_w.audioListButton, AudioPanel},
                {m_w.captionButton, CaptionPanel}};
    for (const auto &tab : tabs) {
        if (tab.button) {
            // The panel is copied into the lambda by value, so each button keeps its own panel
            // after the loop.
            const Panel panel = tab.panel;
            connect(tab.button, &QAbstractButton::clicked, this,
                    [this, panel] { showPanel(panel); });
        }
    }
    if (m_w.btnSelectAll)
        connect(m_w.btnSelectAll, &QAbstractButton::clicked, this, [this] { checkAll(true); });
    if (m_w.btnDeSelectAll)
        connect(m_w.btnDeSelectAll, &QAbstractButton::clicked, this, [this] { checkAll(false); });
    // Only the captions are set here. Visibility stays as the form left it until the first
    // showPanel call.
    retranslate();
}

void SidePanel::showPanel(Panel panel)
{
    m_active = panel;
    check(m_w.modalListButton, panel == ScenePanel);
    check(m_w.videoListButton, panel == VideoPanel);
    check(m_w.audioListButton, panel == AudioPanel);
    check(m_w.captionButton, panel == CaptionPanel);
    if (m_w.labelInfo)
        m_w.labelInfo->setText(hintFor(panel));

    // The layout uses m_family as it is now. setFamily alone changes nothing on screen until
    // showPanel runs again.
    const Layout layout = layoutFor(panel, m_family);
    show(m_w.modalList, panel == ScenePanel);
    show(m_w.videoList, panel == VideoPanel);
    show(m_w.audioList, panel == AudioPanel);
    show(m_w.captionList, panel == CaptionPanel);
    show(m_w.autoSwitch, layout.autoSwitch);
    for (QAbstractButton *b :
         {m_w.btnSaveModal, m_w.btnRemoveModal, m_w.btnSelectAll, m_w.btnDeSelectAll})
        show(b, layout.sceneButtons);
    show(m_w.btnEditVideoName, layout.sourceButtons);
    show(m_w.btnCut, layout.sourceButtons);
    // The scene buttons' wording also changes here, so switching panels under family 2 swaps
    // "保存场景" and "添加资源" at once.
    if (m_w.btnSaveModal)
        m_w.btnSaveModal->setText(layout.resourceCaptions ? tr("添加资源") : tr("保存场景"));
    if (m_w.btnRemoveModal)
        m_w.btnRemoveModal->setText(layout.resourceCaptions ? tr("删除资源") : tr("删除场景"));
    // Emitted after all widgets are updated, so listeners see the new panel fully laid out.
    emit panelShown(panel);
}

void SidePanel::retranslate()
{
    const struct
    {
        QAbstractButton *button;
        QString text;
        QString tip;
    } captions[] = {
        {m_w.modalListButton, tr("场景"), QString()},
        {m_w.videoListButton, tr("视频信号"), QString()},
        {m_w.audioListButton, tr("音频信号"), QString()},
        {m_w.captionButton, tr("横幅 底图"), QString()},
        {m_w.btnSelectAll, tr("全选"), QString()},
        {m_w.btnDeSelectAll, tr("全不选"), QString()},
        {m_w.btnEditVideoName, tr("修改信号名称"), tr("修改选中的视频信号名称")},
        {m_w.btnCut, tr("信号裁剪"), QString()},
    };
    for (const auto &c : captions) {
        if (c.button) {
            c.button->setText(c.text);
            if (!c.tip.isEmpty())
                c.button->setToolTip(c.tip);
        }
    }
    if (m_w.btnSaveModal)
        m_w.btnSaveModal->setToolTip(tr("保存当前场景"));
    if (m_w.btnRemoveModal)
        m_w.btnRemoveModal->setToolTip(tr("删除选中的场景"));
    // Recomputed from the active panel, so the new language keeps the wording that panel and
    // family call for.
    const bool resources = layoutFor(m_active, m_family).resourceCaptions;
    if (m_w.btnSaveModal)
        m_w.btnSaveModal->setText(resources ? tr("添加资源") : tr("保存场景"));
    if (m_w.btnRemoveModal)
        m_w.btnRemoveModal->setText(resources ? tr("删除资源") : tr("删除场景"));
    if (m_w.labelInfo)
        m_w.labelInfo->setText(hintFor(m_active));
}

void SidePanel::checkAll(bool checked)
{
    // The scene list itself is not touched; the request leaves as a signal. The caption panel
    // ignores the request.
    switch (m_active) {
    case ScenePanel:
        emit sceneCheckAllRequested(checked);
        break;
    case VideoPanel:
        if (m_w.videoList)
            m_w.videoList->setAllChecked(checked);
        break;
    case AudioPanel:
        if (m_w.audioList)
            m_w.audioList->setAllChecked(checked);
        break;
    case CaptionPanel:
        break;
    }
}
