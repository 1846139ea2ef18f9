/*
 * Answers the main window's requests and switches between it and one mode window at a time.
 * openMode() hides the main window and shows a mode window; the left signal of that window leads
 * to showMain(), which brings the main window back unless the program is quitting. Reconnecting,
 * choosing a port and the choices offered without an analyser go through connection_, which may be
 * null.
 */
#include "app/session.h"

#include "app/connection.h"
#include "app/noanalyserdialog.h"
#include "app/portchooser.h"
#include "app/portlist.h"
#include "calibration/widgets/calibrationwindow.h"
#include "diagnostic/widgets/diagnosticwindow.h"
#include "link/analysersession.h"
#include "mainwindow/analysiswindow.h"
#include "mainwindow/bandreportwindow.h"
#include "mainwindow/sweepfilecommands.h"
#include "settings/appsettings.h"
#include "stublengths/widgets/stubtablewindow.h"
#include "ui/texts/displaytexts.h"

#include <algorithm>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSerialPort>

// The main window is the QObject parent, so it deletes a session that still exists when it is
// destroyed itself.
Session::Session(AnalyserSession& analyser, MainWindow& mainWindow, AppSettings& settings,
                 QSerialPort* port, Connection* connection)
    : QObject(&mainWindow), analyser_(analyser), mainWindow_(mainWindow), settings_(settings),
      port_(port), connection_(connection) {
    connect(&mainWindow_, &MainWindow::aboutRequested, this, &Session::showAbout);
    connect(&mainWindow_, &MainWindow::modeRequested, this, &Session::openMode);
    connect(&mainWindow_, &MainWindow::exitRequested, this, &Session::endProgram);
    connect(&mainWindow_, &MainWindow::analysisRequested, this, &Session::showAnalysis);
    connect(&mainWindow_, &MainWindow::choosePortRequested, this, &Session::choosePort);
    connect(&mainWindow_, &MainWindow::bandReportRequested, this, &Session::showBandReport);
}

void Session::begin(const QString& file, SweepFileCommands& files) {
    if (!file.isEmpty()) {
        files.loadFrom(file);
        return;
    }
    // offerChoices() uses connection_ without a test of its own, so the null check has to come
    // first here.
    if (connection_ && connection_->state() == Connection::State::Offline)
        offerChoices();
}

void Session::offerChoices() {
    // choices_ stays set until close() below clears it, so a second call while the choices are
    // open does nothing.
    if (choices_)
        return;
    choices_ = new NoAnalyserDialog(connection_->failureDetails(), &mainWindow_);
    // May run twice for one choice: once from the stateChanged handler below while the port is
    // being connected, and again from the case that asked for it. The null test makes the second
    // run do nothing. deleteLater() is needed because the dialog may still be emitting chosen, and
    // deleting it there would pull it from under its own signal.
    const auto close = [this] {
        if (!choices_)
            return;
        choices_->hide();
        choices_->deleteLater();
        choices_ = nullptr;
    };
    connect(choices_, &NoAnalyserDialog::chosen, this,
            [this, close](NoAnalyserDialog::Choice choice) {
                switch (choice) {
                case NoAnalyserDialog::Choice::Retry:
                    // If the attempt closed the choices through the stateChanged handler, choices_
                    // is already null, hence the second test. After a plain failure the dialog
                    // stays and shows the new details.
                    if (connection_->connectPort())
                        close();
                    else if (choices_)
                        choices_->setDetails(connection_->failureDetails());
                    break;
                case NoAnalyserDialog::Choice::ChoosePort:
                    // When the port dialog is cancelled, or refused because a sweep is running,
                    // the choices stay open.
                    if (choosePort())
                        close();
                    break;
                case NoAnalyserDialog::Choice::Simulator:
                    connection_->useSimulator();
                    close();
                    break;
                case NoAnalyserDialog::Choice::Offline:
                    connection_->workOffline();
                    close();
                    break;
                case NoAnalyserDialog::Choice::Quit:
                    close();
                    endProgram();
                    break;
                }
            });
    // Found meanwhile another way (Mode > Choose Port...): the choices have done their job.
    connect(connection_, &Connection::stateChanged, choices_, [close](Connection::State state) {
        // The dialog is the context object of this connection, so the connection ends with it and
        // a later offer makes its own.
        if (state == Connection::State::Connected || state == Connection::State::Simulated)
            close();
    });
    choices_->show();
}

bool Session::choosePort() {
    if (!connection_ || mainWindow_.measuring())
        return false;
    // exec() holds this call until the dialog closes, so the chooser can live on the stack and its
    // two callbacks, which capture this, go with it on return.
    PortChooser chooser(
        portlist::systemPorts(), settings_.lastPort(),
        [this](const QString& port) { return connection_->choosePort(port); },
        [this] { return connection_->failureDetails(); }, &mainWindow_);
    return chooser.exec() == QDialog::Accepted;
}

// Defined here because the header only declares the window classes: unique_ptr needs the complete
// types to delete them.
Session::~Session() = default;

