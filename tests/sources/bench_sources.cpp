// One poll tick's list work without the network: parse the "GetZelActiveVideo" and
// "GetVideoState" replies and bring the video list, the audio list and the source tree in line.
//   bench_sources [--screenshot <file.png>]
#include "CommandChannel.h"
#include "ImageWidget.h"
#include "Json.h"
#include "QDragTree.h"
#include "Scaling.h"
#include "SourceCatalogue.h"
#include "SourceController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace {

// Each GetZelActiveVideo reply lists kSources entries.
constexpr int kSources = 256;
// The GetVideoState reply holds kCards x kSubs x kPorts = 16 x 4 x 8 = 512 ports.
constexpr int kCards = 16;
constexpr int kSubs = 4;
constexpr int kPorts = 8;
// Each measurement runs kRounds ticks and reports their median.
constexpr int kRounds = 50;

const char *const kNames[] = {"Camera",        "PC-Control",  "Satellite", "Conference",
                              "Weather Radar", "Traffic Map", "News 24",   "Lobby",
                              "Parking Lot",   "Server Room"};

// Picks the name by id % 10 and marks generation 1 with a trailing quote. Example: id 3 in
// generation 0 is "Conference 3", and id 10003 in generation 1 is "Conference 10003'".
QString sourceName(int id, int generation)
{
    return QStringLiteral("%1 %2%3")
        .arg(QString::fromLatin1(kNames[id % 10]))
        .arg(id)
        .arg(generation ? QStringLiteral("'") : QString());
}

// generation 0 and 1 differ in every ID, name and signal state.
QByteArray activeVideoReply(int generation, int count)
{
    // IDs run from 1 (generation 0) or 10001 (generation 1). Every third entry, from i = 0, is
    // SDI, and every fifth is 1280 x 720.
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const int id = generation * 10000 + i + 1;
        list.append(QJsonObject{{"Id", id},
                                {"Name", sourceName(id, generation)},
                                {"Type", i % 3 ? "HDMI" : "SDI"},
                                {"Width", i % 5 ? 1920 : 1280},
                                {"Height", i % 5 ? 1080 : 720}});
    }
    return Json::serialize(
        {{"Command", "GetZelActiveVideo"}, {"Status", "Ok"}, {"VideoList", list}});
}

// One consecutive id per port across all cards and subs, starting at generation * 10000 + 1. Ports
// where (id + generation) % 7 == 0 get the other VideoMode and a zero size. Example: id 7 in
// generation 0, and id 10002 in generation 1 because 10003 = 7 x 1429.
QByteArray videoStateReply(int generation, int cards, int subs, int ports)
{
    QJsonArray cardArray;
    int id = generation * 10000 + 1;
    for (int c = 0; c < cards; ++c) {
        QJsonArray subArray;
        for (int s = 0; s < subs; ++s) {
            QJsonArray portArray;
            for (int p = 0; p < ports; ++p, ++id) {
                const bool dark = (id + generation) % 7 == 0;
                portArray.append(QJsonObject{{"Id", id},
                                             {"VideoMode", dark ? 44 : 16},
                                             {"PortName", sourceName(id, generation)},
                                             {"Port", p + 1},
                                             {"Width", dark ? 0 : 1920},
                                             {"Height", dark ? 0 : 1080}});
            }
            subArray.append(
                QJsonObject{{"SubName", QStringLiteral("子板 %1-%2").arg(c + 1).arg(s + 1)},
                            {"Sub", s + 1},
                            {"SubType", 2},
                            {"PortList", portArray}});
        }
        cardArray.append(QJsonObject{{"CardName", QStringLiteral("输入卡 %1").arg(c + 1)},
                                     {"CardId", c + 1},
                                     {"SubList", subArray}});
    }
    return Json::serialize(
        {{"Command", "GetVideoState"}, {"Status", "Ok"}, {"CardState", cardArray}});
}

// The panel widgets and a SourceController that drives them. The controller is declared last, so
// it is built after the widgets and channel it takes and destroyed before them. The widgets are
// created without a parent and belong to window once the constructor puts them in its layouts.
struct Rig
{
    QWidget window;
    CommandChannel channel;
    ImageWidget *videoList = new ImageWidget;
    ImageWidget *audioList = new ImageWidget;
    QDragTree *tree = new QDragTree;
    SourceController controller{&channel, videoList, audioList, tree};

