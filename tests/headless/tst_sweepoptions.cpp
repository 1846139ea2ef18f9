#include "headless/sweepoptions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The command line of quendral-sweep: what each option asks for, each mistake with its message
// and status, and a few answered by the program itself.
class TestSweepOptions : public QObject {
    Q_OBJECT

    // What a command line asks for, in one line to compare against.
    static QString summary(const SweepOptions& o) {
        const char* sources[] = {"probe", "port", "sim"};
        QString text = QStringLiteral("%1 %2-%3 step=%4/%5 avg=%6")
                           .arg(QLatin1String(sources[static_cast<int>(o.source.source)]))
                           .arg(o.startKHz)
                           .arg(o.endKHz)
                           .arg(o.stepName)
                           .arg(static_cast<double>(o.stepMHz))
                           .arg(o.averaging);
        if (o.source.source == StartOptions::Source::OnePort)
            text += u' ' + o.source.port;
        if (o.source.source == StartOptions::Source::Simulator)
            text += u' ' + o.source.model;
        if (o.resonances)
            text += QStringLiteral(" resonances");
        if (o.bands)
            text += QStringLiteral(" bands region=%1").arg(o.region.value_or(0));
        if (!o.outputs.isEmpty())
            text += QStringLiteral(" out=") + o.outputs.join(u',');
        if (o.repeated)
            text += QStringLiteral(" repeat=%1 every=%2").arg(o.repeat).arg(o.everySeconds);
        if (!o.logPath.isEmpty())
            text += QStringLiteral(" log=") + o.logPath;
        if (o.alarmSwr)
            text += QStringLiteral(" alarm=%1").arg(*o.alarmSwr);
        if (o.feedline) {
            const char* kinds[] = {"none", "cable", "other", "measured"};
            text += QStringLiteral(" feedline=%1")
                        .arg(QLatin1String(kinds[static_cast<int>(o.feedline->kind)]));
            if (o.feedline->kind == Feedline::Kind::Cable)
                text += QStringLiteral("/%1/%2%3")
                            .arg(o.feedline->cableName)
                            .arg(o.feedline->length)
                            .arg(o.feedline->unit == Feedline::LengthUnit::Feet ? "ft" : "m");
        }
        if (o.quiet)
            text += QStringLiteral(" quiet");
        if (o.track)
            text += QStringLiteral(" track region=%1 target=%2 for=%3")
                        .arg(o.region.value_or(0))
                        .arg(o.targetMHz ? QString::number(*o.targetMHz) : QStringLiteral("-"))
                        .arg(o.forSeconds);
        return text;
    }

  private slots:
    void parses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");     // -1: runs
        QTest::addColumn<QString>("expected"); // the summary, or a part of the message

