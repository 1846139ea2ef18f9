#include "connection.h"

#include "displaytexts.h"
#include "portconnector.h"
#include "quendral.h"
#include "serialportlink.h"
#include "mainwindow.h"

Connection::Connection(Quendral& module, MainWindow& mainWindow) : QObject(&mainWindow), module_(module), mainWindow_(mainWindow) {
    showConnected();
}

Connection::Connection(Quendral& module, MainWindow& mainWindow, PortConnector& connector, SerialPortLink& link, Tell tell)
    : QObject(&mainWindow), module_(module), mainWindow_(mainWindow), connector_(&connector), link_(&link),
      tell_(std::move(tell)) {
    module_.setPortLostHandler([this] { showLost(); });
    link_->setFailureListener([this] { module_.markPortLost(); });
    connect(&mainWindow_, &MainWindow::reconnectRequested, this, &Connection::reconnect);
    showConnected();
}

void Connection::showConnected() {
    module_.setPortCaption(connector_ ? PortProbe::portCaption(connector_->portName())
                                      : QString::fromUtf16(SimulatorCaption));
    mainWindow_.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) + module_.portCaption());
    mainWindow_.setReconnectEnabled(false);
}

void Connection::showLost() {
    module_.setPortCaption(QString::fromUtf16(LostCaption));
    mainWindow_.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) + module_.portCaption());
    mainWindow_.setReconnectEnabled(true);
}

void Connection::reconnect() {
    if (!connector_ || !module_.portLost() || mainWindow_.measuring())
        return;
    if (!connector_->connect()) {
        if (tell_)
            tell_(QString::fromUtf16(NoPortMessage), connector_->failureDetails());
        return;
    }
    link_->forgetPast();
    module_.portFoundAgain();
    showConnected();
}

QString Connection::portInUse() const {
    if (!connector_)
        return QStringLiteral("the built-in simulated analyser");
    if (module_.portLost())
        return QStringLiteral("none (%1 was lost)").arg(connector_->portName());
    return connector_->portName();
}
