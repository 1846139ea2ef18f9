#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <csignal>

// quendral-sweep --track on its built-in simulated analyser, paced as the line is: the lines it
// writes as Tune follows the resonance, each on its way to a reader at once, and how it ends.
class TestSweepTrack : public QObject {
    Q_OBJECT

    // The program with no display of any kind, reading its output through pipes.
    static void start(QProcess& process, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUENDRAL_SWEEP_PATH), arguments);
    }

    // The keys of a line as it writes them, in their order.
    static QStringList keysOf(const QByteArray& line) {
        static const QRegularExpression key(QStringLiteral("\"([a-z0-9_]+)\":"));
        QStringList keys;
        for (const auto& match : key.globalMatch(QString::fromLatin1(line)))
            keys << match.captured(1);
        return keys;
    }

    // Every line of `output` as JSON, checked against the form the manual page gives.
    static bool readLines(const QByteArray& output, QList<QJsonObject>& lines) {
        if (!output.endsWith('\n'))
            return false;
        const QStringList expectedKeys{"time",
                                       "seconds",
                                       "state",
                                       "lost",
                                       "resonance_mhz",
                                       "uncertainty_khz",
                                       "swr_at_resonance",
                                       "target_mhz",
                                       "swr_at_target",
                                       "width_2to1_khz",
                                       "moving_khz_per_s",
                                       "exchanges"};
        static const QRegularExpression time(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        static const QRegularExpression resonance(
            QStringLiteral("\"resonance_mhz\":(\\d+\\.\\d{6}|null),"));
        const QList<QByteArray> texts = output.chopped(1).split('\n');
        for (const QByteArray& text : texts) {
            const QJsonDocument document = QJsonDocument::fromJson(text);
            if (!document.isObject() || keysOf(text) != expectedKeys ||
                !time.match(document.object().value(QStringLiteral("time")).toString())
                     .hasMatch() ||
                !resonance.match(QString::fromLatin1(text)).hasMatch()) {
                qWarning("not a line of --track: %s", text.constData());
                return false;
            }
            lines << document.object();
        }
        return true;
    }

    static double number(const QJsonObject& line, const char* key) {
        return line.value(QLatin1String(key)).toDouble(-1);
    }

  private slots:
    // Following the simulated dipole's resonance at 14.2 MHz, standing or moving to and fro
    // over 200 kHz as an antenna being adjusted does. Tune aims at the middle of 20 m.
    void follows_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<double>("forSeconds");
        QTest::addColumn<double>("driftKHzPerSecond");
        QTest::newRow("still") << QStringList{"--simulate", "--track", "--range",
                                              "13:15.5",    "--for",   "3"}
                               << 3.0 << 0.0;
        QTest::newRow("drifting") << QStringList{"--simulate", "--drift", "50",    "--track",
                                                 "--range",    "13:15.5", "--for", "2"}
                                  << 2.0 << 50.0;
    }

    void follows() {
        QFETCH(QStringList, arguments);
        QFETCH(double, forSeconds);
        QFETCH(double, driftKHzPerSecond);
        QProcess process;
        start(process, arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // No terminal: nothing on standard error, only the lines on standard output.
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QList<QJsonObject> lines;
        QVERIFY(readLines(process.readAllStandardOutput(), lines));
        QVERIFY2(lines.size() >= 10, qPrintable(QString::number(lines.size())));

        double lowestMHz = 60;
        double highestMHz = 0;
        double fastestKHzPerSecond = 0;
        double seconds = -1;
        QString states; // F following, s searching, n no dip
        for (const QJsonObject& line : lines) {
            QVERIFY(number(line, "seconds") > seconds);
            seconds = number(line, "seconds");
            QVERIFY(line.value(QStringLiteral("exchanges")).toInt() > 0);
            QCOMPARE(number(line, "target_mhz"), 14.175);
            const QString state = line.value(QStringLiteral("state")).toString();
            QCOMPARE(line.value(QStringLiteral("lost")).toBool(), state != u"following");
            if (state != u"following") {
                states += state == u"searching" ? u's' : u'n';
                QVERIFY(line.value(QStringLiteral("resonance_mhz")).isNull());
                continue;
            }
            states += u'F';
            const double resonanceMHz = number(line, "resonance_mhz");
            QVERIFY2(qAbs(resonanceMHz - 14.2) < 0.11, qPrintable(QString::number(resonanceMHz)));
            lowestMHz = std::min(lowestMHz, resonanceMHz);
            highestMHz = std::max(highestMHz, resonanceMHz);
            fastestKHzPerSecond =
                std::max(fastestKHzPerSecond, qAbs(number(line, "moving_khz_per_s")));
            QVERIFY(number(line, "uncertainty_khz") >= 0);
            QVERIFY(number(line, "uncertainty_khz") < 5);
            // The dipole's dip: about 1.2 at its bottom, some 740 kHz wide below 2:1.
            const double bottom = number(line, "swr_at_resonance");
            QVERIFY2(bottom > 1 && bottom < 1.4, qPrintable(QString::number(bottom)));
            QVERIFY(number(line, "swr_at_target") >= bottom - 0.01);
            QVERIFY(number(line, "width_2to1_khz") > 500);
            QVERIFY(number(line, "width_2to1_khz") < 1000);
        }
        // The last update is the first to reach the time asked.
        QVERIFY2(seconds >= forSeconds && seconds < forSeconds + 1,
                 qPrintable(QString::number(seconds)));
        if (driftKHzPerSecond == 0) {
            // A dip that stands is never lost.
            QVERIFY2(!states.contains(u's') && !states.contains(u'n'), qPrintable(states));
            QVERIFY2(highestMHz - lowestMHz < 0.006,
                     qPrintable(QStringLiteral("%1 to %2").arg(lowestMHz).arg(highestMHz)));
        } else {
            // Where it moved away while Find Resonances measured, the first updates search for
            // it; then it is followed over what is left of two seconds at 50 kHz a second, which
            // may hold one turn.
            QVERIFY2(states.count(u'F') >= states.size() * 3 / 4, qPrintable(states));
            QVERIFY2(highestMHz - lowestMHz > 0.015,
                     qPrintable(QStringLiteral("%1 to %2").arg(lowestMHz).arg(highestMHz)));
            QVERIFY2(fastestKHzPerSecond > 20, qPrintable(QString::number(fastestKHzPerSecond)));
        }
    }

    // A reader on a pipe has each line as soon as its update is done, whole, while the program
    // runs on; Ctrl+C ends it with 128 and the signal's number.
    void reachesAPipeAtOnce() {
        QProcess process;
        start(process, {"--simulate", "--track", "--range", "13:15.5"});
        QVERIFY(process.waitForStarted(10000));
        QByteArray output;
        while (output.count('\n') < 3) {
            QVERIFY(process.waitForReadyRead(30000));
            const QByteArray read = process.readAllStandardOutput();
            // Written a line at a time, not in blocks cut anywhere.
            QVERIFY2(read.endsWith('\n'), read.constData());
            output += read;
        }
        QCOMPARE(process.state(), QProcess::Running);
        QList<QJsonObject> lines;
        QVERIFY(readLines(output, lines));
        QCOMPARE(lines.first().value(QStringLiteral("state")).toString(),
                 QStringLiteral("following"));

        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 130);
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QVERIFY(readLines(output + process.readAllStandardOutput(), lines));
    }
};

QTEST_GUILESS_MAIN(TestSweepTrack)
#include "tst_sweeptrack.moc"
