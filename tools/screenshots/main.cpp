// Draws the program's windows for the documentation:
//   quendral-screenshots [--model NAME] FOLDER [WINDOW...]
// with WINDOW one of main, workflow, tuning, tune, diagnostic, calibration, stubs, about, offline,
// bandreport (all of them when none is named).
#include "shots.h"
#include "sim/antennamodel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include <cstdio>
#include <functional>
#include <map>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes pictures of the windows into FOLDER."));
    parser.addHelpOption();
    const QCommandLineOption modelOption(QStringLiteral("model"),
                                         QStringLiteral("Antenna of the main window's sweeps: %1.")
                                             .arg(AntennaModel::names().join(QStringLiteral(", "))),
                                         QStringLiteral("NAME"), QStringLiteral("dipole"));
    parser.addOption(modelOption);
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("Where the pictures go."));
    parser.addPositionalArgument(
        QStringLiteral("WINDOW"),
        QStringLiteral(
            "main, workflow, tuning, tune, diagnostic, calibration, stubs, about, offline or "
            "bandreport."),
        QStringLiteral("[WINDOW...]"));
    parser.process(app);

    QStringList arguments = parser.positionalArguments();
    const QString model = parser.value(modelOption);
    if (arguments.isEmpty() || !AntennaModel::fromName(model)) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    const QDir out(arguments.takeFirst());

    const std::map<QString, std::function<bool()>> windows{
        {QStringLiteral("main"), [&] { return shots::mainWindow(out, model); }},
        {QStringLiteral("workflow"), [&] { return shots::workflow(out); }},
        {QStringLiteral("tuning"), [&] { return shots::tuning(out); }},
        {QStringLiteral("tune"), [&] { return shots::tune(out); }},
        {QStringLiteral("diagnostic"), [&] { return shots::diagnostic(out); }},
        {QStringLiteral("calibration"), [&] { return shots::calibration(out); }},
        {QStringLiteral("stubs"), [&] { return shots::stubs(out); }},
        {QStringLiteral("about"), [&] { return shots::about(out); }},
        {QStringLiteral("offline"), [&] { return shots::offline(out); }},
        {QStringLiteral("bandreport"), [&] { return shots::bandReport(out); }},
    };
    if (arguments.isEmpty())
        arguments = {QStringLiteral("main"),       QStringLiteral("workflow"),
                     QStringLiteral("tuning"),     QStringLiteral("tune"),
                     QStringLiteral("diagnostic"), QStringLiteral("calibration"),
                     QStringLiteral("stubs"),      QStringLiteral("about"),
                     QStringLiteral("offline"),    QStringLiteral("bandreport")};
    bool ok = true;
    for (const QString& name : arguments) {
        const auto window = windows.find(name);
        if (window == windows.end()) {
            std::fprintf(stderr, "no window called %s\n", qPrintable(name));
            return 2;
        }
        if (!window->second()) {
            std::fprintf(stderr, "the pictures of %s were not all written\n", qPrintable(name));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