    // Puts the tree on the left and the two lists stacked on the right, with stretch 1. If the
    // resource cannot be opened, only the two appended rules are used.
    Rig()
    {
        auto *lists = new QVBoxLayout;
        lists->addWidget(videoList);
        lists->addWidget(audioList);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(tree);
        layout->addLayout(lists, 1);
        videoList->setCheckable(true);
        audioList->setDragEnabled(false);
        controller.setAnalogueAudioId(1000);
        // What the main window gives the panels, on top of the program's style sheet.
        QFile sheet(QStringLiteral(":/images/guiColor.css"));
        QString css =
            sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
        css += QStringLiteral("ImageWidget{background:rgb(149,181,228);border:none;}"
                              "ImageWidget QListWidget{font-size:10pt;color:black;}");
        window.setStyleSheet(css);
    }

    // One poll tick; its timing includes JSON parsing of both replies, with the video list applied
    // before the card state.
    void tick(const QByteArray &video, const QByteArray &state)
    {
        controller.applyActiveVideo(Json::parseObject(video));
        controller.applyVideoState(Json::parseObject(state));
    }
};

// Takes a copy and sorts it. For an even count it takes the upper middle value: with 50 values,
// index 25.
double medianMs(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// A small data set of 8 sources and 2 x 2 x 4 = 16 ports, with a selected tile, a checked tile and
// a current port. processEvents lets layout and painting finish before grab.
void screenshot(const QString &path)
{
    Rig rig;
    rig.window.resize(1400, 520);
    rig.controller.acceptAudioChannel(3);
    rig.window.show();
    rig.tick(activeVideoReply(0, 8), videoStateReply(0, 2, 2, 4));
    rig.videoList->item(1)->setSelected(true);
    rig.videoList->item(2)->setCheckState(Qt::Checked);
    rig.tree->setCurrentItem(rig.tree->ports().at(2));
    QApplication::processEvents();
    const bool ok = rig.window.grab().save(path);
    std::printf("screenshot %s: %s\n", qPrintable(path), ok ? "saved" : "FAILED");
}

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when none is set, so the program runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    // shot > 0 because index 0 is the program itself, and a file name must follow the flag.
    if (shot > 0 && shot + 1 < args.size()) {
        screenshot(args.at(shot + 1));
        return 0;
    }

    // Both generations are serialised before any timing, so each round measures only the tick.
    const QByteArray video[2] = {activeVideoReply(0, kSources), activeVideoReply(1, kSources)};
    const QByteArray state[2] = {videoStateReply(0, kCards, kSubs, kPorts),
                                 videoStateReply(1, kCards, kSubs, kPorts)};
    Rig rig;
    rig.window.resize(1600, 900);
    rig.window.show();
    QElapsedTimer clock;
    clock.start();
    rig.tick(video[0], state[0]);
    const double firstMs = clock.nsecsElapsed() / 1e6;
    // Pending events are handled outside the timed part.
    QApplication::processEvents();

    QVector<double> unchanged, changed;
    // The same replies as the first fill, so nothing should need changing.
    for (int round = 0; round < kRounds; ++round) {
        clock.restart();
        rig.tick(video[0], state[0]);
        unchanged << clock.nsecsElapsed() / 1e6;
        QApplication::processEvents();
    }
    for (int round = 0; round < kRounds; ++round) {
        clock.restart();
        // Round 0 uses generation 1 and each later round flips, so every tick differs from the one
        // before.
        rig.tick(video[(round + 1) % 2], state[(round + 1) % 2]);
        changed << clock.nsecsElapsed() / 1e6;
        QApplication::processEvents();
    }
    // parsing times the JSON and SourceCatalogue parsing of both replies. videoOnly times applying
    // an already-parsed video list that matches the widgets: the last changed round, 49, used (49
    // + 1) % 2 = 0, generation 0.
    QVector<double> parsing, videoOnly;
    for (int round = 0; round < kRounds; ++round) {
        clock.restart();
        const QJsonObject v = Json::parseObject(video[0]);
        const QJsonObject st = Json::parseObject(state[0]);
        SourceCatalogue::parseVideoList(v);
        SourceCatalogue::parseCardState(st);
        parsing << clock.nsecsElapsed() / 1e6;
        clock.restart();
        rig.controller.applyActiveVideo(v);
        videoOnly << clock.nsecsElapsed() / 1e6;
    }
    std::printf("parsing alone:       %8.2f ms\n", medianMs(parsing));
    std::printf("catalogue unchanged: %8.2f ms\n", medianMs(videoOnly));
    std::printf("%d sources, %d x %d x %d ports, median of %d ticks\n", kSources, kCards, kSubs,
                kPorts, kRounds);
    std::printf("first fill:          %8.2f ms\n", firstMs);
    std::printf("nothing changed:     %8.2f ms\n", medianMs(unchanged));
    std::printf("everything changed:  %8.2f ms\n", medianMs(changed));
    return 0;
}
