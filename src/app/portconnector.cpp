/*
 * Probes serial ports one after another until the analyser replies on one, and words the report
 * when none does. connect() walks the list from portsToTry(), stops at the first answer and keeps
 * the probe's refusals and attempts. failureDetails() builds its lines from those two lists, so it
 * describes the latest connect().
 */
#include "portconnector.h"

#include "appsettings.h"
#include "protocol.h"

#include <QSerialPort>

PortConnector::PortConnector(QSerialPort& port, const StartOptions& options, AppSettings& settings)
    : port_(port), options_(options), settings_(settings) {}

QStringList PortConnector::portsToTry() const {
    if (options_.source == StartOptions::Source::OnePort)
        return {options_.port};
    QStringList ports = PortProbe::candidatePorts();
    const QString last = settings_.lastPort();
    if (!last.isEmpty()) {
        // Taking the remembered port out before putting it in front keeps it from being probed
        // twice: with candidates A, B, C and B remembered, the order is B, A, C. A remembered port
        // that is not among the candidates is tried too.
        ports.removeAll(last);
        ports.prepend(last);
    }
    return ports;
}

bool PortConnector::connect() {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    PortProbe probe(port_);
    QString found;
    for (const QString& name : portsToTry()) {
        if (probe.probePort(name)) {
            found = name;
            break;
        }
    }
    refusals_ = probe.refusals();
    attempts_ = probe.attempts();
    // found_ and the stored last port are left as they were, so portName() still gives the port of
    // the last success.
    if (found.isEmpty())
        return false;
    found_ = found;
    settings_.setLastPort(found_);
    return true;
}

namespace {
// Of the ports that were refused, a USB adapter is the likeliest to be the analyser.
QString likeliestRefusal(const QStringList& refusals) {
    // The first USB refusal wins, then the first of any kind. An empty list gives an empty string,
    // which the caller leaves out.
    for (const QString& refusal : refusals)
        if (refusal.contains(QStringLiteral("/dev/ttyUSB")) || refusal.contains(QStringLiteral("/dev/ttyACM")))
            return refusal;
    return refusals.isEmpty() ? QString() : refusals.first();
}

QString whatCameBack(const PortProbe::Attempt& attempt) {
    if (!attempt.opened)
        return QStringLiteral("%1 could not be opened.").arg(attempt.port);
    if (attempt.charactersBack == 0)
        return QStringLiteral("Nothing came back from %1.").arg(attempt.port);
    return QStringLiteral("%1 character%2 came back from %3; the analyser answers with %4.")
        .arg(attempt.charactersBack)
        .arg(attempt.charactersBack == 1 ? QString() : QStringLiteral("s"))
        .arg(attempt.port)
        .arg(protocol::ReplyLength);
}
} // namespace

QString PortConnector::failureDetails(const StartOptions& options, const QStringList& refusals,
                                      const QList<PortProbe::Attempt>& attempts) {
    QStringList lines;
    const QString refusal = likeliestRefusal(refusals);
    if (!refusal.isEmpty())
        lines << refusal;
    if (options.source == StartOptions::Source::OnePort) {
        // A refusal already explains a port that did not open, so this line is added only without
        // one or when the port did open.
        if (!attempts.isEmpty() && (refusal.isEmpty() || attempts.last().opened))
            lines << whatCameBack(attempts.last());
    } else {
        QStringList tried;
        for (const PortProbe::Attempt& attempt : attempts)
            tried << attempt.port;
        lines << (tried.isEmpty() ? QStringLiteral("No serial port was there to try.")
                                  : QStringLiteral("Tried %1; none answered.").arg(tried.join(QStringLiteral(", "))));
    }
    lines << QStringLiteral("To run the program without an analyser, start it with --simulate.");
    return lines.join(QLatin1Char('\n'));
}
