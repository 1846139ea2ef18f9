#include "headless/sweepoptionset.h"

#include "ports/analyseroptions.h"
#include "sim/antennamodel.h"

namespace {
// Declares the option on `parser`, with the name of its value if it takes one.
QCommandLineOption added(QCommandLineParser& parser, const char* name, const QString& description,
                         const char* value = nullptr) {
    QCommandLineOption o(QString::fromLatin1(name), description);
    if (value)
        o.setValueName(QString::fromLatin1(value));
    parser.addOption(o);
    return o;
}
} // namespace

SweepOptionSet::SweepOptionSet()
    : help(parser.addHelpOption()), version(parser.addVersionOption()),
      port(added(parser, "port",
                 QStringLiteral("Probe only this serial port (a device path, or a link to one)."),
                 "PATH")),
      simulate(added(
          parser, "simulate",
          QStringLiteral("Use the built-in simulated analyser: --simulate or --simulate=MODEL, "
                         "MODEL one of %1.")
              .arg(AntennaModel::names().join(QStringLiteral(", "))))),
      drift(added(parser, "drift", driftHelp(), "KHZ_PER_S")),
      range(added(parser, "range",
                  QStringLiteral("The range in MHz, START:END, with at most three decimals, "
                                 "from 0 to 60 (default 1:30)."),
                  "START:END")),
      band(added(parser, "band",
                 QStringLiteral("The range of a band of the region's band plan, such as 20m."),
                 "NAME")),
      region(added(parser, "region",
                   QStringLiteral("The IARU region of the band plan for --band, --bands and "
                                  "--track: 1, 2 or 3 (default: as chosen in Quendral's View "
                                  "menu)."),
                   "N")),
      step(added(
          parser, "step",
          QStringLiteral("The step: auto (span / 1000, the default), 1k, 5k, 10k, 50k or 100k."),
          "STEP")),
      resonances(added(parser, "resonances",
                       QStringLiteral("Find Resonances instead of a plain sweep: a coarse pass, "
                                      "then 1 kHz points across each dip."))),
      bands(added(parser, "bands",
                  QStringLiteral("Measure every band of the region's band plan at 1 kHz, as the "
                                 "band report does, and write the table of bands."))),
      averaging(added(parser, "averaging",
                      QStringLiteral("Readings at each point, combined as their median: 1 "
                                     "(default), 2, 4 or 8."),
                      "N")),
      out(added(
          parser, "out",
          QStringLiteral("Write the sweep to FILE, by its extension: .swp, .csv, .json or .png "
                         "(the scope as File > Export Image draws it); "
                         "- writes JSON to standard output. May be given more than once."),
          "FILE")),
      repeat(added(parser, "repeat",
                   QStringLiteral("Sweep N times (0: until stopped), each file named with its "
                                  "sweep's time."),
                   "N")),
      every(added(parser, "every", QStringLiteral("With --repeat, start a sweep every SECONDS."),
                  "SECONDS")),
      log(added(parser, "log", QStringLiteral("Append a line for each sweep to the CSV file FILE."),
                "FILE")),
      alarm(added(parser, "alarm",
                  QStringLiteral("Exit with status 6 when no point of the range is below SWR."),
                  "SWR")),
      feedline(added(parser, "feedline",
                     QStringLiteral("The feedline to the antenna, as KIND:LENGTH in m or ft: a "
                                    "cable of the table (RG-174, RG-58, RG-8X, RG-213, LMR-400, "
                                    "H-155, Aircell 7, Ecoflex 10), as in RG-213:30m or "
                                    "RG-58:100ft; none for no line."),
                     "KIND:LENGTH")),
      track(added(parser, "track",
                  QStringLiteral("Follow the resonance in the range as Tune does, and write a line "
                                 "of JSON to standard output for each update, until Ctrl+C or "
                                 "--for ends it."))),
      target(added(parser, "target",
                   QStringLiteral("With --track, the frequency to tune to, in MHz (default: the "
                                  "middle of the band of the region's plan that holds the "
                                  "resonance)."),
                   "MHZ")),
      forSeconds(added(parser, "for",
                       QStringLiteral("With --track, end after SECONDS of following."), "SECONDS")),
      quiet(added(parser, "quiet", QStringLiteral("Show no progress on standard error."))) {
    parser.setApplicationDescription(
        QStringLiteral("Sweeps an antenna with the SWR analyser without a display, and writes the "
                       "sweep to files."));
}

QString SweepOptionSet::helpText() const {
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("quendral-sweep"));
    return text +
           QStringLiteral(
               "\nExit status: 0 done; 2 a bad option; 3 no analyser answered; 4 the analyser was "
               "lost during "
               "a sweep (what it measured is written, marked incomplete); 5 a file could not be "
               "written; "
               "6 the --alarm SWR was not reached; 130 or 143 ended by SIGINT or SIGTERM (what was "
               "measured is written). With --track: 0 when --for ended it; 5 standard output could "
               "not "
               "be written.\n");
}
