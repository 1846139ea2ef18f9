#include "headless/sweepoptions.h"
#include "headless/sweepprogram.h"
#include "settings/appsettings.h"
#include "ui/texts/displaytexts.h"

#include <QGuiApplication>

#include <algorithm>
#include <vector>

#include <cstdio>

namespace {
// What Qt says on the way (a runtime folder not set, the platform's fonts) is not this program's to
// tell: its own lines go to standard error themselves. Only Qt's failures are passed on.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
} // namespace

// quendral-sweep: the sweep without a display. Everything it does is in src/headless.
int main(int argc, char* argv[]) {
    QGuiApplication::setApplicationName(QStringLiteral("Quendral"));
    QGuiApplication::setApplicationVersion(display::programVersion());
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SweepCommandLine command = parseSweepCommandLine(arguments);
    if (command.exitCode >= 0) {
        std::fputs(command.output.toLocal8Bit().constData(),
                   command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }
    // Images need Qt GUI's fonts; they are drawn on the offscreen platform, which needs no display
    // and nothing set in the environment.
    qInstallMessageHandler(keepQtQuiet);
    std::vector<char*> guiArguments(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    guiArguments.insert(guiArguments.begin() + std::min(argc, 1), {platformOption, offscreen});
    int guiArgc = static_cast<int>(guiArguments.size());
    guiArguments.push_back(nullptr);
    QGuiApplication app(guiArgc, guiArguments.data());
    // The settings the window keeps: the port last found, the band plan's region.
    AppSettings settings;
    return runSweepProgram(command.options, settings);
}
