#pragma once

#include "commandline.h"
#include "portprobe.h"

#include <QString>
#include <QStringList>

class AppSettings;
class QSerialPort;

// Finds the analyser's port, at start-up and again when the user asks to reconnect: with --port
// only that port; otherwise the port that answered last time first, then the usual order.
class PortConnector {
  public:
    PortConnector(QSerialPort& port, const StartOptions& options, AppSettings& settings);

    // Closes the port if it is open, then probes. True when the analyser answered: the port is
    // then open, and remembered for the next start.
    bool connect();
    // The port the analyser last answered on.
    QString portName() const { return found_; }
    // The ports connect() tries, in order.
    QStringList portsToTry() const;
    // The lines under "No available comms port found" after connect() found nothing.
    QString failureDetails() const { return failureDetails(options_, refusals_, attempts_); }

    static QString failureDetails(const StartOptions& options, const QStringList& refusals,
                                  const QList<PortProbe::Attempt>& attempts);

  private:
    QSerialPort& port_;
    StartOptions options_;
    AppSettings& settings_;
    QString found_;
    QStringList refusals_;
    QList<PortProbe::Attempt> attempts_;
};
