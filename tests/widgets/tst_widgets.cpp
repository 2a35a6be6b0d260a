/*
 * Tests the shared widgets: the IconHelper singleton, the frmMessageBox kinds and buttons, the
 * DialogInput prompt reached through DialogInteraction, and FramelessDialog sizing, title bar and
 * dragging. Modal dialogs are driven by whenModal, which polls the event loop until a modal widget
 * appears, acts on it, and closes it after two seconds if it is still open. ProbeDialog exposes
 * the icon label and close button it hands to initFrame. Scaling is set to 96 dpi in main and
 * again after every test, since framelessDialogSize changes it.
 */
#include "DialogInput.h"
#include "DialogInteraction.h"
#include "FramelessDialog.h"
#include "IconHelper.h"
#include "Scaling.h"
#include "ZelResources.h"
#include "frmMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// Acts on the modal dialog as soon as it is up; a guard closes it should the action fail, so a
// broken dialog fails the test instead of hanging it.
void whenModal(std::function<void(QWidget *)> act)
{
    // Held in shared pointers so the copies scheduled on later timer ticks share one counter and
    // one function, and these outlive this call.
    auto attempts = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, attempts, poll]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            act(modal);
            // If the action left the dialog open, a timer parented to it closes it two seconds
            // later, so the exec that opened it returns.
            if (QApplication::activeModalWidget() == modal)
                QTimer::singleShot(2000, modal, [modal]() { modal->close(); });
            return;
        }
        // Up to 500 tries 10 ms apart, about five seconds, before it stops looking.
        if (++*attempts < 500)
            QTimer::singleShot(10, *poll);
    };
    // With no delay the first poll runs once the caller's dialog has entered its event loop.
    QTimer::singleShot(0, *poll);
}

