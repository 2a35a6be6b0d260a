#pragma once

#include "CommandChannel.h"
#include "Json.h"
#include "RecordingInteraction.h"
#include "ScreenWidget.h"
#include "SimFixture.h"
#include "TestEnvironment.h"
#include "WallController.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDockWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

// A logged-in client wall against the simulated device: the main window's wall widgets, the
// channel and the controller, all real, with a recording operator.
struct WallRig
{
    // Declared first so the temporary root and settings exist before anything else is built, and
    // destroyed last.
    TestEnvironment env;
    RecordingInteraction operatorLog;
    SimFixture sim;
    CommandChannel channel;
    QWidget window;
    // Widgets parented to window are freed with it; contents has no parent until
    // scrollArea->setWidget takes it over.
    QScrollArea *scrollArea = new QScrollArea(&window);
    QWidget *contents = new QWidget;
    ScreenWidget *canvas = new ScreenWidget(contents);
    QDockWidget *dock = new QDockWidget(&window);
    QWidget *matrixView = new QWidget(&window);
    QSlider *slider = new QSlider(Qt::Horizontal, &window);
    // Filled in by the constructor, like spins below.
    QPushButton *tabs[4];
    QPushButton *btnMatrixScreen = new QPushButton(&window);
    QPushButton *btnWindowPos = new QPushButton(&window);
    QSpinBox *spins[4];
    // Must stay after channel, since it is initialised with channel's address and members are
    // built in declaration order.
    WallController controller{&channel};

    WallRig(const QString &profile, int family, int deviceType, bool showPreview = false)
        : sim(profile)
    {
        // The channel talks to the simulator's loopback address and the port it picked.
        channel.setHost(sim.host());
        channel.setPort(sim.port());
        QJsonObject login{{"Command", "Login"},
                          {"UserName", "admin"},
                          {"Password", "21116c86a1014b6bfdd29734201ca434"},
                          {"Family", family}};
        // The Time field is left out for family 2.
        if (family != 2)
            login.insert("Time", QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm"));
        QByteArray reply;
        // If the post fails the session id stays empty and loggedIn reports false; the rest of the
        // setup still runs.
        if (channel.sendPost(Json::serialize(login), true, &reply))
            channel.setSessionId(Json::parseObject(reply).value("SessionId").toString());

        scrollArea->setWidget(contents);
        contents->resize(960, 540);
        canvas->resize(960, 540);
        auto *dockBody = new QWidget;
        auto *layout = new QVBoxLayout(dockBody);
        // The spin boxes get their parent from the layout, and the dock takes the body that holds
        // them.
        for (auto *&s : spins) {
            s = new QSpinBox;
            layout->addWidget(s);
        }
        dock->setWidget(dockBody);
        for (auto *&t : tabs) {
            t = new QPushButton(&window);
            t->setCheckable(true);
        }
        btnMatrixScreen->setCheckable(true);
        btnWindowPos->setCheckable(true);
        window.resize(1200, 800);
        window.show();

        WallWidgets w;
        w.canvas = canvas;
        w.dockWidget = dock;
        // Spins 0 to 3 stand for x, y, width and height in that order.
        w.spinXPosion = spins[0];
        w.spinYPosition = spins[1];
        w.spinWidth = spins[2];
        w.spinHeight = spins[3];
        w.btnWindowPos = btnWindowPos;
        for (int i = 0; i < 4; ++i)
            w.btnMultiScreen[i] = tabs[i];
        w.btnMatrixScreen = btnMatrixScreen;
        w.matrixView = matrixView;
        w.scrollArea = scrollArea;
        w.sliderZoom = slider;
        controller.setWidgets(w);
        controller.setDeviceType(deviceType);
        controller.setFamily(family);
        controller.setVersionNumber(0x01000214);
        controller.setShowPreview(showPreview);
        controller.setConnected(true);
    }

    bool loggedIn() const { return !channel.sessionId().isEmpty(); }

    // What the refresh after login does for the wall: groups, then wall 1.
    void refresh()
    {
        controller.loadScreenGroups();
        controller.selectWall(1);
        // Cleared last so the requests made by this refresh are not in the log a test inspects.
        sim.clearLog();
    }

    // Reads the windows straight from the simulated device, wall 1 by default.
    QList<wallsim::Window> deviceWindows(int wall = 1) { return sim.device().windows(wall); }
};
