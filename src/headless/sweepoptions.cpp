#include "headless/sweepoptions.h"

#include "analysis/bandplan.h"
#include "feedline/feedlineoption.h"
#include "headless/sweepoptionset.h"
#include "ports/analyseroptions.h"
#include "sweepdata/rangeentry.h"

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

// Each reader below takes one group of options into `options`, and returns why they cannot be
// used, or nothing.
using Refusal = std::optional<QString>;

// An option given twice where only once makes sense is a mistake, not the last one winning.
Refusal givenTwice(const SweepOptionSet& set) {
    for (const auto& o :
         {set.range, set.band, set.region, set.step, set.averaging, set.repeat, set.every, set.log,
          set.alarm, set.feedline, set.target, set.forSeconds}) {
        if (set.parser.values(o).size() > 1)
            return QStringLiteral("--%1 is given more than once.").arg(o.names().first());
    }
    return std::nullopt;
}

// The range: --range, or --band of the plan of --region.
Refusal readRange(const SweepOptionSet& set, SweepOptions& options) {
    const QCommandLineParser& parser = set.parser;
    if (parser.isSet(set.range) && parser.isSet(set.band))
        return QStringLiteral("--range and --band cannot be used together.");
    if (parser.isSet(set.range)) {
        const QString text = parser.value(set.range);
        const QStringList edges = text.split(u':');
        if (edges.size() != 2)
            return QStringLiteral(
                       "--range %1: write the range as START:END in MHz, such as 14:14.35.")
                .arg(text);
        const rangeentry::Reading start = rangeentry::readStart(edges[0]);
        if (!start.kHz)
            return QStringLiteral("--range %1: %2").arg(text, start.hint);
        const rangeentry::Reading end = rangeentry::readEnd(edges[1], *start.kHz);
        if (!end.kHz)
            return QStringLiteral("--range %1: %2").arg(text, end.hint);
        options.startKHz = *start.kHz;
        options.endKHz = *end.kHz;
    }
    if (parser.isSet(set.region)) {
        const auto number = wholeNumber(parser.value(set.region), 1);
        if (!number || *number > 3)
            return QStringLiteral("--region %1: the IARU region is 1, 2 or 3.")
                .arg(parser.value(set.region));
        if (!parser.isSet(set.band) && !parser.isSet(set.bands) && !parser.isSet(set.track))
            return QStringLiteral("--region goes with --band, --bands or --track.");
        options.region = *number;
    }
    if (parser.isSet(set.band)) {
        options.bandName = parser.value(set.band).trimmed().toLower();
        QStringList names;
        for (const bandplan::Band& b : bandplan::bands(bandplan::Region::One))
            names << b.name;
        if (!names.contains(options.bandName))
            return QStringLiteral("--band %1: no such band; choose one of %2.")
                .arg(parser.value(set.band), names.join(QStringLiteral(", ")));
        applyBand(options, options.region.value_or(1));
    }
    return std::nullopt;
}

// How the range is measured: --step, --resonances, --bands and --averaging.
Refusal readMeasuring(const SweepOptionSet& set, SweepOptions& options) {
    const QCommandLineParser& parser = set.parser;
    if (parser.isSet(set.step)) {
        const QString name = parser.value(set.step).trimmed().toLower();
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
            return QStringLiteral("--step %1: choose auto, 1k, 5k, 10k, 50k or 100k.")
                .arg(parser.value(set.step));
    }
    options.resonances = parser.isSet(set.resonances);
    if (options.resonances && parser.isSet(set.step))
        return QStringLiteral("--resonances chooses its own steps: leave out --step.");
    options.bands = parser.isSet(set.bands);
    if (options.bands) {
        for (const auto& other : {set.range, set.band, set.step, set.resonances}) {
            if (parser.isSet(other))
                return QStringLiteral("--bands measures the bands of the plan: leave out --%1.")
                    .arg(other.names().first());
        }
        options.stepName = QStringLiteral("bands");
    }
    if (parser.isSet(set.averaging)) {
        const auto number = wholeNumber(parser.value(set.averaging), 1);
        if (!number || (*number != 1 && *number != 2 && *number != 4 && *number != 8))
            return QStringLiteral("--averaging %1: choose 1, 2, 4 or 8 readings a point.")
                .arg(parser.value(set.averaging));
        options.averaging = *number;
    }
    return std::nullopt;
}

// The files the sweep is written to: --out.
Refusal readOutputs(const SweepOptionSet& set, SweepOptions& options) {
    int standardOutputs = 0;
    for (const QString& path : set.parser.values(set.out)) {
        const QString kind = outputKind(path);
        if (kind.isEmpty())
            return QStringLiteral("--out %1: name a file ending in .swp, .csv, .json or .png, or - "
                                  "for standard output.")
                .arg(path);
        if (kind == QStringLiteral("-") && ++standardOutputs > 1)
            return QStringLiteral("--out - is given more than once.");
        options.outputs << path;
    }
    return std::nullopt;
}

