#include "app/commandline.h"
#include "app/connection.h"
#include "app/imageexport.h"
#include "app/messageboxreporter.h"
#include "app/session.h"
#include "link/analysersession.h"
#include "link/linkswitch.h"
#include "link/serial/serialportlink.h"
#include "mainwindow/exportcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/sweepfilecommands.h"
#include "ports/portconnector.h"
#include "settings/appsettings.h"
#include "sim/simulatedlink.h"
#include "ui/texts/displaytexts.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSerialPort>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
// True when the command line or the environment names a widget style; else the program uses Fusion.
bool styleChosen(const QStringList& arguments) {
    for (const QString& a : arguments)
        for (const QString& form : {QStringLiteral("-style"), QStringLiteral("--style")})
            if (a == form || a.startsWith(form + QLatin1Char('=')))
                return true;
    return qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE");
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Quendral"));
    QCoreApplication::setApplicationVersion(display::programVersion());
    // The command line is read before any window system is needed, so --help works anywhere.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLineOutcome command = parseCommandLine(arguments);
    if (command.exitCode >= 0) {
        std::fputs(command.output.toLocal8Bit().constData(),
                   command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }

    // Drawing a file into a picture needs no display: the offscreen platform draws it anywhere.
    if (!command.options.exportImage.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!styleChosen(arguments))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    // Paths on the command line name files as seen from where the user started the program.
    resolveAgainstStartFolder(command.options);
    // Run from where it was built, the program works in its own folder; installed, it stays in
    // the folder it was started from.
    if (!command.options.exportImage.isEmpty())
        return exportImageOfFile(command.options.file, command.options.exportImage);
    if (AppSettings::runFromBuildTree())
        QDir::setCurrent(QApplication::applicationDirPath());

    MessageBoxReporter reporter;
    QSerialPort port;
    SerialPortLink serialLink(port);
    // The simulated analyser is made when it is first chosen: at the start with --simulate, or
    // later in place of an analyser that did not answer.
    std::unique_ptr<SimulatedAnalyser> simulator;
    std::unique_ptr<SimulatedLink> simulatedLink;
    const auto simulated = [&]() -> AnalyserLink& {
        if (!simulatedLink) {
            simulator = std::make_unique<SimulatedAnalyser>(
                *AntennaModel::fromName(command.options.model), true);
            simulator->setDriftKHzPerSecond(command.options.driftKHzPerSecond);
            simulatedLink =
                std::make_unique<SimulatedLink>(*simulator, SimulatedLink::Options{.paced = true});
        }
        return *simulatedLink;
    };
    LinkSwitch link;
    AnalyserSession analyser(link, reporter);

    // The one set of settings, handed to whatever needs it.
    AppSettings settings;
    // The main window is made and loaded, still hidden, before any port is probed.
    SweepDocument document;
    MainWindow mainWindow(analyser, settings, document);
    PortConnector connector(port, command.options, settings);
    Connection connection(analyser, mainWindow, connector, link, serialLink, simulated,
                          [&mainWindow](const QString& message, const QString& details) {
                              QMessageBox box(QMessageBox::NoIcon,
                                              QString::fromUtf16(display::MessageTitle), message,
                                              QMessageBox::Ok, &mainWindow);
                              box.setInformativeText(details);
                              box.exec();
                          });
    if (command.options.source == StartOptions::Source::Simulator)
        connection.useSimulator();
    else
        connection.connectPort();
    Session session(analyser, mainWindow, settings, &port, &connection);
    SweepFileCommands fileCommands(document, settings, &mainWindow);
    ExportCommands exportCommands(document, mainWindow.scope(), settings, &mainWindow);
    mainWindow.attach(fileCommands);
    mainWindow.attach(exportCommands);
    fitMainWindow(mainWindow, settings.mainWindowPosition());
    mainWindow.show();
    // A file named on the command line (or opened from a file manager) loads once the window is
    // up, whether an analyser answered or not.
    QTimer::singleShot(0, &session, [&] { session.begin(command.options.file, fileCommands); });
    return app.exec();
}
