#include "settings/appsettings.h"
#include "ui/texts/displaytexts.h"
#include "headless/sweepoptions.h"
#include "headless/sweepprogram.h"

#include <QCoreApplication>

#include <cstdio>

// quendral-sweep: the sweep without a display. Everything it does is in src/headless.
int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Quendral"));
    QCoreApplication::setApplicationVersion(display::programVersion());
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SweepCommandLine command = parseSweepCommandLine(arguments);
    if (command.exitCode >= 0) {
        std::fputs(command.output.toLocal8Bit().constData(),
                   command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }
    QCoreApplication app(argc, argv);
    // The settings the window keeps: the port last found, the band plan's region.
    AppSettings settings;
    return runSweepProgram(command.options, settings);
}
