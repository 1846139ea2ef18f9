#include "files/sweepfile.h"
#include "link/protocol/protocol.h"
#include "simserver.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// quendral-sweep as it runs on a machine without a display, against quendral-sim on a
// pseudo-terminal: what it writes, what it logs, and how it ends when stopped or when the
// analyser goes.
class TestSweepProgram : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The program, started in the test's folder with no display of any kind.
    void start(QProcess& process, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(QUENDRAL_SWEEP_PATH), arguments);
    }

    // Runs the program to its end; its exit status.
    int run(const QStringList& arguments, QByteArray* errors = nullptr,
            QByteArray* output = nullptr) {
        QProcess process;
        start(process, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        if (errors)
            *errors = process.readAllStandardError();
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitCode();
    }

    static QJsonObject readJson(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static QStringList filesLike(const QString& folder, const QString& pattern) {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }

    static int linesIn(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count('\n')) : -1;
    }

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // One sweep of 20 m at 1 kHz, written in each form and read back: the same points in each,
    // as the analyser gave them.
    void writesEachForm() {
        SimServer sim;
        QString why;
        QVERIFY2(sim.start(&why), qPrintable(why));
        QByteArray errors;
        QCOMPARE(run({"--port", sim.linkPath(), "--range", "14:14.35", "--step", "1k", "--out",
                      "one.json", "--out", "one.swp", "--out", "one.csv", "--out", "one.png"},
                     &errors),
                 0);
        QVERIFY2(errors.isEmpty(), errors.constData()); // no terminal, no progress

        const QJsonObject json = readJson(dir_.filePath(QStringLiteral("one.json")));
        QCOMPARE(json.value(QStringLiteral("complete")).toBool(false), true);
        QCOMPARE(json.value(QStringLiteral("range"))
                     .toObject()
                     .value(QStringLiteral("start_mhz"))
                     .toDouble(),
                 14.0);
        QCOMPARE(json.value(QStringLiteral("range"))
                     .toObject()
                     .value(QStringLiteral("end_mhz"))
                     .toDouble(),
                 14.35);
        QCOMPARE(
            json.value(QStringLiteral("step")).toObject().value(QStringLiteral("khz")).toDouble(),
            1.0);
        QCOMPARE(json.value(QStringLiteral("averaging")).toInt(), 1);
        QCOMPARE(json.value(QStringLiteral("port")).toString(), sim.linkPath());
        QVERIFY(QDateTime::fromString(json.value(QStringLiteral("time")).toString(), Qt::ISODate)
                    .isValid());
        const QJsonArray points = json.value(QStringLiteral("points")).toArray();
        QCOMPARE(points.size(), 351);

        // Every word the analyser answered after the probe and the retune is a point of the file,
        // in order.
        QFile commands(sim.logPath());
        QVERIFY(commands.open(QIODevice::ReadOnly));
        const QList<QByteArray> sent = commands.readAll().split('\n');
        QCOMPARE(sent.size() - 1, 2 + 351);

        const LoadOutcome swp = loadSweepFile(dir_.filePath(QStringLiteral("one.swp")));
        QVERIFY(swp.contents);
        QCOMPARE(swp.contents->settings.startText, QStringLiteral("14"));
        QCOMPARE(swp.contents->settings.endText, QStringLiteral("14.35"));
        QCOMPARE(swp.contents->data.pointCount(), 351);
        QFile csv(dir_.filePath(QStringLiteral("one.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().split('\n');
        QCOMPARE(rows.size(), 1 + 351 + 1);
        // The scope as File > Export Image draws it, at twice the window's density, drawn by the
        // program itself with no platform named in its environment: the scope's area and the
        // footer line, the plot in its cyan.
        const QImage image(dir_.filePath(QStringLiteral("one.png")));
        QCOMPARE(image.size(), QSize(2048, 1194));
        QCOMPARE(image.pixelColor(240, 60), QColor(0, 192, 192));

        for (int k = 0; k < 351; ++k) {
            const QJsonObject p = points[k].toObject();
            const double f = p.value(QStringLiteral("frequency_mhz")).toDouble();
            QCOMPARE(f, (14000 + k) / 1000.0);
            const double forward = p.value(QStringLiteral("forward_mv")).toDouble();
            const double reverse = p.value(QStringLiteral("reverse_mv")).toDouble();
            const double swr = p.value(QStringLiteral("swr")).toDouble();
            QCOMPARE(swr, protocol::computeSwr(forward, reverse));
            QCOMPARE(sent[k + 2],
                     protocol::wordText(*protocol::frequencyWord(14000 + k)).toLatin1());
            // The sweep file holds the logarithm of the SWR, as the window shows it by default.
            QCOMPARE(swp.contents->data[k].frequencyMHz, static_cast<float>(f));
            QVERIFY(qAbs(swp.contents->data[k].value - std::log10(std::min(swr, 100.0))) < 1e-6);
            QVERIFY(rows[k + 1].startsWith(QString::number(f).toLatin1() + ','));
        }
        // The simulated dipole's one dip, fitted.
        const QJsonArray dips = json.value(QStringLiteral("dips")).toArray();
        QCOMPARE(dips.size(), 1);
        const QJsonObject dip = dips[0].toObject();
        QVERIFY(qAbs(dip.value(QStringLiteral("frequency_mhz")).toDouble() - 14.2) < 0.002);
        QCOMPARE(dip.value(QStringLiteral("fitted")).toBool(), true);
        QVERIFY(dip.value(QStringLiteral("uncertainty_khz")).toDouble() < 0.5);
        QVERIFY(dip.value(QStringLiteral("q")).toDouble() > 1);
        QCOMPARE(dip.value(QStringLiteral("bandwidths")).toArray().size(), 3);
    }

    // Two sweeps back to back: a file each, named with its time, a line each in the log under one
    // header, and a line of JSON each on standard output.
    void repeatsAndLogs() {
        SimServer sim;
        QString why;
        QVERIFY2(sim.start(&why), qPrintable(why));
        QDir(dir_.path()).mkdir(QStringLiteral("repeat"));
        QByteArray output;
        QCOMPARE(
            run({"--port", sim.linkPath(), "--range", "14:14.1", "--step", "10k", "--repeat", "2",
                 "--every", "0", "--out", "repeat/r.json", "--log", "repeat/log.csv", "--out", "-"},
                nullptr, &output),
            0);
        const QList<QByteArray> jsonLines = output.split('\n');
        QCOMPARE(jsonLines.size(), 3);
        QVERIFY(jsonLines[2].isEmpty());
        for (int n = 0; n < 2; ++n)
            QCOMPARE(QJsonDocument::fromJson(jsonLines[n])
                         .object()
                         .value(QStringLiteral("points"))
                         .toArray()
                         .size(),
                     11);
        const QStringList files =
            filesLike(dir_.filePath(QStringLiteral("repeat")), QStringLiteral("r-*.json"));
        QCOMPARE(files.size(), 2);
        for (const QString& name : files) {
            QVERIFY2(QRegularExpression(QStringLiteral("^r-\\d{8}T\\d{6}(-2)?\\.json$"))
                         .match(name)
                         .hasMatch(),
                     qPrintable(name));
            const QJsonObject json = readJson(dir_.filePath(QStringLiteral("repeat/") + name));
            QCOMPARE(json.value(QStringLiteral("points")).toArray().size(), 11);
            QCOMPARE(json.value(QStringLiteral("complete")).toBool(false), true);
        }
        QFile log(dir_.filePath(QStringLiteral("repeat/log.csv")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0],
                 QByteArray("time,lowest_swr,lowest_frequency_mhz,dip_minima_mhz,complete"));
        QVERIFY(lines[1].endsWith(",1"));
        QVERIFY(lines[2].endsWith(",1"));
        QVERIFY(lines[3].isEmpty());
    }

    // The alarm: over a range, and over each band of the plan with the table of bands. The
    // simulated dipole is below 1.5:1 only in 20 m, a dummy load everywhere.
    void alarm_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QStringList>("wholeBands"); // below 2:1 from edge to edge
        const QStringList all{"160m", "80m", "60m", "40m", "30m", "20m",
                              "17m",  "15m", "12m", "10m", "6m"};
        QTest::newRow("20 m reaches 1.5")
            << "dipole" << QStringList{"--band", "20m", "--region", "2", "--alarm", "1.5"} << 0
            << QByteArray() << QStringList();
        QTest::newRow("15 m does not")
            << "dipole" << QStringList{"--band", "15m", "--alarm", "1.5"} << 6
            << QByteArray("quendral-sweep: no point was below SWR 1.5.\n") << QStringList();
        QTest::newRow("not every band")
            << "dipole" << QStringList{"--bands", "--region", "1", "--alarm", "1.5"} << 6
            << QByteArray("quendral-sweep: a band had no point below SWR 1.5.\n")
            << QStringList{"20m"};
        QTest::newRow("every band")
            << "dummy" << QStringList{"--bands", "--region", "1", "--alarm", "1.5"} << 0
            << QByteArray() << all;
    }

    void alarm() {
        QFETCH(QString, model);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, error);
        QFETCH(QStringList, wholeBands);
        SimServer sim({QStringLiteral("--model"), model});
        QString why;
        QVERIFY2(sim.start(&why), qPrintable(why));
        const QString name =
            QStringLiteral("alarm-%1.json").arg(QTest::currentDataTag()).replace(u' ', u'-');
        QByteArray errors;
        QCOMPARE(run(QStringList{"--port", sim.linkPath(), "--out", name} + arguments, &errors),
                 exitCode);
        QCOMPARE(errors, error);
        const QJsonObject json = readJson(dir_.filePath(name));
        QCOMPARE(json.value(QStringLiteral("complete")).toBool(false), true);
        if (!arguments.contains(QStringLiteral("--bands"))) {
            QVERIFY(!json.contains(QStringLiteral("bands")));
            return;
        }
        // Region 1's eleven bands, each measured from edge to edge.
        QCOMPARE(json.value(QStringLiteral("kind")).toString(), QStringLiteral("bands"));
        const QJsonArray bands = json.value(QStringLiteral("bands")).toArray();
        QCOMPARE(bands.size(), 11);
        for (const QJsonValue& value : bands) {
            const QJsonObject band = value.toObject();
            const QString name = band.value(QStringLiteral("name")).toString();
            QVERIFY(band.value(QStringLiteral("points")).toInt() >= 50);
            QCOMPARE(band.value(QStringLiteral("verdict")).toString(),
                     wholeBands.contains(name) ? QStringLiteral("whole band below 2:1")
                                               : QStringLiteral("not below 2:1"));
            if (name == QStringLiteral("20m")) {
                QCOMPARE(band.value(QStringLiteral("points")).toInt(), 351);
                QCOMPARE(band.value(QStringLiteral("low_mhz")).toDouble(), 14.0);
                QCOMPARE(band.value(QStringLiteral("high_mhz")).toDouble(), 14.35);
            }
        }
    }

    // Interrupted, or the analyser gone midway: what was measured is written, marked
    // incomplete, and the status says which.
    void endsEarly_data() {
        QTest::addColumn<QStringList>("simArguments");
        QTest::addColumn<int>("signal"); // 0: none sent
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("SIGINT") << QStringList{"--delay", "5"} << int(SIGINT) << 130
                                << QByteArray();
        QTest::newRow("SIGTERM") << QStringList{"--delay", "5"} << int(SIGTERM) << 143
                                 << QByteArray();
        QTest::newRow("vanished")
            << QStringList{"--vanish-after", "41"} << 0 << 4
            << QByteArray(
                   "quendral-sweep: the analyser was lost during the sweep, after 39 points: "
                   "The analyser's port failed: the device has gone");
    }

    void endsEarly() {
        QFETCH(QStringList, simArguments);
        QFETCH(int, signal);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, error);
        SimServer sim(simArguments);
        QString why;
        QVERIFY2(sim.start(&why), qPrintable(why));
        const QString name =
            QStringLiteral("early-%1").arg(QString::fromLatin1(QTest::currentDataTag()));
        QProcess process;
        start(process, {"--port", sim.linkPath(), "--range", "14:14.35", "--step", "1k", "--out",
                        name + ".json", "--out", name + ".swp", "--log", name + ".csv"});
        QVERIFY(process.waitForStarted(10000));
        if (signal) {
            // Once some points are measured: 30 commands are the probe's, the retune's and 28
            // points'.
            QVERIFY(QTest::qWaitFor([&] { return linesIn(sim.logPath()) >= 30; }, 30000));
            ::kill(static_cast<pid_t>(process.processId()), signal);
        }
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(error.isEmpty() ? errors.isEmpty() : errors.startsWith(error), errors.constData());

        const QJsonObject json = readJson(dir_.filePath(name + ".json"));
        QCOMPARE(json.value(QStringLiteral("complete")).toBool(true), false);
        const int points = static_cast<int>(json.value(QStringLiteral("points")).toArray().size());
        QVERIFY2(points >= 28 && points < 351, qPrintable(QString::number(points)));
        // Every point measured was answered: none more is sent once it has ended.
        QVERIFY(linesIn(sim.logPath()) <= points + 3);
        const LoadOutcome swp = loadSweepFile(dir_.filePath(name + ".swp"));
        QVERIFY(swp.contents);
        QCOMPARE(swp.contents->data.pointCount(), points);
        QFile log(dir_.filePath(name + ".csv"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith(",0\n"));
    }

    // Following the resonance when the analyser goes: the lines of the updates done, whole, and
    // the status that says it was lost. Find Resonances takes some 1030 exchanges, an update 9.
    void trackLosesTheAnalyser() {
        SimServer sim({"--vanish-after", "1200"});
        QString why;
        QVERIFY2(sim.start(&why), qPrintable(why));
        QByteArray errors;
        QByteArray output;
        QCOMPARE(run({"--port", sim.linkPath(), "--track", "--range", "14:14.4"}, &errors, &output),
                 4);
        QVERIFY2(errors.startsWith("quendral-sweep: the analyser was lost while following the "
                                   "resonance: The analyser's port failed: the device has gone"),
                 errors.constData());
        QCOMPARE(errors.count('\n'), 1);
        QVERIFY(output.endsWith('\n'));
        const QList<QByteArray> lines = output.chopped(1).split('\n');
        QVERIFY2(lines.size() >= 5, output.constData());
        for (const QByteArray& line : lines) {
            const QJsonObject update = QJsonDocument::fromJson(line).object();
            QCOMPARE(update.value(QStringLiteral("state")).toString(), QStringLiteral("following"));
            QVERIFY(qAbs(update.value(QStringLiteral("resonance_mhz")).toDouble() - 14.2) < 0.005);
        }
    }
};

QTEST_GUILESS_MAIN(TestSweepProgram)
#include "tst_sweepprogram.moc"
