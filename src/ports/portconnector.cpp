#include "ports/portconnector.h"

#include "link/protocol/protocol.h"
#include "settings/appsettings.h"

#include <QSerialPort>

PortConnector::PortConnector(QSerialPort& port, const StartOptions& options, AppSettings& settings)
    : port_(port), options_(options), settings_(settings) {}

QStringList PortConnector::portsToTry() const {
    if (options_.source == StartOptions::Source::OnePort)
        return {options_.port};
    QStringList ports = PortProbe::candidatePorts();
    const QString last = settings_.lastPort();
    if (!last.isEmpty()) {
        ports.removeAll(last);
        ports.prepend(last);
    }
    return ports;
}

void PortConnector::close() {
    if (port_.isOpen())
        port_.close();
}

bool PortConnector::connect() {
    return connectTo(portsToTry());
}

bool PortConnector::connectTo(const QStringList& ports, bool listenLate) {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    PortProbe probe(port_);
    probe.setListenLate(listenLate);
    QString found;
    for (const QString& name : ports) {
        if (probe.probePort(name)) {
            found = name;
            break;
        }
    }
    refusals_ = probe.refusals();
    attempts_ = probe.attempts();
    if (found.isEmpty())
        return false;
    found_ = found;
    settings_.setLastPort(found_);
    return true;
}

namespace {
QString whatCameBack(const PortProbe::Attempt& attempt) {
    if (!attempt.opened)
        return attempt.reason.isEmpty()
                   ? QStringLiteral("%1 could not be opened.").arg(attempt.port)
                   : QStringLiteral("%1 could not be opened: %2.")
                         .arg(attempt.port, attempt.reason);
    if (attempt.charactersBack == 0 && attempt.charactersLate > 0)
        return QStringLiteral(
                   "%1 answered too late, after the half second the analyser has to answer in.")
            .arg(attempt.port);
    if (attempt.charactersBack == 0)
        return QStringLiteral("Nothing came back from %1 within half a second.").arg(attempt.port);
    return QStringLiteral("%1 character%2 came back from %3; the analyser answers with %4.")
        .arg(attempt.charactersBack)
        .arg(attempt.charactersBack == 1 ? QString() : QStringLiteral("s"))
        .arg(attempt.port)
        .arg(protocol::ReplyLength);
}
} // namespace

QString PortConnector::failureDetails(const QStringList& refusals,
                                      const QList<PortProbe::Attempt>& attempts) {
    if (attempts.isEmpty())
        return QStringLiteral("No serial port was there to try.");
    // One line a port tried, in the order tried; where the system refused it, that reason.
    QStringList lines;
    for (const PortProbe::Attempt& attempt : attempts) {
        QString line = whatCameBack(attempt);
        for (const QString& refusal : refusals)
            if (refusal.startsWith(attempt.port + u' '))
                line = refusal;
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}