// Sweeping again and again, and what is kept of each sweep: --repeat, --every, --log, --alarm.
Refusal readRepeats(const SweepOptionSet& set, SweepOptions& options) {
    const QCommandLineParser& parser = set.parser;
    if (parser.isSet(set.repeat)) {
        const auto number = wholeNumber(parser.value(set.repeat), 0);
        if (!number)
            return QStringLiteral("--repeat %1: give the number of sweeps, 0 for no end.")
                .arg(parser.value(set.repeat));
        options.repeated = true;
        options.repeat = *number;
    }
    if (parser.isSet(set.every)) {
        const auto seconds = decimalNumber(parser.value(set.every));
        if (!seconds || *seconds < 0 || *seconds > 7 * 24 * 3600)
            return QStringLiteral("--every %1: give the seconds from one sweep's start to the "
                                  "next, at most a week.")
                .arg(parser.value(set.every));
        if (!options.repeated)
            return QStringLiteral("--every goes with --repeat.");
        options.everySeconds = *seconds;
    }
    if (parser.isSet(set.log)) {
        if (parser.value(set.log).isEmpty())
            return QStringLiteral("--log names no file.");
        options.logPath = parser.value(set.log);
    }
    if (parser.isSet(set.alarm)) {
        const auto swr = decimalNumber(parser.value(set.alarm));
        if (!swr || *swr <= 1)
            return QStringLiteral("--alarm %1: give an SWR above 1, such as 2.")
                .arg(parser.value(set.alarm));
        options.alarmSwr = *swr;
    }
    return std::nullopt;
}

// The line between the analyser and the antenna: --feedline.
Refusal readFeedline(const SweepOptionSet& set, SweepOptions& options) {
    if (!set.parser.isSet(set.feedline))
        return std::nullopt;
    const feedlineoption::Parsed parsed = feedlineoption::parse(set.parser.value(set.feedline));
    if (!parsed.feedline)
        return parsed.error;
    options.feedline = parsed.feedline;
    return std::nullopt;
}

// Following the resonance: --track, --target, --for. Its lines on standard output are all it
// writes, and Tune chooses its own points.
Refusal readTracking(const SweepOptionSet& set, SweepOptions& options) {
    const QCommandLineParser& parser = set.parser;
    options.track = parser.isSet(set.track);
    if (parser.isSet(set.target)) {
        const rangeentry::Reading target = rangeentry::readTyped(parser.value(set.target));
        if (!target.kHz || *target.kHz == 0)
            return QStringLiteral("--target %1: give the frequency in MHz, above 0 and at most 60, "
                                  "with at most three decimals, such as 14.175.")
                .arg(parser.value(set.target));
        if (!options.track)
            return QStringLiteral("--target goes with --track.");
        options.targetMHz = *target.kHz / 1000.0;
    }
    if (parser.isSet(set.forSeconds)) {
        const auto seconds = decimalNumber(parser.value(set.forSeconds));
        if (!seconds || *seconds <= 0)
            return QStringLiteral("--for %1: give the seconds to follow the resonance, above 0.")
                .arg(parser.value(set.forSeconds));
        if (!options.track)
            return QStringLiteral("--for goes with --track.");
        options.forSeconds = *seconds;
    }
    if (options.track) {
        for (const auto& other :
             {set.bands, set.resonances, set.step, set.repeat, set.out, set.log, set.alarm}) {
            if (parser.isSet(other))
                return QStringLiteral("--track and --%1 cannot be used together.")
                    .arg(other.names().first());
        }
    }
    return std::nullopt;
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
    SweepOptionSet set;
    const QCommandLineParser& parser = set.parser;
    const SimulateSplit split = takeSimulateOption(arguments);
    if (!set.parser.parse(split.rest))
        return failed(parser.errorText());
    // Without windows there are no Qt options worth listing: --help-all is --help.
    if (parser.isSet(set.help) || parser.isSet(QStringLiteral("help-all")))
        return {{}, exitstatus::Ok, set.helpText()};
    if (parser.isSet(set.version))
        return {{},
                exitstatus::Ok,
                QStringLiteral("%1 %2\n").arg(QLatin1String(Name),
                                              QCoreApplication::applicationVersion())};
    if (!parser.positionalArguments().isEmpty())
        return failed(
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    if (const Refusal why = givenTwice(set))
        return failed(*why);

    SweepCommandLine outcome;
    const AnalyserPlace place =
        readAnalyserPlace(parser.values(set.port), split.simulate, parser.values(set.drift));
    if (!place.error.isEmpty())
        return failed(place.error);
    applyAnalyserPlace(place, outcome.options.source);
    for (const auto read :
         {readTracking, readRange, readMeasuring, readOutputs, readRepeats, readFeedline}) {
        if (const Refusal why = read(set, outcome.options))
            return failed(*why);
    }
    outcome.options.quiet = parser.isSet(set.quiet);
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
