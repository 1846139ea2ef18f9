#pragma once

#include "ports/portprobe.h"
#include "ports/startoptions.h"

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
    // As connect(), over these ports only: the one the user chose, or the one that was lost.
    // `listenLate` tells a late answer from none, at the cost of a little more waiting.
    bool connectTo(const QStringList& ports, bool listenLate = true);
    // Closes the port, as when the simulated analyser takes its place.
    void close();
    // The port the analyser last answered on.
    QString portName() const { return found_; }
    // The ports connect() tries, in order.
    QStringList portsToTry() const;
    // What became of each port tried, one line each, after connect() found nothing.
    QString failureDetails() const { return failureDetails(refusals_, attempts_); }
    const StartOptions& options() const { return options_; }

    static QString failureDetails(const QStringList& refusals,
                                  const QList<PortProbe::Attempt>& attempts);

  private:
    QSerialPort& port_;
    StartOptions options_;
    AppSettings& settings_;
    QString found_;
    QStringList refusals_;
    QList<PortProbe::Attempt> attempts_;
};
