// Where the analyser is, from --port, --simulate and --drift, as both programs read them.
#include "ports/analyseroptions.h"

#include <QCommandLineParser>
#include <QTest>

Q_DECLARE_METATYPE(StartOptions::Source)

class TestAnalyserOptions : public QObject {
    Q_OBJECT
  private slots:
    void reads_data();
    void reads();
};

void TestAnalyserOptions::reads_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartOptions::Source>("source");
    QTest::addColumn<QString>("value"); // the port or the model
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("left"); // what the program's own parser is left to judge
    QTest::addColumn<double>("drift");
    using S = StartOptions::Source;
    const auto row = [](const char* name, const QStringList& arguments, S source, const char* value,
                        const char* error, const QStringList& left = {}, double drift = 0) {
        QTest::newRow(name) << arguments << source << QString::fromUtf8(value)
                            << QString::fromUtf8(error) << left << drift;
    };
    // What is accepted.
    row("nothing: probe the ports", {}, S::ProbePorts, "", "");
    row("a port", {"--port", "/dev/ttyUSB0"}, S::OnePort, "/dev/ttyUSB0", "");
    row("a port, joined", {"--port=./analyser"}, S::OnePort, "./analyser", "");
    row("a port's bare name", {"--port", "ttyUSB0"}, S::OnePort, "ttyUSB0", "");
    row("the simulator", {"--simulate"}, S::Simulator, "dipole", "");
    row("the simulator, one dash", {"-simulate"}, S::Simulator, "dipole", "");
    row("a model", {"--simulate=dummy"}, S::Simulator, "dummy", "");
    row("a model in capitals", {"--simulate=MultiBand"}, S::Simulator, "multiband", "");
    row("a model, then a file", {"--simulate=open", "a.swp"}, S::Simulator, "open", "", {"a.swp"});
    row("a model as a separate word", {"--simulate", "open"}, S::Simulator, "dipole", "", {"open"});
    row("a drifting simulator", {"--simulate=multiband", "--drift", "50"}, S::Simulator,
        "multiband", "", {}, 50);
    row("a drift in fractions", {"--simulate", "--drift=2.5"}, S::Simulator, "dipole", "", {}, 2.5);
    // What is refused, each with its message.
    row("a drift without the simulator", {"--drift", "50"}, S::ProbePorts, "",
        "--drift moves the simulated antenna: it needs --simulate.");
    row("a drift twice", {"--simulate", "--drift", "5", "--drift", "6"}, S::ProbePorts, "",
        "--drift is given more than once.");
    row("a drift that is no rate", {"--simulate", "--drift", "fast"}, S::ProbePorts, "",
        "--drift takes a rate in kHz a second from 0 to 10000, not 'fast'.");
    row("a drift backwards", {"--simulate", "--drift", "-5"}, S::ProbePorts, "",
        "--drift takes a rate in kHz a second from 0 to 10000, not '-5'.");
    row("no model after =", {"--simulate="}, S::ProbePorts, "",
        "--simulate= names no simulated antenna.");
    row("no model after =, and a port", {"--simulate=", "--port", "/dev/null"}, S::ProbePorts, "",
        "--simulate= names no simulated antenna.");
    row("no port", {"--port", ""}, S::ProbePorts, "", "--port names no port.");
    row("no port, joined", {"--port="}, S::ProbePorts, "", "--port names no port.");
    row("a port twice", {"--port", "/dev/ttyS0", "--port", "/dev/ttyS1"}, S::ProbePorts, "",
        "--port is given more than once.");
    row("a port and the simulator", {"--port", "/dev/ttyS0", "--simulate"}, S::ProbePorts, "",
        "--port and --simulate cannot be used together.");
    row("a model and a port", {"--simulate=open", "--port=x"}, S::ProbePorts, "",
        "--port and --simulate cannot be used together.");
    row("no port, and the simulator", {"--port", "", "--simulate"}, S::ProbePorts, "",
        "--port and --simulate cannot be used together.");
    row("an unknown model", {"--simulate=yagi"}, S::ProbePorts, "",
        "Unknown simulated antenna 'yagi'; choose one of dipole, dummy, open, multiband.");
}

void TestAnalyserOptions::reads() {
    QFETCH(QStringList, arguments);
    QFETCH(StartOptions::Source, source);
    QFETCH(QString, value);
    QFETCH(QString, error);
    QFETCH(QStringList, left);
    QFETCH(double, drift);
    const SimulateSplit split = takeSimulateOption(QStringList{"prog"} + arguments);
    // The --port each program declares, with its own help.
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("port"), QString(), QStringLiteral("NAME")));
    parser.addOption(QCommandLineOption(QStringLiteral("drift"), QString(), QStringLiteral("R")));
    QVERIFY2(parser.parse(split.rest), qPrintable(parser.errorText()));
    QCOMPARE(parser.positionalArguments(), left);

    const AnalyserPlace place =
        readAnalyserPlace(parser.values(QStringLiteral("port")), split.simulate,
                          parser.values(QStringLiteral("drift")));
    QCOMPARE(place.error, error);
    QCOMPARE(place.source, source);
    StartOptions options;
    options.file = QStringLiteral("kept.swp");
    applyAnalyserPlace(place, options);
    QCOMPARE(options.source, source);
    QCOMPARE(options.file, QStringLiteral("kept.swp"));
    if (source == StartOptions::Source::OnePort)
        QCOMPARE(options.port, value);
    if (source == StartOptions::Source::Simulator)
        QCOMPARE(options.model, value);
    QCOMPARE(options.driftKHzPerSecond, drift);
}

QTEST_GUILESS_MAIN(TestAnalyserOptions)
#include "tst_analyseroptions.moc"
