// Uploads in chunks and downloads against the simulated device's file area.
#include "CommandChannel.h"
#include "FileTransfer.h"
#include "ProtocolTestSupport.h"
#include "RecordingInteraction.h"
#include "SimFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace ProtocolTest;

namespace {

// Builds repeatable content where byte i is (i*7 + i/251) & 0xff. For i = 300 that is 2100 + 1 =
// 2101, and 2101 & 0xff = 53. 1024000 is a multiple of 256, so i*7 alone would give every chunk
// the same bytes. The i/251 term makes them differ, so a chunk written at the wrong offset changes
// the file. The size is narrowed to int.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Takes the first argument of each recorded emission as an int, in emission order, so a progress
// spy can be compared with a list of expected percentages.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toInt();
    return values;
}

} // namespace

class TestFileTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void uploadInChunks_data();
    void uploadInChunks();
    void nothingToUpload_data();
    void nothingToUpload();
    void uploadFailsOnRefusedChunk();
    void uploadFailsOnSilentDevice();
    void downloadToFile();
    void downloadOfMissingFileFails();
    void downloadToUnwritablePathFails();
    void downloadFromSilentDeviceFails();
    void downloadDataFromFullAddress();

private:
    QString writeLocal(const QString &name, const QByteArray &bytes);
    void putOnDevice(const QString &path, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SimFixture> sim;
    std::unique_ptr<RecordingInteraction> interaction;
    std::unique_ptr<CommandChannel> channel;
    std::unique_ptr<FileTransfer> transfer;
};

// The transfer is built on the logged-in channel and given the short chunk and idle time-outs.
// This lets the silent-device tests fail well inside kTryTimeoutMs.
void TestFileTransfer::init()
{
    dir = std::make_unique<QTemporaryDir>();
    sim = std::make_unique<SimFixture>();
    QVERIFY2(sim->isRunning(), qPrintable(sim->error()));
    interaction = std::make_unique<RecordingInteraction>();
    channel = std::make_unique<CommandChannel>();
    pointAt(*channel, *sim);
    channel->setSessionId(sim->login());
    transfer = std::make_unique<FileTransfer>(channel.get());
    transfer->setChunkTimeoutMs(kShortTimeoutMs);
    transfer->setDownloadIdleTimeoutMs(kShortTimeoutMs);
}

void TestFileTransfer::cleanup()
{
    // The transfer is released before the channel it was given. The temporary directory, holding
    // every local file the slot wrote, is removed last.
    transfer.reset();
    channel.reset();
    interaction.reset();
    sim.reset();
    dir.reset();
}

// Writes the bytes under the temporary directory and returns the path. A failed open or a short
// write aborts the whole run through qFatal.
QString TestFileTransfer::writeLocal(const QString &name, const QByteArray &bytes)
{
    const QString path = dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Puts content straight into the simulator's file area as one chunk at offset 0 covering its full
// length. Nothing goes over the network, so download tests see only their own request in the log.
// The write is checked for status 200.
void TestFileTransfer::putOnDevice(const QString &path, const QByteArray &bytes)
{
    const auto result = sim->device().files().writeChunk(path, 0, bytes.size(), bytes);
    QCOMPARE(result.httpStatus, 200);
}

// The rows follow a chunk size of 1024000 bytes. For 2500000 bytes the offsets are 0, 1024000 and
// 2048000, and the lengths are 1024000, 1024000 and 452000. Progress is bytes sent over the total,
// cut down to a whole number: 40.96 becomes 40, 81.92 becomes 81, then 100. For 1024001 bytes,
// 99.99 becomes 99.
void TestFileTransfer::uploadInChunks_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QList<qint64>>("offsets");
    QTest::addColumn<QList<qint64>>("lengths");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("exactly one chunk")
        << qint64(1024000) << "/Caption/quickosd.dat" << QList<qint64>{0} << QList<qint64>{1024000}
        << QList<int>{100};
    QTest::newRow("one byte more")
        << qint64(1024001) << "/Caption/quickosd.dat" << QList<qint64>{0, 1024000}
        << QList<qint64>{1024000, 1} << QList<int>{99, 100};
    QTest::newRow("three chunks") << qint64(2500000) << "/BGPics/background_1.jpg"
                                  << QList<qint64>{0, 1024000, 2048000}
                                  << QList<qint64>{1024000, 1024000, 452000}
                                  << QList<int>{40, 81, 100};
    QTest::newRow("odd scene name") << qint64(10) << QString::fromUtf8("/Modals/会议 #1?50%.jpg")
                                    << QList<qint64>{0} << QList<qint64>{10} << QList<int>{100};
}