void click(QWidget *dialog, const char *button)
{
    // Looked up by object name; on failure QVERIFY2 returns from this helper only, with the
    // failure recorded for the test.
    auto *b = dialog->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

class ProbeDialog : public FramelessDialog
{
public:
    explicit ProbeDialog(bool scaled)
    {
        // The 200x100 design size is set before initFrame, which then either scales it or keeps
        // it.
        resize(200, 100);
        icon = new QLabel(this);
        close = new QPushButton(this);
        initFrame(icon, close, 0xF0C1, scaled);
    }
    QLabel *icon;
    QPushButton *close;
};

void sendMouse(QWidget *w, QEvent::Type type, const QPointF &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The local position is the global point less the widget's pos, which holds for a top-level
    // widget at that position.
    QMouseEvent event(type, global - QPointF(w->pos()), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    // Must run first: nothing before it may have asked for the helper.
    void iconHelperIsOneInstanceAcrossThreads();
    void iconHelperSetsGlyphs();

    void messageBoxKinds_data();
    void messageBoxKinds();
    void messageBoxOtherKindOnlySetsText();
    void messageBoxRendersMarkup();
    void messageBoxButtons_data();
    void messageBoxButtons();

    void inputDialogResults_data();
    void inputDialogResults();
    void inputDialogOptions();

    void framelessDialogSize();
    void framelessDialogTitleBar();
    void framelessDialogDrags();

    void cleanup() { Scaling::update(96); }
};

void TestWidgets::iconHelperIsOneInstanceAcrossThreads()
{
    // Both threads spin until go is set, so their first calls to instance() race.
    std::atomic<bool> go{false};
    IconHelper *seen[2] = {nullptr, nullptr};
    auto ask = [&](int slot) {
        while (!go.load())
            std::this_thread::yield();
        seen[slot] = IconHelper::instance();
    };
    std::thread first(ask, 0);
    std::thread second(ask, 1);
    go = true;
    first.join();
    second.join();

    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(IconHelper::instance(), seen[0]);
    // Though first asked for from a worker thread, the helper lives in the application thread.
    QCOMPARE(seen[0]->thread(), qApp->thread());
    QCOMPARE(seen[0]->font().family(), QStringLiteral("FontAwesome"));
}

void TestWidgets::iconHelperSetsGlyphs()
{
    QLabel label;
    QPushButton button;
    IconHelper::instance()->setIcon(&label, 0xF015, 10);
    IconHelper::instance()->setIcon(&button, 0xF00D, 16);
    // setIcon puts the single glyph in as text and sets the font to the given point size.
    QCOMPARE(label.text(), QString(QChar(0xF015)));
    QCOMPARE(label.font().pointSize(), 10);
    QCOMPARE(button.text(), QString(QChar(0xF00D)));
    QCOMPARE(button.font().pointSize(), 16);
    QCOMPARE(button.font().family(), QStringLiteral("FontAwesome"));
}

void TestWidgets::messageBoxKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("information") << 0 << "提示"
                                 << ":/images/Info2.png" << false;
    QTest::newRow("question") << 1 << "询问"
                              << ":/images/question.png" << true;
    QTest::newRow("error") << 2 << "错误"
                           << ":/images/error.png" << false;
}

void TestWidgets::messageBoxKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, picture);
    QFETCH(bool, cancel);

    // A QPointer, so the box's own deletion on close can be observed below.
    QPointer<frmMessageBox> box = new frmMessageBox;
    box->setMessage(QStringLiteral("操作完成"), kind);
    box->show();

    QCOMPARE(box->findChild<QLabel *>("lab_Title")->text(), title);
    QCOMPARE(box->findChild<QLabel *>("labInfo")->text(), QStringLiteral("操作完成"));
    QVERIFY(box->findChild<QPushButton *>("btnOk")->isVisible());
    QCOMPARE(box->findChild<QPushButton *>("btnOk")->text(), QStringLiteral("确定"));
    QCOMPARE(box->findChild<QPushButton *>("btnCancel")->isVisible(), cancel);
    const QPixmap shown = box->findChild<QLabel *>("labIcoMain")->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.toImage(), QPixmap(picture).toImage());
    // The title-bar glyph is the same for every kind.
    QCOMPARE(box->findChild<QLabel *>("lab_Ico")->text(), QString(QChar(0xF015)));
    // The message box keeps its designed size whatever the screen.
    QCOMPARE(box->size(), QSize(400, 180));

    box->close();
    // Running deferred deletes carries out the box's own delete after close, which nulls the
    // pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box.isNull());
}

void TestWidgets::messageBoxOtherKindOnlySetsText()
{
    auto *box = new frmMessageBox;
    box->setMessage(QStringLiteral("继续吗？"), 1);
    // 7 is none of the three kinds, so only the text changes; the question title and cancel button
    // set by kind 1 stay.
    box->setMessage(QStringLiteral("另一段文字"), 7);
    box->show();
    QCOMPARE(box->findChild<QLabel *>("lab_Title")->text(), QStringLiteral("询问"));
    QVERIFY(box->findChild<QPushButton *>("btnCancel")->isVisible());
    QCOMPARE(box->findChild<QLabel *>("labInfo")->text(), QStringLiteral("另一段文字"));
    box->close();
}

void TestWidgets::messageBoxRendersMarkup()
{
    auto *box = new frmMessageBox;
    auto *info = box->findChild<QLabel *>("labInfo");

    // Markup switches the label to rich text, and the newline is turned into a <br/> tag.
    box->setMessage(QStringLiteral("主机 <b>192.168.1.10</b> 无响应\n请检查网络"), 2);
    QCOMPARE(info->textFormat(), Qt::RichText);
    QVERIFY(info->text().contains(QLatin1String("<b>192.168.1.10</b>")));
    QVERIFY(info->text().contains(QLatin1String("<br/>")));

    // Without markup the text is shown exactly as written, comparison signs included.
    box->setMessage(QStringLiteral("a < b\n第二行"), 0);
    QCOMPARE(info->textFormat(), Qt::PlainText);
    QCOMPARE(info->text(), QStringLiteral("a < b\n第二行"));
    delete box;
}