void Session::showAnalysis() {
    if (!analysis_)
        analysis_ = std::make_unique<AnalysisWindow>(mainWindow_.document());
    // Only a hidden window is placed; one already on the screen stays where the user put it.
    if (!analysis_->isVisible()) {
        // Beside the main window where the screen has room, else over its right-hand side.
        const QRect main = mainWindow_.frameGeometry();
        const QRect screen =
            mainWindow_.screen() ? mainWindow_.screen()->availableGeometry() : main;
        // With a screen from 0 to 1919 and a window 600 wide, a main window ending at 999 gives
        // 1007, just beside it. One ending at 1500 gives 1319 instead of 1508, over its right-hand
        // side. The max() below keeps the left edge visible when the window is wider than the
        // screen.
        const int left = std::min(main.right() + 8, screen.right() - analysis_->width());
        analysis_->move(std::max(screen.left(), left), main.top());
    }
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
}

void Session::showBandReport() {
    // Its choice of bands is the region's: made anew where the region has changed since.
    if (!bandReport_ || bandReport_->region() != settings_.bandPlanRegion()) {
        // The assignment deletes the window made for the earlier region together with its
        // connection, so sweepRequested must be connected again.
        bandReport_ = std::make_unique<BandReportWindow>(mainWindow_.document(), settings_);
        connect(bandReport_.get(), &BandReportWindow::sweepRequested, &mainWindow_,
                &MainWindow::bandReport);
    }
    if (!bandReport_->isVisible()) {
        // Over the main window, a little down and right of its corner, and inside the screen.
        const QRect main = mainWindow_.frameGeometry();
        const QRect screen =
            mainWindow_.screen() ? mainWindow_.screen()->availableGeometry() : main;
        // Shrinking comes first because std::clamp needs a lower bound no greater than the upper
        // one, which a window larger than the screen would break.
        bandReport_->resize(std::min(bandReport_->width(), screen.width()),
                            std::min(bandReport_->height(), screen.height()));
        // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919 a window
        // 800 wide may start at 1120 at most, so a main window at 1200 asks for 1240 and gets
        // 1120.
        bandReport_->move(
            std::clamp(main.left() + 40, screen.left(), screen.right() + 1 - bandReport_->width()),
            std::clamp(main.top() + 40, screen.top(), screen.bottom() + 1 - bandReport_->height()));
    }
    bandReport_->show();
    bandReport_->raise();
    bandReport_->activateWindow();
}

void Session::showAbout() {
    const display::AboutFacts facts{display::programVersion(), QString::fromLatin1(qVersion()),
                                    connection_ ? connection_->portInUse() : QStringLiteral("none"),
                                    settings_.location(), settings_.problem()};
    QMessageBox box(QMessageBox::Information, QStringLiteral("About Quendral"),
                    display::aboutText(facts), QMessageBox::Ok, &mainWindow_);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setIconPixmap(mainWindow_.windowIcon().pixmap(64, 64));
    box.exec();
}

void Session::openMode(MainWindow::Mode mode) {
    // The measuring modes wait for the sweep: their exchanges would interleave with its points
    // and their windows would hide the curve being drawn.
    if (mainWindow_.measuring() && mode != MainWindow::Mode::StubLengths)
        return;
    // Without an analyser they would only time out: the user is told the way to one instead.
    if (mode != MainWindow::Mode::StubLengths && !analyser_.portReady())
        return;
    // The window current_ points to may be deleted further down, but only after this test, and
    // current_ is set again before it is next read.
    if (current_ && current_->isVisible())
        return;
    // A window replaced below is hidden and idle: it was left, which is what brought back the
    // main window whose menu asks for it now.
    QWidget* window = nullptr;
    switch (mode) {
    case MainWindow::Mode::Diagnostic:
        if (!diagnostic_ || diagnosticUnloaded_) {
            diagnostic_ = std::make_unique<DiagnosticWindow>(analyser_);
            diagnosticUnloaded_ = false;
            connect(diagnostic_.get(), &DiagnosticWindow::left, this, &Session::showMain);
            // The window is only marked here and replaced on the next visit: it is still emitting
            // this signal, so it must not be deleted from the handler.
            connect(diagnostic_.get(), &DiagnosticWindow::unloaded, this,
                    [this] { diagnosticUnloaded_ = true; });
        }
        // The port may have changed since the last visit.
        diagnostic_->setWindowTitle(
            display::programTitle(QStringLiteral(" - Diagnostic Mode") + analyser_.portCaption()));
        window = diagnostic_.get();
        break;
    case MainWindow::Mode::Calibration:
        calibrate_ = std::make_unique<CalibrationWindow>(analyser_);
        connect(calibrate_.get(), &CalibrationWindow::left, this, &Session::showMain);
        window = calibrate_.get();
        break;
    case MainWindow::Mode::StubLengths:
        // This window is given no analyser, which is why its mode is exempt from the two tests at
        // the top.
        stubs_ = std::make_unique<StubTableWindow>();
        connect(stubs_.get(), &StubTableWindow::left, this, &Session::showMain);
        window = stubs_.get();
        break;
    }
    current_ = window;
    mainWindow_.hide();
    window->show();
    window->activateWindow();
}

void Session::showMain() {
    // A mode window that emits left while the program is ending must not bring the main window
    // back.
    if (analyser_.quitting())
        return;
    mainWindow_.show();
    mainWindow_.activateWindow();
}

void Session::endProgram() {
    // Where the window was is where it opens next time, if it still fits a screen then.
    settings_.setMainWindowPosition(mainWindow_.pos());
    // Marked before the windows are hidden, so that showMain() does nothing from here on.
    analyser_.setQuitting();
    if (port_ && port_->isOpen())
        port_->close();
    // Goes through the application's whole list, so open dialogs and windows the session does not
    // own are hidden as well.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