// For each request the test checks the offset and curLength headers, the octet-stream type, the
// session id, and that the body length equals curLength. It then reads the file back from the
// simulator and compares the whole content.
void TestFileTransfer::uploadInChunks()
{
    QFETCH(qint64, size);
    QFETCH(QString, devicePath);
    QFETCH(QList<qint64>, offsets);
    QFETCH(QList<qint64>, lengths);
    QFETCH(QList<int>, progress);
    const QByteArray content = pattern(size);
    const QString local = writeLocal("upload.bin", content);
    QSignalSpy started(transfer.get(), &FileTransfer::uploadStarted);
    QSignalSpy percent(transfer.get(), &FileTransfer::uploadProgress);
    QSignalSpy finished(transfer.get(), &FileTransfer::uploadFinished);

    QVERIFY(transfer->uploadFile(devicePath, local));

    QCOMPARE(started.count(), 1);
    QCOMPARE(ints(percent), progress);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    const auto requests = sim->requests();
    QCOMPARE(requests.size(), offsets.size());
    for (int i = 0; i < requests.size(); ++i) {
        const auto &r = requests.at(i);
        QCOMPARE(r.verb, QStringLiteral("POST"));
        QCOMPARE(r.path, devicePath);
        QCOMPARE(wallsim::headerValue(r.headers, "offset"), QByteArray::number(offsets.at(i)));
        QCOMPARE(wallsim::headerValue(r.headers, "curLength"), QByteArray::number(lengths.at(i)));
        QCOMPARE(wallsim::headerValue(r.headers, "Content-Type"),
                 QByteArray("application/octet-stream"));
        QCOMPARE(r.sessionId, channel->sessionId().toLatin1());
        QCOMPARE(r.body.size(), int(lengths.at(i)));
    }
    QByteArray onDevice;
    QCOMPARE(sim->device().files().read(devicePath, &onDevice).httpStatus, 200);
    QVERIFY(onDevice == content);
    QVERIFY(interaction->messages.isEmpty());
}

void TestFileTransfer::nothingToUpload_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty file") << true;
    QTest::newRow("missing file") << false;
}

