// Where the analyser is, from --port and --simulate, as both programs read them.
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
    using S = StartOptions::Source;
    const QStringList none;
    // What is accepted.
    QTest::newRow("nothing: probe the ports") << QStringList{} << S::ProbePorts << "" << "" << none;
    QTest::newRow("a port") << QStringList{"--port", "/dev/ttyUSB0"} << S::OnePort << "/dev/ttyUSB0"
                            << "" << none;
    QTest::newRow("a port, joined")
        << QStringList{"--port=./analyser"} << S::OnePort << "./analyser" << "" << none;
    QTest::newRow("a port's bare name")
        << QStringList{"--port", "ttyUSB0"} << S::OnePort << "ttyUSB0" << "" << none;
    QTest::newRow("the simulator") << QStringList{"--simulate"} << S::Simulator << "dipole" << ""
                                   << none;
    QTest::newRow("the simulator, one dash")
        << QStringList{"-simulate"} << S::Simulator << "dipole" << "" << none;
    QTest::newRow("a model") << QStringList{"--simulate=dummy"} << S::Simulator << "dummy" << ""
                             << none;
    QTest::newRow("a model in capitals")
        << QStringList{"--simulate=MultiBand"} << S::Simulator << "multiband" << "" << none;
    QTest::newRow("a model, then a file")
        << QStringList{"--simulate=open", "a.swp"} << S::Simulator << "open" << ""
        << QStringList{"a.swp"};
    QTest::newRow("a model as a separate word")
        << QStringList{"--simulate", "open"} << S::Simulator << "dipole" << ""
        << QStringList{"open"};
    // What is refused, each with its message.
    QTest::newRow("no model after =")
        << QStringList{"--simulate="} << S::ProbePorts << ""
        << "--simulate= names no simulated antenna." << none;
    QTest::newRow("no model after =, and a port")
        << QStringList{"--simulate=", "--port", "/dev/null"} << S::ProbePorts << ""
        << "--simulate= names no simulated antenna." << none;
    QTest::newRow("no port") << QStringList{"--port", ""} << S::ProbePorts << ""
                             << "--port names no port." << none;
    QTest::newRow("no port, joined")
        << QStringList{"--port="} << S::ProbePorts << "" << "--port names no port." << none;
    QTest::newRow("a port twice")
        << QStringList{"--port", "/dev/ttyS0", "--port", "/dev/ttyS1"} << S::ProbePorts << ""
        << "--port is given more than once." << none;
    QTest::newRow("a port and the simulator")
        << QStringList{"--port", "/dev/ttyS0", "--simulate"} << S::ProbePorts << ""
        << "--port and --simulate cannot be used together." << none;
    QTest::newRow("a model and a port")
        << QStringList{"--simulate=open", "--port=x"} << S::ProbePorts << ""
        << "--port and --simulate cannot be used together." << none;
    QTest::newRow("no port, and the simulator")
        << QStringList{"--port", "", "--simulate"} << S::ProbePorts << ""
        << "--port and --simulate cannot be used together." << none;
    QTest::newRow("an unknown model")
        << QStringList{"--simulate=yagi"} << S::ProbePorts << ""
        << "Unknown simulated antenna 'yagi'; choose one of dipole, dummy, open, multiband."
        << none;
}

void TestAnalyserOptions::reads() {
    QFETCH(QStringList, arguments);
    QFETCH(StartOptions::Source, source);
    QFETCH(QString, value);
    QFETCH(QString, error);
    QFETCH(QStringList, left);
    const SimulateSplit split = takeSimulateOption(QStringList{"prog"} + arguments);
    // The --port each program declares, with its own help.
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("port"), QString(), QStringLiteral("NAME")));
    QVERIFY2(parser.parse(split.rest), qPrintable(parser.errorText()));
    QCOMPARE(parser.positionalArguments(), left);

    const AnalyserPlace place = readAnalyserPlace(parser.values(QStringLiteral("port")),
                                                  split.simulate);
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
}

QTEST_GUILESS_MAIN(TestAnalyserOptions)
#include "tst_analyseroptions.moc"
