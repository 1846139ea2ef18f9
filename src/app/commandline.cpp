#include "commandline.h"

#include "antennamodel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The parser names the program only once an application object exists; the command line is
// read before one does.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("quendral"));
    return text;
}
} // namespace

CommandLineOutcome parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sweeps an antenna with the SWR analyser."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Probe only this serial port (a device path, or a link to one)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Use the built-in simulated analyser instead of a port: --simulate or --simulate=MODEL, "
                       "MODEL one of %1.")
            .arg(AntennaModel::names().join(QStringLiteral(", "))));
    parser.addOption(port);
    parser.addOption(simulate);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A sweep file to load once the program has started, as "
                                                "File > Load sweep file does."),
                                 QStringLiteral("[file]"));

    CommandLineOutcome outcome;
    // --simulate takes an optional value, which QCommandLineParser cannot express: take it apart
    // before parsing.
    QStringList args;
    QString model;
    bool simulated = false;
    for (const QString& a : arguments) {
        if (a == QStringLiteral("--simulate") || a == QStringLiteral("-simulate")) {
            simulated = true;
        } else if (a.startsWith(QStringLiteral("--simulate="))) {
            simulated = true;
            model = a.mid(QStringLiteral("--simulate=").size());
        } else {
            args << a;
        }
    }
    if (!parser.parse(args)) {
        outcome.exitCode = 2;
        outcome.output = parser.errorText() + QStringLiteral("\n") + helpText(parser);
        return outcome;
    }
    if (parser.isSet(help)) {
        outcome.exitCode = 0;
        outcome.output = helpText(parser);
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.exitCode = 0;
        outcome.output = QCoreApplication::applicationName() + QLatin1Char(' ') +
                         QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return outcome;
    }
    const QStringList positional = parser.positionalArguments();
    // A model name after a bare --simulate is a mistake for --simulate=MODEL, unless a file of
    // that name is there to load.
    const bool strayModel = simulated && model.isEmpty() && positional.size() == 1 &&
                            AntennaModel::fromName(positional.first()) && !QFileInfo::exists(positional.first());
    if (positional.size() > 1 || strayModel) {
        outcome.exitCode = 2;
        outcome.output = QStringLiteral("Unexpected argument: %1\n").arg(positional.last());
        return outcome;
    }
    if (!positional.isEmpty())
        outcome.options.file = positional.first();
    if (simulated && parser.isSet(port)) {
        outcome.exitCode = 2;
        outcome.output = QStringLiteral("--port and --simulate cannot be used together.\n");
        return outcome;
    }
    if (simulated) {
        if (!model.isEmpty() && !AntennaModel::fromName(model)) {
            outcome.exitCode = 2;
            outcome.output = QStringLiteral("Unknown simulated antenna '%1'; choose one of %2.\n")
                                 .arg(model, AntennaModel::names().join(QStringLiteral(", ")));
            return outcome;
        }
        outcome.options.source = StartOptions::Source::Simulator;
        if (!model.isEmpty())
            outcome.options.model = model.toLower();
    } else if (parser.isSet(port)) {
        outcome.options.source = StartOptions::Source::OnePort;
        outcome.options.port = parser.value(port);
    }
    return outcome;
}