void TestWidgets::messageBoxButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("information ok") << 0 << "btnOk" << true;
    QTest::newRow("error close") << 2 << "btnMenu_Close" << false;
    QTest::newRow("question ok") << 1 << "btnOk" << true;
    QTest::newRow("question cancel") << 1 << "btnCancel" << false;
    QTest::newRow("question title-bar close") << 1 << "btnMenu_Close" << false;
}

void TestWidgets::messageBoxButtons()
{
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(bool, accepted);

    DialogInteraction dialogs;
    QPointer<QWidget> shown;
    bool wasMessageBox = false;
    // Copied into a byte array captured by value, since the lambda runs later from a timer.
    const QByteArray name = button.toLatin1();
    whenModal([&shown, &wasMessageBox, name](QWidget *modal) {
        shown = modal;
        wasMessageBox = qobject_cast<frmMessageBox *>(modal) != nullptr;
        click(modal, name.constData());
    });
    // message opens the box modally and returns once whenModal's click closes it; only btnOk gives
    // true.
    const bool result = dialogs.message(Interaction::Kind(kind), QStringLiteral("确定删除吗？"));

    QCOMPARE(result, accepted);
    QVERIFY(wasMessageBox);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(shown.isNull(), "the box deletes itself when closed");
}

void TestWidgets::inputDialogResults_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accepted") << "会议室"
                              << "大厅"
                              << "btnOk"
                              << "大厅";
    QTest::newRow("accepted unchanged") << "会议室" << QString() << "btnOk"
                                        << "会议室";
    QTest::newRow("cancelled") << "会议室"
                               << "大厅"
                               << "btnMenu_Close" << QString();
    // The backspace marker stands for clearing the field, which must yield an empty result even
    // though accepted.
    QTest::newRow("accepted empty") << "会议室"
                                    << "\b"
                                    << "btnOk" << QString();
}

