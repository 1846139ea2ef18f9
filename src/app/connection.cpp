#include "app/connection.h"

#include "link/analysersession.h"
#include "link/linkswitch.h"
#include "link/serial/serialportlink.h"
#include "mainwindow/mainwindow.h"
#include "ports/portconnector.h"
#include "ui/texts/displaytexts.h"

#include <QFileInfo>

namespace {
QString lostAdvice(const QString& portName) {
    return QStringLiteral(
               "The program tries %1 again every few seconds and carries on by itself once the "
               "analyser "
               "answers; Mode > Reconnect tries at once, Mode > Choose Port... takes another port.")
        .arg(portName);
}

const QString& offlineAdvice() {
    static const QString advice = QStringLiteral("Mode > Choose Port... finds the analyser, and "
                                                 "Mode > Reconnect tries the usual ports again; "
                                                 "sweep files load, export and become references "
                                                 "without it.");
    return advice;
}
} // namespace

Connection::Connection(AnalyserSession& analyser, MainWindow& mainWindow)
    : QObject(&mainWindow), analyser_(analyser), mainWindow_(mainWindow) {
    enter(State::Simulated);
}

Connection::Connection(AnalyserSession& analyser, MainWindow& mainWindow, PortConnector& connector,
                       LinkSwitch& active, SerialPortLink& serial, SimulatorLink simulator,
                       Tell tell)
    : QObject(&mainWindow), analyser_(analyser), mainWindow_(mainWindow), connector_(&connector),
      active_(&active), serial_(&serial), simulator_(std::move(simulator)), tell_(std::move(tell)) {
    analyser_.setPortLostHandler([this] {
        if (state_ == State::Connected)
            enter(State::Lost);
    });
    serial_->setFailureListener([this] { analyser_.markPortLost(); });
    connect(&mainWindow_, &MainWindow::reconnectRequested, this, &Connection::reconnect);
    retryTimer_.setInterval(RetryIntervalMs);
    connect(&retryTimer_, &QTimer::timeout, this, &Connection::retryLostPort);
    active_->setTarget(nullptr);
    enter(State::Offline);
}

void Connection::enter(State state) {
    state_ = state;
    switch (state) {
    case State::Connected:
        analyser_.setPortCaption(PortProbe::portCaption(connector_->portName()));
        analyser_.setPortAdvice(QString());
        mainWindow_.setConnectionNotice(QString());
        break;
    case State::Simulated:
        analyser_.setPortCaption(QString::fromUtf16(SimulatorCaption));
        analyser_.setPortAdvice(QString());
        mainWindow_.setConnectionNotice(QString());
        break;
    case State::Lost:
        analyser_.setPortCaption(QString::fromUtf16(LostCaption));
        analyser_.setPortAdvice(lostAdvice(connector_->portName()));
        mainWindow_.setConnectionNotice(
            QStringLiteral("The analyser's port %1 was lost; it is tried again every few seconds "
                           "(Mode > Reconnect).")
                .arg(connector_->portName()));
        break;
    case State::Offline:
        analyser_.setPortCaption(QString::fromUtf16(OfflineCaption));
        analyser_.setPortAdvice(offlineAdvice());
        analyser_.startWithoutPort();
        mainWindow_.setConnectionNotice(QStringLiteral(
            "No analyser: sweep files load, export and become references; Mode > Choose Port... "
            "finds the analyser."));
        break;
    }
    if (state == State::Lost)
        retryTimer_.start(RetryIntervalMs);
    else
        retryTimer_.stop();
    mainWindow_.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) +
                               analyser_.portCaption());
    mainWindow_.setReconnectEnabled(state == State::Lost || state == State::Offline);
    mainWindow_.setChoosePortEnabled(connector_ != nullptr);
    emit stateChanged(state);
}

void Connection::takePort() {
    serial_->forgetPast();
    active_->setTarget(serial_);
    analyser_.portFoundAgain();
    enter(State::Connected);
}

bool Connection::connectPort() {
    if (!connector_ || mainWindow_.measuring())
        return false;
    failedDetails_.clear();
    if (!connector_->connect())
        return false;
    takePort();
    return true;
}

bool Connection::choosePort(const QString& portName) {
    if (!connector_ || mainWindow_.measuring())
        return false;
    failedDetails_.clear();
    const QString previous = state_ == State::Connected ? connector_->portName() : QString();
    if (connector_->connectTo({portName})) {
        takePort();
        return true;
    }
    if (previous.isEmpty())
        return false;
    // The port in use was closed to try the chosen one: it is taken back, quietly; what became of
    // the chosen one is what the user is told.
    failedDetails_ = connector_->failureDetails();
    if (connector_->connectTo({previous}))
        takePort();
    else
        analyser_.markPortLost();
    return false;
}

void Connection::useSimulator() {
    if (simulator_) {
        if (serial_->isOpen())
            connector_->close();
        active_->setTarget(&simulator_());
        analyser_.portFoundAgain();
    }
    enter(State::Simulated);
}

void Connection::workOffline() {
    if (state_ != State::Offline)
        enter(State::Offline);
}

void Connection::reconnect() {
    if (!connector_ || (state_ != State::Lost && state_ != State::Offline) ||
        mainWindow_.measuring())
        return;
    failedDetails_.clear();
    if (state_ == State::Lost) {
        // The port that was lost first, then the usual ones.
        QStringList ports = connector_->portsToTry();
        ports.removeAll(connector_->portName());
        ports.prepend(connector_->portName());
        if (connector_->connectTo(ports)) {
            takePort();
            return;
        }
    } else if (connectPort()) {
        return;
    }
    if (tell_)
        tell_(QString::fromUtf16(NoPortMessage),
              connector_->failureDetails() + u'\n' + analyser_.portAdvice());
}

void Connection::retryLostPort() {
    if (state_ != State::Lost || mainWindow_.measuring() || !mainWindow_.isVisible())
        return;
    const QString lost = connector_->portName();
    // Nothing to open while the device is gone; a device that is back but silent (the analyser
    // switched off) is asked less often, as every probe holds the window for half a second.
    if (!QFileInfo::exists(lost)) {
        retryTimer_.setInterval(RetryIntervalMs);
        return;
    }
    if (!connector_->connectTo({lost}, false)) {
        retryTimer_.setInterval(SilentRetryIntervalMs);
        return;
    }
    takePort();
    mainWindow_.setConnectionNotice(QStringLiteral("The analyser answers again on %1.").arg(lost));
}

QString Connection::failureDetails() const {
    if (!failedDetails_.isEmpty())
        return failedDetails_;
    return connector_ ? connector_->failureDetails() : QString();
}

QString Connection::portInUse() const {
    switch (state_) {
    case State::Simulated:
        return QStringLiteral("the built-in simulated analyser");
    case State::Offline:
        return QStringLiteral("none (no analyser answered)");
    case State::Lost:
        return QStringLiteral("none (%1 was lost)").arg(connector_->portName());
    case State::Connected:
        break;
    }
    return connector_->portName();
}