        const auto row = [](const char* name, QStringList args, int exitCode,
                            const char* expected) {
            QTest::newRow(name) << args << exitCode << QString::fromUtf8(expected);
        };
        // What runs.
        row("nothing", {}, -1, "probe 1000-30000 step=auto/0 avg=1");
        row("feedline in metres", {"--feedline", "RG-213:30m"}, -1,
            "probe 1000-30000 step=auto/0 avg=1 feedline=cable/RG-213/30m");
        row("feedline in feet", {"--feedline=RG-58:100ft"}, -1,
            "probe 1000-30000 step=auto/0 avg=1 feedline=cable/RG-58/100ft");
        row("no feedline", {"--feedline", "none"}, -1,
            "probe 1000-30000 step=auto/0 avg=1 feedline=none");
        row("port and range", {"--port", "/dev/ttyUSB0", "--range", "14:14.35"}, -1,
            "port 14000-14350 step=auto/0 avg=1 /dev/ttyUSB0");
        row("simulate", {"--simulate"}, -1, "sim 1000-30000 step=auto/0 avg=1 dipole");
        row("simulate model", {"--simulate=Multiband", "--range", ".5:7.1"}, -1,
            "sim 500-7100 step=auto/0 avg=1 multiband");
        row("range from 0", {"--range", "0:0.031"}, -1, "probe 0-31 step=auto/0 avg=1");
        row("band", {"--band", "20m"}, -1, "probe 14000-14350 step=auto/0 avg=1");
        row("band, region 2", {"--band", "80M", "--region", "2"}, -1,
            "probe 3500-4000 step=auto/0 avg=1");
        row("band outward to kHz", {"--band", "60m", "--region", "1"}, -1,
            "probe 5351-5367 step=auto/0 avg=1");
        row("step 1k", {"--step", "1k"}, -1, "probe 1000-30000 step=1k/0.001 avg=1");
        row("step 100k", {"--step", "100K"}, -1, "probe 1000-30000 step=100k/0.1 avg=1");
        row("resonances, averaging", {"--resonances", "--averaging", "4"}, -1,
            "probe 1000-30000 step=auto/0 avg=4 resonances");
        row("bands", {"--bands"}, -1, "probe 1000-30000 step=bands/0 avg=1 bands region=0");
        row("bands, region 3", {"--region", "3", "--bands", "--averaging", "2"}, -1,
            "probe 1000-30000 step=bands/0 avg=2 bands region=3");
        row("outputs", {"--out", "a.swp", "--out", "b.CSV", "--out", "-", "--out", "d/e.json"}, -1,
            "probe 1000-30000 step=auto/0 avg=1 out=a.swp,b.CSV,-,d/e.json");
        row("repeat",
            {"--repeat", "0", "--every", "90.5", "--log", "l.csv", "--alarm", "2", "--quiet"}, -1,
            "probe 1000-30000 step=auto/0 avg=1 repeat=0 every=90.5 log=l.csv alarm=2 quiet");
        row("repeat alone", {"--repeat", "3"}, -1,
            "probe 1000-30000 step=auto/0 avg=1 repeat=3 every=0");
        row("track", {"--simulate", "--track"}, -1,
            "sim 1000-30000 step=auto/0 avg=1 dipole track region=0 target=- for=0");
        row("track all",
            {"--track", "--range", "13:15.5", "--target", "14.175", "--for", "2.5", "--region", "2",
             "--averaging", "2", "--quiet"},
            -1, "probe 13000-15500 step=auto/0 avg=2 quiet track region=2 target=14.175 for=2.5");
        row("track a band", {"--band", "40m", "--track", "--target", "60"}, -1,
            "probe 7000-7200 step=auto/0 avg=1 track region=0 target=60 for=0");
        // What is answered at once.
        row("help", {"--help"}, 0, "--resonances");
        row("help all", {"--resonances", "--help-all"}, 0, "--every <SECONDS>");
        // Mistakes, each with what it says.
        row("unknown option", {"--colour"}, 2, "Unknown option 'colour'");
        row("stray argument", {"sweep.swp"}, 2, "Unexpected argument: sweep.swp");
        row("range without colon", {"--range", "14"}, 2, "START:END");
        row("range four decimals", {"--range", "14.0001:15"}, 2, "at most three decimals");
        row("range above 60", {"--range", "14:61"}, 2, "from 0 to 60 MHz");
        row("range backwards", {"--range", "14.35:14"}, 2,
            "The end lies above the start (14.35 MHz)");
        row("range from 0 too short", {"--range", "0:0.02"}, 2,
            "A sweep from 0 starts at 0.03 MHz");
        row("range and band", {"--range", "1:2", "--band", "20m"}, 2, "--range and --band");
        row("unknown band", {"--band", "2m"}, 2, "no such band; choose one of 160m, 80m");
        row("region 4", {"--band", "20m", "--region", "4"}, 2, "1, 2 or 3");
        row("region alone", {"--region", "2"}, 2, "--region goes with --band, --bands or --track");
        row("bands and range", {"--bands", "--range", "1:2"}, 2,
            "--bands measures the bands of the plan: leave out --range");
        row("bands and resonances", {"--resonances", "--bands"}, 2, "leave out --resonances");
        row("step 2k", {"--step", "2k"}, 2, "choose auto, 1k, 5k, 10k, 50k or 100k");
        row("step with resonances", {"--resonances", "--step", "1k"}, 2, "leave out --step");
        row("averaging 3", {"--averaging", "3"}, 2, "choose 1, 2, 4 or 8");
        row("output kind", {"--out", "sweep.txt"}, 2, "--out sweep.txt: name a file ending in");
        row("output without name", {"--out", ".json"}, 2, "--out .json: name a file");
        row("image without a name", {"--out", ".png"}, 2, "--out .png: name a file");
        row("two standard outputs", {"--out", "-", "--out", "-"}, 2,
            "--out - is given more than once");
        row("repeat negative", {"--repeat", "-1"}, 2, "--repeat -1");
        row("repeat twice", {"--repeat", "1", "--repeat", "2"}, 2,
            "--repeat is given more than once");
        row("every without repeat", {"--every", "10"}, 2, "--every goes with --repeat");
        row("every not a number", {"--repeat", "2", "--every", "soon"}, 2, "--every soon");
        row("alarm 1", {"--alarm", "1"}, 2, "an SWR above 1");
        row("feedline not in the table", {"--feedline", "RG-59:30m"}, 2,
            "--feedline: \"RG-59\" is not a cable of the table");
        row("feedline without a unit", {"--feedline", "RG-58:30"}, 2, "needs its unit, m or ft");
        row("feedline twice", {"--feedline", "none", "--feedline", "RG-58:30m"}, 2,
            "--feedline is given more than once.");
        row("missing value", {"--range"}, 2, "Missing value after '--range'");
        // Following the resonance: what it takes, and what it cannot be used with.
        row("target 0", {"--track", "--target", "0"}, 2,
            "--target 0: give the frequency in MHz, above 0 and at most 60");
        row("target above 60", {"--track", "--target", "60.001"}, 2, "--target 60.001: give");
        row("target four decimals", {"--track", "--target", "14.1755"}, 2,
            "with at most three decimals");
        row("target not a number", {"--track", "--target", "14,2"}, 2, "--target 14,2: give");
        row("target without track", {"--target", "14.2"}, 2, "--target goes with --track");
        row("target twice", {"--track", "--target", "14", "--target", "14.2"}, 2,
            "--target is given more than once");
        row("for 0", {"--track", "--for", "0"}, 2, "--for 0: give the seconds");
        row("for negative", {"--track", "--for", "-3"}, 2, "--for -3: give the seconds");
        row("for without track", {"--for", "3"}, 2, "--for goes with --track");
        row("track, bands", {"--track", "--bands"}, 2, "--track and --bands cannot be used");
        row("track, resonances", {"--resonances", "--track"}, 2,
            "--track and --resonances cannot be used together");
        row("track, step", {"--track", "--step", "1k"}, 2, "--track and --step cannot be used");
        row("track, repeat", {"--track", "--repeat", "0"}, 2,
            "--track and --repeat cannot be used");
        row("track, out", {"--track", "--out", "-"}, 2, "--track and --out cannot be used");
        row("track, log", {"--log", "l.csv", "--track"}, 2, "--track and --log cannot be used");
        row("track, alarm", {"--track", "--alarm", "2"}, 2, "--track and --alarm cannot be used");
    }

    void parses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        const SweepCommandLine outcome =
            parseSweepCommandLine(QStringList{QStringLiteral("quendral-sweep")} + arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        if (exitCode < 0) {
            QCOMPARE(summary(outcome.options), expected);
            return;
        }
        QVERIFY2(outcome.output.contains(expected), qPrintable(outcome.output));
        if (exitCode == 2) {
            // One line that names the program, then where to read more.
            QVERIFY(outcome.output.startsWith(QStringLiteral("quendral-sweep: ")));
            QCOMPARE(outcome.output.count(u'\n'), 2);
            QVERIFY(outcome.output.endsWith(QStringLiteral("Try 'quendral-sweep --help'.\n")));
        }
    }

    // The program itself: its answer on the right stream with the right status, and no analyser
    // where the port named is none.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--every <SECONDS>"
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "quendral-sweep 1."
                                 << "";
        QTest::newRow("bad option")
            << QStringList{"--step", "7k"} << 2 << ""
            << "quendral-sweep: --step 7k: choose auto, 1k, 5k, 10k, 50k or 100k.\n";
        // Where the analyser is: the same sentence as quendral's for the same mistake.
        const auto refused = [](const char* name, const QStringList& arguments, const char* why) {
            QTest::newRow(name) << arguments << 2 << ""
                                << QStringLiteral("quendral-sweep: %1\n").arg(QLatin1String(why));
        };
        refused("no model after =", {"--simulate="}, "--simulate= names no simulated antenna.");
        refused("no model after =, and a port", {"--simulate=", "--port", "/dev/null"},
                "--simulate= names no simulated antenna.");
        refused("no port", {"--port", ""}, "--port names no port.");
        refused("a port twice", {"--port", "a", "--port", "b"}, "--port is given more than once.");
        refused("port and simulator", {"--simulate", "--port", "x"},
                "--port and --simulate cannot be used together.");
        refused(
            "unknown model", {"--simulate=nosuch"},
            "Unknown simulated antenna 'nosuch'; choose one of dipole, dummy, open, multiband.");
        QTest::newRow("no analyser")
            << QStringList{"--port", "NOPORT", "--out", "x.json"} << 3 << ""
            << "quendral-sweep: no analyser answered on ";
    }

    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QUENDRAL_SWEEP_PATH), arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.contains(out), qPrintable(stdOut));
        QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
        // Nothing is written where nothing was measured.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.json"))));
    }
};

QTEST_GUILESS_MAIN(TestSweepOptions)
#include "tst_sweepoptions.moc"