void TestWidgets::inputDialogResults()
{
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, expected);

    DialogInteraction dialogs;
    QString selectedAtStart;
    const QByteArray name = button.toLatin1();
    whenModal([&, name](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>("lineEdit");
        QVERIFY(edit);
        // The initial text must be fully selected when the dialog opens; this is compared after
        // the dialog returns.
        selectedAtStart = edit->selectedText();
        // Typing replaces the selected initial text (inserted as an input method would, since
        // key events carry no Chinese); a backspace clears it.
        if (typed == QLatin1String("\b"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (!typed.isEmpty())
            edit->insert(typed);
        click(modal, name.constData());
    });
    const QString result = dialogs.askText(QStringLiteral("请输入名称"), initial, false, false);

    // A cancelled dialog also returns an empty string.
    QCOMPARE(selectedAtStart, initial);
    QCOMPARE(result, expected);
}

void TestWidgets::inputDialogOptions()
{
    // With both flags false the field echoes normally and the picture is hidden.
    DialogInput plain(QStringLiteral("请输入名称"), QStringLiteral("屏幕1"), false, false);
    plain.show();
    QCOMPARE(plain.findChild<QLabel *>("lab_Title")->text(), QStringLiteral("输入"));
    QCOMPARE(plain.findChild<QLabel *>("lab_Ico")->text(), QString(QChar(0xF11C)));
    QCOMPARE(plain.findChild<QLabel *>("labelInfo")->text(), QStringLiteral("请输入名称"));
    QVERIFY(plain.findChild<QLabel *>("labelPicture")->isHidden());
    QCOMPARE(plain.findChild<QLineEdit *>("lineEdit")->echoMode(), QLineEdit::Normal);
    // text() stays empty while the dialog is only shown, even with an initial value in the field.
    QVERIFY(plain.text().isEmpty());

    // With both flags true the field hides its input and the picture is shown.
    DialogInput secret(QStringLiteral("请输入密码"), QString(), true, true);
    secret.show();
    QCOMPARE(secret.findChild<QLineEdit *>("lineEdit")->echoMode(), QLineEdit::Password);
    auto *picture = secret.findChild<QLabel *>("labelPicture");
    QVERIFY(picture->isVisible());
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
}

void TestWidgets::framelessDialogSize()
{
    Scaling::update(144); // dpi factor 1.5, height factor 1.5 / 1.1
    ProbeDialog scaled(true);
    // Scaled and fixed: 200 * 1.5 = 300 wide and 100 * 1.5 / 1.1 = 136.36, cut to 136 high.
    QCOMPARE(scaled.minimumSize(), QSize(300, 136));
    QCOMPARE(scaled.maximumSize(), QSize(300, 136));
    ProbeDialog designed(false);
    QCOMPARE(designed.size(), QSize(200, 100));

    // The common dialogs stay at their designed size on any screen.
    auto *box = new frmMessageBox;
    QCOMPARE(box->size(), QSize(400, 180));
    delete box;
    // Built with only the prompt given, the input dialog keeps its 380x170.
    DialogInput input(QStringLiteral("名称"));
    QCOMPARE(input.size(), QSize(380, 170));
}

void TestWidgets::framelessDialogTitleBar()
{
    ProbeDialog dialog(true);
    // A frameless dialog: Qt's own title is turned off and the size is fixed.
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::Dialog));
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(dialog.close->text(), QString(QChar(0xF00D)));
    QCOMPARE(dialog.close->toolTip(), QStringLiteral("关闭"));
    QCOMPARE(dialog.icon->text(), QString(QChar(0xF0C1)));
    QCOMPARE(dialog.icon->font().pointSize(), 10);

    dialog.show();
    QTest::mouseClick(dialog.close, Qt::LeftButton);
    // The title-bar close button rejects and hides the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestWidgets::framelessDialogDrags()
{
    ProbeDialog dialog(false);
    dialog.move(100, 100);
    dialog.show();
    QCOMPARE(dialog.pos(), QPoint(100, 100));

    // The grab offset uses the global position rounded to whole pixels: (111, 110) - (100, 100).
    sendMouse(&dialog, QEvent::MouseButtonPress, QPointF(110.6, 110.4), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(&dialog, QEvent::MouseMove, QPointF(200, 200), Qt::NoButton, Qt::LeftButton);
    // The dialog follows the pointer less the grab offset: (200, 200) - (11, 10) = (189, 190).
    QCOMPARE(dialog.pos(), QPoint(189, 190));
    sendMouse(&dialog, QEvent::MouseMove, QPointF(250.2, 180.7), Qt::NoButton, Qt::LeftButton);
    // (250.2, 180.7) rounds to (250, 181), and less (11, 10) that gives (239, 171).
    QCOMPARE(dialog.pos(), QPoint(239, 171));

    // After the release the dialog no longer follows the mouse.
    sendMouse(&dialog, QEvent::MouseButtonRelease, QPointF(250, 181), Qt::LeftButton, Qt::NoButton);
    sendMouse(&dialog, QEvent::MouseMove, QPointF(400, 400), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dialog.pos(), QPoint(239, 171));

    // Moving without the left button held does not drag either.
    sendMouse(&dialog, QEvent::MouseButtonPress, QPointF(300, 200), Qt::LeftButton, Qt::LeftButton);
    // The press left the dialog in place, and a move reporting no held button does not carry it.
    sendMouse(&dialog, QEvent::MouseMove, QPointF(320, 220), Qt::NoButton, Qt::NoButton);
    QCOMPARE(dialog.pos(), QPoint(239, 171));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    zelInitResources();
    // Sets the scale to 96 dpi before any test runs, the same value cleanup sets after each one.
    Scaling::update(96);
    TestWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgets.moc"