// An empty local file and a missing one must both fail before any request is sent. uploadStarted
// and uploadFinished(false) still fire once each, with no progress and no message.
void TestFileTransfer::nothingToUpload()
{
    QFETCH(bool, exists);
    const QString local = exists ? writeLocal("empty.bin", QByteArray()) : dir->filePath("none");
    QSignalSpy started(transfer.get(), &FileTransfer::uploadStarted);
    QSignalSpy percent(transfer.get(), &FileTransfer::uploadProgress);
    QSignalSpy finished(transfer.get(), &FileTransfer::uploadFinished);
    QVERIFY(!transfer->uploadFile("/Caption/quickosd.dat", local));
    QCOMPARE(started.count(), 1);
    QCOMPARE(percent.count(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(sim->requests().isEmpty());
    QVERIFY(interaction->messages.isEmpty());
}

void TestFileTransfer::uploadFailsOnRefusedChunk()
{
    // The device refuses the second chunk with an HTTP error.
    sim->device().files().setLimits(wallsim::FileArea::kDefaultMaxChunkBytes, 1024000);
    // One byte over a single chunk, so the upload needs exactly two requests.
    const QString local = writeLocal("big.bin", pattern(1024001));
    QSignalSpy percent(transfer.get(), &FileTransfer::uploadProgress);
    QSignalSpy finished(transfer.get(), &FileTransfer::uploadFinished);
    QVERIFY(!transfer->uploadFile("/Caption/quickosd.dat", local));
    QCOMPARE(sim->requests().size(), 2);
    // Progress reaches 99 and then 100 even though the device refuses the second chunk.
    QCOMPARE(ints(percent), (QList<int>{99, 100}));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
}

// With the device silent, only the first chunk is ever sent. The upload gives up after that
// chunk's short time-out, well under kTryTimeoutMs.
void TestFileTransfer::uploadFailsOnSilentDevice()
{
    sim->device().setStopAnswering(true);
    const QString local = writeLocal("big.bin", pattern(1024001));
    QSignalSpy percent(transfer.get(), &FileTransfer::uploadProgress);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!transfer->uploadFile("/Caption/quickosd.dat", local));
    QVERIFY(clock.elapsed() < kTryTimeoutMs);
    QCOMPARE(sim->requests().size(), 1);
    QCOMPARE(ints(percent), QList<int>{100}); // the bar jumps to the end before it hides
}

// The device path contains a space, a hash and non-ASCII text, and the simulator must log it
// decoded exactly. The session id must travel with the download.
void TestFileTransfer::downloadToFile()
{
    const QByteArray content = pattern(300000);
    const QString devicePath = QString::fromUtf8("/Modals/大厅 #2.jpg");
    putOnDevice(devicePath, content);
    const QString local = writeLocal("scene.jpg", pattern(400000)); // longer: must be truncated
    QVERIFY(transfer->downloadToFile(devicePath, local));
    QFile file(local);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == content);
    QCOMPARE(sim->requests().value(0).path, devicePath);
    QCOMPARE(sim->requests().value(0).sessionId, channel->sessionId().toLatin1());
}

// A missing device file leaves no local file behind and leaves the caller's buffer as it was.
void TestFileTransfer::downloadOfMissingFileFails()
{
    const QString local = dir->filePath("missing.jpg");
    QVERIFY(!transfer->downloadToFile("/Modals/none.jpg", local));
    QVERIFY(!QFile::exists(local));
    QByteArray data = "untouched";
    QVERIFY(!transfer->downloadData("/Modals/none.jpg", &data));
    QCOMPARE(data, QByteArray("untouched"));
}

// Both targets must fail: a path under folders that do not exist, and the temporary directory
// itself.
void TestFileTransfer::downloadToUnwritablePathFails()
{
    putOnDevice("/Modals/a.jpg", pattern(10));
    QVERIFY(!transfer->downloadToFile("/Modals/a.jpg", dir->filePath("no/such/folder/a.jpg")));
    QVERIFY(!transfer->downloadToFile("/Modals/a.jpg", dir->path())); // a folder
}

// The download fails after about the short idle time-out: no sooner than nine tenths of it, and
// well before kTryTimeoutMs.
void TestFileTransfer::downloadFromSilentDeviceFails()
{
    putOnDevice("/Modals/a.jpg", pattern(10));
    sim->device().setStopAnswering(true);
    QElapsedTimer clock;
    clock.start();
    QByteArray data;
    QVERIFY(!transfer->downloadData("/Modals/a.jpg", &data));
    QVERIFY(clock.elapsed() >= kShortTimeoutMs * 9 / 10);
    QVERIFY(clock.elapsed() < kTryTimeoutMs);
}

// A full http address is used as given, so the download succeeds even though the channel's own
// port is closed. The request still carries the channel's session id.
void TestFileTransfer::downloadDataFromFullAddress()
{
    const QByteArray content = pattern(5000);
    putOnDevice("/preview/1.jpg", content);
    channel->setPort(closedPort()); // the current host is not where the address points
    QByteArray data;
    QVERIFY(transfer->downloadData(sim->baseUrl() + "/preview/1.jpg", &data));
    QVERIFY(data == content);
    QCOMPARE(sim->requests().value(0).sessionId, channel->sessionId().toLatin1());
}

QTEST_GUILESS_MAIN(TestFileTransfer)
#include "tst_file_transfer.moc"
