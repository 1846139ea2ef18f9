#include "headless/sweepoptions.h"

#include "sim/antennamodel.h"
#include "analysis/bandplan.h"
#include "ports/analyseroptions.h"
#include "sweepdata/rangeentry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

constexpr const char* Name = "quendral-sweep";

struct StepChoice {
    const char* name;
    int kHz; // 0: automatic
};
constexpr StepChoice Steps[] = {{"auto", 0}, {"1k", 1},   {"5k", 5},
                                {"10k", 10}, {"50k", 50}, {"100k", 100}};

SweepCommandLine failed(const QString& text) {
    SweepCommandLine outcome;
    outcome.exitCode = exitstatus::BadOption;
    outcome.output = QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(QLatin1String(Name), text);
    return outcome;
}

// A whole number from `minimum` up, written in digits alone.
std::optional<int> wholeNumber(const QString& text, int minimum) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || text.trimmed().startsWith(u'+'))
        return std::nullopt;
    return value;
}

// A decimal number, with the full stop as its point whatever the locale.
std::optional<double> decimalNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QLatin1String(Name));
    return text +
           QStringLiteral(
               "\nExit status: 0 done; 2 a bad option; 3 no analyser answered; 4 the analyser was "
               "lost during "
               "a sweep (what it measured is written, marked incomplete); 5 a file could not be "
               "written; "
               "6 the --alarm SWR was not reached; 130 or 143 ended by SIGINT or SIGTERM (what was "
               "measured is written).\n");
}

} // namespace

QString outputKind(const QString& path) {
    if (path == QStringLiteral("-"))
        return path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* kind : {"swp", "csv", "json", "png"})
        if (suffix == QLatin1String(kind) && QFileInfo(path).completeBaseName().size() > 0)
            return suffix;
    return QString();
}

