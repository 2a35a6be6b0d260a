/*
 * Tests SidePanel, which decides which list and which buttons the side area shows when one of four
 * tab buttons is clicked, and what the hint label and the save button say. The Panel fixture
 * creates every widget SidePanelWidgets needs as a child of one shown root, hands the filled
 * struct to a SidePanel and reports which of the switched widgets are visible. The data-driven
 * switching test clicks each tab under every family value. A second test checks that select-all
 * goes to the scenes signal or to the video tiles, depending on the panel that is showing.
 */
#include "ImageWidget.h"
#include "SidePanel.h"
#include "SourcePictures.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The main window's side panel, built bare.
struct Panel
{
    // Declared first so it is destroyed last: panel is destroyed before the widgets that root
    // deletes as its children.
    QWidget root;
    SidePanelWidgets w;
    std::unique_ptr<SidePanel> panel;

    Panel()
    {
        // Each button gets an object name so that switching() can find the tab for a data row with
        // findChild.
        const auto button = [this](const char *name) {
            auto *b = new QPushButton(&root);
            b->setObjectName(QString::fromLatin1(name));
            return b;
        };
        w.modalListButton = button("modalListButton");
        w.videoListButton = button("videoListButton");
        w.audioListButton = button("audioListButton");
        w.captionButton = button("captionButton");
        w.btnSaveModal = button("btnSaveModal");
        w.btnRemoveModal = button("btnRemoveModal");
        w.btnSelectAll = button("btnSelectAll");
        w.btnDeSelectAll = button("btnDeSelectAll");
        w.btnEditVideoName = button("btnEditVideoName");
        w.btnCut = button("btnCut");
        w.modalList = new ImageWidget(&root);
        w.videoList = new ImageWidget(&root);
        w.audioList = new ImageWidget(&root);
        w.autoSwitch = new QWidget(&root);
        w.captionList = new QWidget(&root);
        w.labelInfo = new QLabel(&root);
        // Built only after every field of w is set, because SidePanel receives the whole struct at
        // construction.
        panel = std::make_unique<SidePanel>(w);
        // isVisible() in shown() is false for every widget while the top-level window is hidden,
        // so the root must be shown before any check.
        root.show();
    }

    // Visible widgets among the switched ones, by a short name.
    QStringList shown() const
    {
        QStringList names;
        // Names come out in this fixed order, not in the order the widgets were shown, so the
        // expected strings in switching_data follow this order.
        const QList<QPair<QString, QWidget *>> all = {{"modalList", w.modalList},
                                                      {"videoList", w.videoList},
                                                      {"audioList", w.audioList},
                                                      {"autoSwitch", w.autoSwitch},
                                                      {"captionList", w.captionList},
                                                      {"save", w.btnSaveModal},
                                                      {"remove", w.btnRemoveModal},
                                                      {"all", w.btnSelectAll},
                                                      {"none", w.btnDeSelectAll},
                                                      {"rename", w.btnEditVideoName},
                                                      {"cut", w.btnCut}};
        for (const auto &entry : all) {
            if (entry.second->isVisible())
                names << entry.first;
        }
        return names;
    }
};

} // namespace

