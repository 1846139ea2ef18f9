#include "commandline.h"
#include "displaytexts.h"
#include "exportcommands.h"
#include "messageboxreporter.h"
#include "portprobe.h"
#include "quendral.h"
#include "serialportlink.h"
#include "session.h"
#include "simulatedlink.h"
#include "sweepfilecommands.h"
#include "topform.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSerialPort>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
const QString MainTitle = QString::fromUtf16(display::MainWindowTitle);

int tellNoPort(const QStringList& refusals) {
    // Of the ports that were refused, a USB adapter is the likeliest to be the analyser.
    QString hint = refusals.isEmpty() ? QString() : refusals.first();
    for (const QString& refusal : refusals)
        if (refusal.contains(QStringLiteral("/dev/ttyUSB")) || refusal.contains(QStringLiteral("/dev/ttyACM"))) {
            hint = refusal;
            break;
        }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(display::MessageTitle), QStringLiteral("No available comms port found"),
                    QMessageBox::Ok);
    // The likely cure goes on a line of its own under the message.
    box.setInformativeText(hint);
    box.exec();
    return 1;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Quendral"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    // The command line is read before any window system is needed, so --help works anywhere.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineOutcome command = parseCommandLine(arguments);
    if (command.exitCode >= 0) {
        std::fputs(command.output.toLocal8Bit().constData(), command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    // The file dialogs start in the program's own folder.
    QDir::setCurrent(QApplication::applicationDirPath());

    MessageBoxReporter reporter;
    QSerialPort port;
    std::unique_ptr<AnalyserLink> link;
    std::unique_ptr<SimulatedAnalyser> simulator;
    if (command.options.source == StartOptions::Source::Simulator) {
        simulator = std::make_unique<SimulatedAnalyser>(*AntennaModel::fromName(command.options.model), true);
        link = std::make_unique<SimulatedLink>(*simulator, SimulatedLink::Options{.paced = true});
    } else {
        link = std::make_unique<SerialPortLink>(port);
    }
    Quendral module(*link, reporter);

    // The main window is made and loaded, still hidden, before any port is probed.
    TopForm topForm(module);

    if (command.options.source == StartOptions::Source::Simulator) {
        module.PortCaption = QStringLiteral(" - Port SIM Active");
    } else {
        PortProbe probe(port);
        const QStringList ports = command.options.source == StartOptions::Source::OnePort
                                      ? QStringList{command.options.port}
                                      : PortProbe::candidatePorts();
        QString found;
        for (const QString& name : ports) {
            if (probe.ProbePort(name)) {
                found = name;
                break;
            }
        }
        if (found.isEmpty())
            return tellNoPort(probe.refusals());
        module.PortCaption = PortProbe::portCaption(found);
    }
    topForm.setWindowTitle(MainTitle + module.PortCaption);
    Session session(module, topForm, command.options.source == StartOptions::Source::Simulator ? nullptr : &port);
    SweepFileCommands fileCommands(topForm);
    ExportCommands exportCommands(topForm);
    topForm.show();
    // A file named on the command line (or opened from a file manager) loads once the window is up.
    if (!command.options.file.isEmpty())
        QTimer::singleShot(0, &fileCommands, [&] { fileCommands.loadFrom(command.options.file); });
    return app.exec();
}
