// The command line: read by parseCommandLine, and as the program itself answers it.
#include "app/commandline.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

// Tests the command line from two sides: in process, by handing argument lists to parseCommandLine
// and comparing the outcome, and from outside, by running the built program and reading its exit
// code and both output streams. Each test is a pair: a _data method fills a table, and the method
// of the same name runs once per row and fetches the columns by name. In the parser's outcome an
// exit code of -1 means that the program goes on to start; 0 or more means that it stops there.
// Registering the enum here lets a table hold it as a column.
Q_DECLARE_METATYPE(StartOptions::Source)

class TestCommandLine : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void fileToLoad_data();
    void fileToLoad();
    void pathsAreTakenFromTheStartFolder_data();
    void pathsAreTakenFromTheStartFolder();
    void program_data();
    void program();
};

// Runs once, before the first row. The "version" row of parse expects "Quendral 1.2", built from
// these two values; the program run as a process carries its own version and prints 1.2.0.
void TestCommandLine::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Quendral"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
}

// Where exitCode is 0 or 2, parse() stops before it looks at the options, so the source and value
// in those rows are only fillers.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<StartOptions::Source>("source");
    QTest::addColumn<QString>("value");  // the port or the model
    QTest::addColumn<QString>("output"); // a part of what is printed
    using S = StartOptions::Source;
    QTest::newRow("nothing: probe the ports") << QStringList{} << -1 << S::ProbePorts << ""
                                              << "";
    QTest::newRow("one port") << QStringList{"--port", "/dev/ttyUSB1"} << -1 << S::OnePort
                              << "/dev/ttyUSB1"
                              << "";
    QTest::newRow("one port, joined")
        << QStringList{"--port=/tmp/analyser"} << -1 << S::OnePort << "/tmp/analyser"
        << "";
    // --simulate alone is complete: the model falls back to dipole.
    QTest::newRow("simulator") << QStringList{"--simulate"} << -1 << S::Simulator << "dipole"
                               << "";
    // -style and -qwindowgeometry each take the next word as their value, while -reverse takes
    // none. Were "fusion" or "800x600+0+0" left over, they would count as files and stop the start
    // with exit code 2; --port behind them must still be read.
    QTest::newRow("Qt's own options left to Qt")
        << QStringList{"-style",           "fusion",      "--platform=offscreen",
                       "-qwindowgeometry", "800x600+0+0", "-reverse",
                       "--port",           "/dev/ttyUSB1"}
        << -1 << S::OnePort << "/dev/ttyUSB1"
        << "";
    // The model's name is accepted in any case and handed on in lower case.
    QTest::newRow("simulator with a model")
        << QStringList{"--simulate=Multiband"} << -1 << S::Simulator << "multiband"
        << "";
    QTest::newRow("port without a name") << QStringList{"--port"} << 2 << S::ProbePorts << ""
                                         << "Missing value after '--port'.";
    QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << S::ProbePorts << ""
                                    << "Unknown option 'colour'.";
    QTest::newRow("two files") << QStringList{"a.swp", "b.swp"} << 2 << S::ProbePorts << ""
                               << "Unexpected argument: b.swp";
    // A model counts only when joined with "=". As a word of its own it is refused, so the user
    // does not get the default dipole in place of the model asked for.
    QTest::newRow("model as a separate word")
        << QStringList{"--simulate", "open"} << 2 << S::ProbePorts << ""
        << "Unexpected argument: open";
    QTest::newRow("help") << QStringList{"--help"} << 0 << S::ProbePorts << ""
                          << "--simulate";
    QTest::newRow("version") << QStringList{"--version"} << 0 << S::ProbePorts << ""
                             << "Quendral 1.2\n";
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(StartOptions::Source, source);
    QFETCH(QString, value);
    QFETCH(QString, output);
    // The first element of the list stands for the program's name, as in argv, and is not read as
    // an argument.
    const CommandLineOutcome outcome = parseCommandLine(QStringList{"quendral"} + arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    // An empty `output` is contained in every text, so this line proves nothing for the rows that
    // start the program; the comparison with an empty string further down covers those.
    QVERIFY2(outcome.output.contains(output), qPrintable(outcome.output));
    if (exitCode >= 0)
        return;
    QCOMPARE(outcome.output, QString());
    QCOMPARE(outcome.options.source, source);
    // `value` is read according to the source: as the port for OnePort, as the model for
    // Simulator. For ProbePorts neither is compared.
    if (source == StartOptions::Source::OnePort)
        QCOMPARE(outcome.options.port, value);
    if (source == StartOptions::Source::Simulator)
        QCOMPARE(outcome.options.model, value);
}

void TestCommandLine::fileToLoad_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("a file") << QStringList{"antenna.swp"} << "antenna.swp";
    QTest::newRow("with the simulator")
        << QStringList{"--simulate=multiband", "antenna.swp"} << "antenna.swp";
    // The file may stand before the options as well as after them.
    QTest::newRow("with a port") << QStringList{"/tmp/Sweeps/dipole.swp", "--port", "/dev/ttyUSB0"}
                                 << "/tmp/Sweeps/dipole.swp";
}

void TestCommandLine::fileToLoad() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const CommandLineOutcome outcome = parseCommandLine(QStringList{"quendral"} + arguments);
    QCOMPARE(outcome.exitCode, -1);
    QCOMPARE(outcome.options.file, file);
}