class TestSidePanel : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the family passed to setFamily, the object name of the tab to click, the
    // space-joined names shown() must return, and the expected texts of btnSaveModal and
    // labelInfo.
    void switching_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saveText");
        QTest::addColumn<QString>("hint");
        const QString sceneHint = QStringLiteral("加载场景：双击下面的场景图标。");
        const QString videoHint = QStringLiteral(
            "信号开窗：先选中要开窗的屏幕，再双击下面的图标；或者拖动图标到上面的屏幕区域。");
        const QString audioHint = QStringLiteral("切换声音：双击下面的声音图标。");
        const QString scenes = QStringLiteral("保存场景");
        const QString resources = QStringLiteral("添加资源");
        // Families 0, 1, 3 and 4 share one set of expectations: the scenes panel adds autoSwitch,
        // the video panel adds rename and cut, and the save button always keeps the scene text.
        for (int family : {0, 1, 3, 4}) {
            const QByteArray f = QByteArray::number(family);
            QTest::newRow("scenes, family " + f)
                << family << "modalListButton"
                << "modalList autoSwitch save remove all none" << scenes << sceneHint;
            QTest::newRow("video, family " + f) << family << "videoListButton"
                                                << "videoList rename cut" << scenes << videoHint;
            QTest::newRow("audio, family " + f) << family << "audioListButton"
                                                << "audioList" << scenes << audioHint;
            // The captions panel shows only its list and clears the hint label.
            QTest::newRow("captions, family " + f) << family << "captionButton"
                                                   << "captionList" << scenes << QString();
        }
        // Family 2 differs: the scenes panel has no autoSwitch, and the video and audio panels
        // also show save, remove, all and none, with the save button's text changed.
        QTest::newRow("scenes, media") << 2 << "modalListButton"
                                       << "modalList save remove all none" << scenes << sceneHint;
        QTest::newRow("video, media") << 2 << "videoListButton"
                                      << "videoList save remove all none" << resources << videoHint;
        QTest::newRow("audio, media") << 2 << "audioListButton"
                                      << "audioList save remove all none" << resources << audioHint;
        QTest::newRow("captions, media") << 2 << "captionButton"
                                         << "captionList" << scenes << QString();
    }
    void switching()
    {
        QFETCH(int, family);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(QString, saveText);
        QFETCH(QString, hint);
        // A fresh Panel for each row, so no row sees state left over from an earlier one.
        Panel p;
        p.panel->setFamily(family);
        // Start from every other panel so nothing depends on what showed before.
        for (QAbstractButton *b :
             {p.w.captionButton, p.w.videoListButton, p.w.modalListButton, p.w.audioListButton}) {
            // In the pass where b is the tab under test, the second click repeats a click on the
            // tab that is already open, and that tab must stay checked with the same widgets
            // shown.
            b->click();
            p.root.findChild<QAbstractButton *>(button)->click();
            QCOMPARE(p.shown().join(' '), shown);
            QCOMPARE(p.w.labelInfo->text(), hint);
            QCOMPARE(p.w.btnSaveModal->text(), saveText);
            // Exactly one of the four tabs may be checked after any click, so the tabs must behave
            // as an exclusive group.
            int checked = 0;
            for (QAbstractButton *tab :
                 {p.w.modalListButton, p.w.videoListButton, p.w.audioListButton, p.w.captionButton})
                checked += tab->isChecked() ? 1 : 0;
            QCOMPARE(checked, 1);
            QVERIFY(p.root.findChild<QAbstractButton *>(button)->isChecked());
        }
    }

    void checkAllActsOnTheShownPanel()
    {
        Panel p;
        // Makes the tiles checkable, so they can hold the check state that checkedNames() reads.
        p.w.videoList->setCheckable(true);
        S_IMAGE_ITEM r;
        r.id = 1;
        r.name = QStringLiteral("Cam");
        r.picture = QString::fromLatin1(SourcePictures::kInput);
        // One video tile named Cam, used to see whether select-all reached the video list.
        p.w.videoList->syncItems({r}, -1);
        QSignalSpy scenes(p.panel.get(), &SidePanel::sceneCheckAllRequested);

        // While the scenes panel shows, select-all emits sceneCheckAllRequested(true) once and
        // leaves the video tile unchecked.
        p.panel->showPanel(SidePanel::ScenePanel);
        p.w.btnSelectAll->click();
        QCOMPARE(scenes.count(), 1);
        QCOMPARE(scenes.at(0).at(0).toBool(), true);
        QVERIFY(p.w.videoList->checkedNames().isEmpty());

        // Once the video panel shows, checkAll checks and unchecks the video tiles directly. The
        // signal count still being 1 at the end shows no further scene request was sent.
        p.panel->showPanel(SidePanel::VideoPanel);
        p.panel->checkAll(true);
        QCOMPARE(p.w.videoList->checkedNames(), QStringList{QStringLiteral("Cam")});
        p.panel->checkAll(false);
        QVERIFY(p.w.videoList->checkedNames().isEmpty());
        QCOMPARE(scenes.count(), 1);
    }
};

QTEST_MAIN(TestSidePanel)
#include "tst_side_panel.moc"
