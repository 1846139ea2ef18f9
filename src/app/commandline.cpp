#include "app/commandline.h"

#include "ports/analyseroptions.h"
#include "sim/antennamodel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
struct QtOption {
    const char* name;
    const char* value; // null for an option that takes none
    const char* help;
};

// The options every Qt program takes, read by QApplication itself.
constexpr QtOption QtOptions[] = {
    {"platform", "name[:options]", "The platform plugin, e.g. xcb, wayland or offscreen."},
    {"platformpluginpath", "path", "A folder to look for platform plugins in."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "plugin", "An extra plugin to load."},
    {"qwindowgeometry", "geometry", "The main window's geometry, as WIDTHxHEIGHT+X+Y."},
    {"qwindowicon", "icon", "The default window icon."},
    {"qwindowtitle", "title", "The title of the first window."},
    {"reverse", nullptr, "Lays the windows out from right to left."},
    {"session", "id", "Restores the application from an earlier session."},
    {"display", "name", "The X11 display to use."},
    {"geometry", "geometry", "As -qwindowgeometry (X11)."},
    {"style", "style", "The widget style, e.g. Fusion or Windows."},
    {"stylesheet", "file", "A style sheet for the widgets."},
    {"widgetcount", nullptr, "Prints how many widgets were left undeleted at the end."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard (X11)."},
    {"dograb", nullptr, "Grabs as usual even under a debugger (X11)."},
    {"sync", nullptr, "Runs X11 synchronously, for debugging."},
};

// Takes Qt's own options out of `arguments`, for QApplication to read later. Like Qt, accepts them
// with one dash or two, and the value as the next argument or after "=".
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString name = a;
        if (i == 0 || !name.startsWith(QLatin1Char('-')) || name == QStringLiteral("--")) {
            rest << a;
            continue;
        }
        name.remove(0, name.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QString key = equals >= 0 ? name.left(equals) : name;
        const QtOption* option = nullptr;
        for (const QtOption& candidate : QtOptions)
            if (key == QLatin1String(candidate.name))
                option = &candidate;
        if (!option) {
            rest << a;
            continue;
        }
        if (option->value && equals < 0)
            ++i; // the value follows
    }
    return rest;
}

QString qtOptionsHelp() {
    QString text = QStringLiteral("\nQt options (read by Qt itself):\n");
    for (const QtOption& option : QtOptions) {
        const QString head = option.value
                                 ? QStringLiteral("-%1 <%2>")
                                       .arg(QLatin1String(option.name), QLatin1String(option.value))
                                 : QStringLiteral("-%1").arg(QLatin1String(option.name));
        text += QStringLiteral("  %1 %2\n").arg(head, -34).arg(QLatin1String(option.help));
    }
    return text;
}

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
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Probe only this serial port (a device path, or a link to one)."),
        QStringLiteral("NAME"));
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Use the built-in simulated analyser instead "
                                                     "of a port: --simulate or --simulate=MODEL, "
                                                     "MODEL one of %1.")
                                          .arg(AntennaModel::names().join(QStringLiteral(", "))));
    const QCommandLineOption exportImage(
        QStringLiteral("export-image"),
        QStringLiteral("Draw the sweep file's scope into PNG as File > Export Image does, without "
                       "a display or "
                       "an analyser, and end."),
        QStringLiteral("PNG"));
    const QCommandLineOption drift(QStringLiteral("drift"), driftHelp(),
                                   QStringLiteral("KHZ_PER_S"));
    parser.addOption(port);
    parser.addOption(simulate);
    parser.addOption(drift);
    parser.addOption(exportImage);
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A sweep file to load once the program has started, as "
                       "File > Load sweep file does."),
        QStringLiteral("[file]"));

    CommandLineOutcome outcome;
    // --simulate's model may be left out, which QCommandLineParser cannot read: taken out first.
    const SimulateSplit split = takeSimulateOption(withoutQtOptions(arguments));
    const SimulateOption& simulated = split.simulate;
    if (!parser.parse(split.rest)) {
        outcome.exitCode = 2;
        outcome.output = parser.errorText() + QStringLiteral("\n") + helpText(parser);
        return outcome;
    }
    if (parser.isSet(help)) {
        outcome.exitCode = 0;
        outcome.output = helpText(parser);
        return outcome;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        outcome.exitCode = 0;
        outcome.output = helpText(parser) + qtOptionsHelp();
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
    const bool strayModel = simulated.given && !simulated.model && positional.size() == 1 &&
                            AntennaModel::fromName(positional.first()) &&
                            !QFileInfo::exists(positional.first());
    if (positional.size() > 1 || strayModel) {
        outcome.exitCode = 2;
        outcome.output = QStringLiteral("Unexpected argument: %1\n").arg(positional.last());
        return outcome;
    }
    if (!positional.isEmpty())
        outcome.options.file = positional.first();
    const AnalyserPlace place =
        readAnalyserPlace(parser.values(port), simulated, parser.values(drift));
    if (!place.error.isEmpty()) {
        outcome.exitCode = 2;
        outcome.output = place.error + QLatin1Char('\n');
        return outcome;
    }
    if (parser.isSet(exportImage)) {
        if (positional.isEmpty() || simulated.given || parser.isSet(port)) {
            outcome.exitCode = 2;
            outcome.output =
                QStringLiteral("--export-image needs a sweep file to draw, and no analyser.\n");
            return outcome;
        }
        outcome.options.exportImage = parser.value(exportImage);
        return outcome;
    }
    applyAnalyserPlace(place, outcome.options);
    return outcome;
}

void resolveAgainstStartFolder(StartOptions& options, const QString& startFolder) {
    const QDir from(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
    if (!options.file.isEmpty())
        options.file = QDir::cleanPath(from.absoluteFilePath(options.file));
    if (!options.exportImage.isEmpty())
        options.exportImage = QDir::cleanPath(from.absoluteFilePath(options.exportImage));
    if (options.source == StartOptions::Source::OnePort && options.port.contains(u'/'))
        options.port = QDir::cleanPath(from.absoluteFilePath(options.port));
}