// parseCommandLine leaves paths as they were typed; resolveAgainstStartFolder then rewrites them
// in place. Here the start folder is /home/ham/antennas, so "../ref1.swp" drops "antennas" and
// becomes /home/ham/ref1.swp.
void TestCommandLine::pathsAreTakenFromTheStartFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("port");
    QTest::newRow("a file beside") << QStringList{"ref1.swp"} << "/home/ham/antennas/ref1.swp"
                                   << "";
    QTest::newRow("a file above") << QStringList{"../ref1.swp"} << "/home/ham/ref1.swp"
                                  << "";
    QTest::newRow("a whole path") << QStringList{"/tmp/ref1.swp"} << "/tmp/ref1.swp"
                                  << "";
    // A port with a slash in it is a path and is completed from the start folder; a bare name such
    // as ttyUSB0 is a system port name and must stay as it is.
    QTest::newRow("a port's relative path") << QStringList{"--port", "./analyser"} << ""
                                            << "/home/ham/antennas/analyser";
    QTest::newRow("a port's bare name") << QStringList{"--port", "ttyUSB0"} << ""
                                        << "ttyUSB0";
}

void TestCommandLine::pathsAreTakenFromTheStartFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, port);
    CommandLineOutcome outcome = parseCommandLine(QStringList{"quendral"} + arguments);
    QCOMPARE(outcome.exitCode, -1);
    resolveAgainstStartFolder(outcome.options, QStringLiteral("/home/ham/antennas"));
    QCOMPARE(outcome.options.file, file);
    QCOMPARE(outcome.options.port, port);
}

// A text in `out` or `err` need only be part of what is printed, but an empty one demands that the
// stream stays silent. So answers must go to standard output alone, and complaints to standard
// error alone.
void TestCommandLine::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Quendral 1.2.0\n"
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: quendral [options] [file]"
                          << "";
    QTest::newRow("help with Qt's options")
        << QStringList{"--help-all"} << 0 << "-qwindowgeometry <geometry>"
        << "";
    QTest::newRow("a Qt option before --version")
        << QStringList{"-style", "windows", "--version"} << 0 << "Quendral 1.2.0\n"
        << "";
    QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << ""
                                    << "Unknown option 'colour'.";
    // Where the analyser is: the same sentence as quendral-sweep's for the same mistake.
    QTest::newRow("no model after =") << QStringList{"--simulate="} << 2 << ""
                                      << "--simulate= names no simulated antenna.\n";
    // Two mistakes at once: the empty model is reported ahead of the clash between --simulate and
    // --port.
    QTest::newRow("no model after =, and a port")
        << QStringList{"--simulate=", "--port", "/dev/null"} << 2 << ""
        << "--simulate= names no simulated antenna.\n";
    // The value is present but empty, which gets another sentence than a --port with nothing after
    // it.
    QTest::newRow("no port") << QStringList{"--port", ""} << 2 << ""
                             << "--port names no port.\n";
    QTest::newRow("a port twice") << QStringList{"--port", "a", "--port", "b"} << 2 << ""
                                  << "--port is given more than once.\n";
    QTest::newRow("port and simulator") << QStringList{"--simulate", "--port", "x"} << 2 << ""
                                        << "--port and --simulate cannot be used together.\n";
    QTest::newRow("unknown model")
        << QStringList{"--simulate=nosuch"} << 2 << ""
        << "Unknown simulated antenna 'nosuch'; choose one of dipole, dummy, open, "
           "multiband.\n";
    QTest::newRow("an image of no file")
        << QStringList{"--export-image", "x.png"} << 2 << ""
        << "--export-image needs a sweep file to draw, and no analyser.";
    QTest::newRow("an image and the simulator")
        << QStringList{"--export-image", "x.png", "--simulate", "a.swp"} << 2 << ""
        << "--export-image needs a sweep file to draw";
    // Drawn without a display: the file is read, and what went wrong said, as the window would.
    QTest::newRow("an image of a missing file")
        << QStringList{"--export-image", "/nonexistent/x.png", "/nonexistent/a.swp"} << 1 << ""
        << "quendral: Cannot open the sweep file /nonexistent/a.swp";
}

void TestCommandLine::program() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Answered before any window system is needed: no display, no platform chosen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the copy given to the child process loses these names; the test's own environment is
    // left alone.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess quendral;
    quendral.setProcessEnvironment(environment);
    quendral.start(QStringLiteral(QUENDRAL_PATH), arguments);
    // False after ten seconds, and also when the program could not be started at all. A program
    // that went on to open its window instead of answering would fail here.
    QVERIFY(quendral.waitForFinished(10000));
    // Checked first, because the exit code means nothing after a crash.
    QCOMPARE(quendral.exitStatus(), QProcess::NormalExit);
    QCOMPARE(quendral.exitCode(), exitCode);
    const QString printed = QString::fromLocal8Bit(quendral.readAllStandardOutput());
    const QString complaint = QString::fromLocal8Bit(quendral.readAllStandardError());
    if (out.isEmpty())
        QCOMPARE(printed, QString());
    else
        QVERIFY2(printed.contains(out), qPrintable(printed));
    if (err.isEmpty())
        QCOMPARE(complaint, QString());
    else
        QVERIFY2(complaint.contains(err), qPrintable(complaint));
}

// No widget is made in this process, so a QCoreApplication is enough and the tests need no
// display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