SweepCommandLine parseSweepCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sweeps an antenna with the SWR analyser without a display, and writes the "
                       "sweep to files."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const auto option = [&parser](const char* name, const QString& description,
                                  const char* value = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), description);
        if (value)
            o.setValueName(QString::fromLatin1(value));
        parser.addOption(o);
        return o;
    };
    const auto port = option(
        "port", QStringLiteral("Probe only this serial port (a device path, or a link to one)."),
        "PATH");
    // Listed for the help; taken apart by hand below, as its value is optional.
    option("simulate",
           QStringLiteral(
               "Use the built-in simulated analyser: --simulate or --simulate=MODEL, MODEL one "
               "of %1.")
               .arg(AntennaModel::names().join(QStringLiteral(", "))));
    const auto range =
        option("range",
               QStringLiteral("The range in MHz, START:END, with at most three decimals, "
                              "from 0 to 60 (default 1:30)."),
               "START:END");
    const auto band = option(
        "band", QStringLiteral("The range of a band of the region's band plan, such as 20m."),
        "NAME");
    const auto region =
        option("region",
               QStringLiteral("The IARU region of the band plan for --band and --bands: 1, 2 "
                              "or 3 (default: as chosen in Quendral's View menu)."),
               "N");
    const auto step = option(
        "step",
        QStringLiteral("The step: auto (span / 1000, the default), 1k, 5k, 10k, 50k or 100k."),
        "STEP");
    const auto resonances =
        option("resonances",
               QStringLiteral("Find Resonances instead of a plain sweep: a coarse pass, then 1 kHz "
                              "points across each dip."));
    const auto bands =
        option("bands",
               QStringLiteral("Measure every band of the region's band plan at 1 kHz, as the band "
                              "report does, and write the table of bands."));
    const auto averaging = option(
        "averaging",
        QStringLiteral("Readings at each point, combined as their median: 1 (default), 2, 4 or 8."),
        "N");
    const auto out =
        option("out",
               QStringLiteral("Write the sweep to FILE, by its extension: .swp, .csv or .json; "
                              "- writes JSON to standard output. May be given more than once."),
               "FILE");
    const auto repeat =
        option("repeat",
               QStringLiteral("Sweep N times (0: until stopped), each file named with its "
                              "sweep's time."),
               "N");
    const auto every =
        option("every", QStringLiteral("With --repeat, start a sweep every SECONDS."), "SECONDS");
    const auto log =
        option("log", QStringLiteral("Append a line for each sweep to the CSV file FILE."), "FILE");
    const auto alarm = option(
        "alarm", QStringLiteral("Exit with status 6 when no point of the range is below SWR."),
        "SWR");
    const auto quiet = option("quiet", QStringLiteral("Show no progress on standard error."));

    const SimulateSplit split = takeSimulateOption(arguments);
    if (!parser.parse(split.rest))
        return failed(parser.errorText());
    // Without windows there are no Qt options worth listing: --help-all is --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return {{}, exitstatus::Ok, helpText(parser)};
    if (parser.isSet(version))
        return {{},
                exitstatus::Ok,
                QStringLiteral("%1 %2\n").arg(QLatin1String(Name),
                                              QCoreApplication::applicationVersion())};
    if (!parser.positionalArguments().isEmpty())
        return failed(
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    // An option given twice where only once makes sense is a mistake, not the last one winning.
    for (const auto& o : {range, band, region, step, averaging, repeat, every, log, alarm}) {
        if (parser.values(o).size() > 1)
            return failed(QStringLiteral("--%1 is given more than once.").arg(o.names().first()));
    }

    SweepCommandLine outcome;
    SweepOptions& options = outcome.options;
    const AnalyserPlace place = readAnalyserPlace(parser.values(port), split.simulate);
    if (!place.error.isEmpty())
        return failed(place.error);
    applyAnalyserPlace(place, options.source);

    if (parser.isSet(range) && parser.isSet(band))
        return failed(QStringLiteral("--range and --band cannot be used together."));
    if (parser.isSet(range)) {
        const QString text = parser.value(range);
        const QStringList edges = text.split(u':');
        if (edges.size() != 2)
            return failed(
                QStringLiteral("--range %1: write the range as START:END in MHz, such as 14:14.35.")
                    .arg(text));
        const rangeentry::Reading start = rangeentry::readStart(edges[0]);
        if (!start.kHz)
            return failed(QStringLiteral("--range %1: %2").arg(text, start.hint));
        const rangeentry::Reading end = rangeentry::readEnd(edges[1], *start.kHz);
        if (!end.kHz)
            return failed(QStringLiteral("--range %1: %2").arg(text, end.hint));
        options.startKHz = *start.kHz;
        options.endKHz = *end.kHz;
    }
    if (parser.isSet(region)) {
        const auto number = wholeNumber(parser.value(region), 1);
        if (!number || *number > 3)
            return failed(QStringLiteral("--region %1: the IARU region is 1, 2 or 3.")
                              .arg(parser.value(region)));
        if (!parser.isSet(band) && !parser.isSet(bands))
            return failed(QStringLiteral("--region goes with --band or --bands."));
        options.region = *number;
    }
    if (parser.isSet(band)) {
        options.bandName = parser.value(band).trimmed().toLower();
        QStringList names;
        for (const bandplan::Band& b : bandplan::bands(bandplan::Region::One))
            names << b.name;
        if (!names.contains(options.bandName))
            return failed(QStringLiteral("--band %1: no such band; choose one of %2.")
                              .arg(parser.value(band), names.join(QStringLiteral(", "))));
        applyBand(options, options.region.value_or(1));
    }
    if (parser.isSet(step)) {
        const QString name = parser.value(step).trimmed().toLower();
        bool known = false;
        for (const StepChoice& choice : Steps) {
            if (name == QLatin1String(choice.name)) {
                known = true;
                options.stepName = name;
                // As the window's step options give it: their kHz over 1000, in single precision.
                options.stepMHz = static_cast<float>(choice.kHz / 1000.0);
            }
        }
        if (!known)
            return failed(QStringLiteral("--step %1: choose auto, 1k, 5k, 10k, 50k or 100k.")
                              .arg(parser.value(step)));
    }
    options.resonances = parser.isSet(resonances);
    if (options.resonances && parser.isSet(step))
        return failed(QStringLiteral("--resonances chooses its own steps: leave out --step."));
    options.bands = parser.isSet(bands);
    if (options.bands) {
        for (const auto& other : {range, band, step, resonances}) {
            if (parser.isSet(other))
                return failed(
                    QStringLiteral("--bands measures the bands of the plan: leave out --%1.")
                        .arg(other.names().first()));
        }
        options.stepName = QStringLiteral("bands");
    }
    if (parser.isSet(averaging)) {
        const auto number = wholeNumber(parser.value(averaging), 1);
        if (!number || (*number != 1 && *number != 2 && *number != 4 && *number != 8))
            return failed(QStringLiteral("--averaging %1: choose 1, 2, 4 or 8 readings a point.")
                              .arg(parser.value(averaging)));
        options.averaging = *number;
    }

    int standardOutputs = 0;
    for (const QString& path : parser.values(out)) {
        const QString kind = outputKind(path);
        if (kind.isEmpty())
            return failed(
                QStringLiteral(
                    "--out %1: name a file ending in .swp, .csv, .json or .png, or - for standard "
                    "output.")
                    .arg(path));
        if (kind == QStringLiteral("-") && ++standardOutputs > 1)
            return failed(QStringLiteral("--out - is given more than once."));
        options.outputs << path;
    }
    if (parser.isSet(repeat)) {
        const auto number = wholeNumber(parser.value(repeat), 0);
        if (!number)
            return failed(QStringLiteral("--repeat %1: give the number of sweeps, 0 for no end.")
                              .arg(parser.value(repeat)));
        options.repeated = true;
        options.repeat = *number;
    }
    if (parser.isSet(every)) {
        const auto seconds = decimalNumber(parser.value(every));
        if (!seconds || *seconds < 0 || *seconds > 7 * 24 * 3600)
            return failed(
                QStringLiteral(
                    "--every %1: give the seconds from one sweep's start to the next, at most a "
                    "week.")
                    .arg(parser.value(every)));
        if (!options.repeated)
            return failed(QStringLiteral("--every goes with --repeat."));
        options.everySeconds = *seconds;
    }
    if (parser.isSet(log)) {
        if (parser.value(log).isEmpty())
            return failed(QStringLiteral("--log names no file."));
        options.logPath = parser.value(log);
    }
    if (parser.isSet(alarm)) {
        const auto swr = decimalNumber(parser.value(alarm));
        if (!swr || *swr <= 1)
            return failed(QStringLiteral("--alarm %1: give an SWR above 1, such as 2.")
                              .arg(parser.value(alarm)));
        options.alarmSwr = *swr;
    }
    options.quiet = parser.isSet(quiet);
    return outcome;
}

void applyBand(SweepOptions& options, int region) {
    for (const bandplan::Band& b : bandplan::bands(bandplan::regionFromNumber(region))) {
        if (b.name == options.bandName) {
            // As Sweep > Band sets it: the band's edges rounded outward to whole kHz.
            const auto [start, end] = bandplan::rangeKHz(b);
            options.startKHz = start;
            options.endKHz = end;
        }
    }
}
