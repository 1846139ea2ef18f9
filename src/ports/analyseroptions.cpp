#include "ports/analyseroptions.h"

#include "sim/antennamodel.h"

namespace {
AnalyserPlace refused(const QString& why) {
    AnalyserPlace place;
    place.error = why;
    return place;
}
} // namespace

SimulateSplit takeSimulateOption(const QStringList& arguments) {
    const QString withModel = QStringLiteral("--simulate=");
    SimulateSplit split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (i > 0 && (a == QStringLiteral("--simulate") || a == QStringLiteral("-simulate"))) {
            split.simulate.given = true;
        } else if (i > 0 && a.startsWith(withModel)) {
            split.simulate.given = true;
            split.simulate.model = a.mid(withModel.size());
        } else {
            split.rest << a;
        }
    }
    return split;
}

QString driftHelp() {
    return QStringLiteral("With --simulate, move the simulated antenna's resonance to and fro over "
                          "200 kHz at this rate, as an antenna being adjusted does.");
}

AnalyserPlace readAnalyserPlace(const QStringList& ports, const SimulateOption& simulate,
                                const QStringList& drifts) {
    // Given twice, the port is a mistake, not the last one winning.
    if (ports.size() > 1)
        return refused(QStringLiteral("--port is given more than once."));
    if (simulate.model && simulate.model->isEmpty())
        return refused(QStringLiteral("--simulate= names no simulated antenna."));
    if (simulate.given && !ports.isEmpty())
        return refused(QStringLiteral("--port and --simulate cannot be used together."));
    if (drifts.size() > 1)
        return refused(QStringLiteral("--drift is given more than once."));
    double drift = 0;
    if (!drifts.isEmpty()) {
        if (!simulate.given)
            return refused(
                QStringLiteral("--drift moves the simulated antenna: it needs --simulate."));
        bool ok = false;
        drift = drifts.first().toDouble(&ok);
        if (!ok || !(drift >= 0 && drift <= MaxDriftKHzPerSecond))
            return refused(QStringLiteral("--drift takes a rate in kHz a second from 0 to %1, not "
                                          "'%2'.")
                               .arg(MaxDriftKHzPerSecond)
                               .arg(drifts.first()));
    }

    AnalyserPlace place;
    if (simulate.given) {
        const QString model = simulate.model.value_or(StartOptions().model);
        if (!AntennaModel::fromName(model))
            return refused(QStringLiteral("Unknown simulated antenna '%1'; choose one of %2.")
                               .arg(model, AntennaModel::names().join(QStringLiteral(", "))));
        place.source = StartOptions::Source::Simulator;
        place.model = model.toLower();
        place.driftKHzPerSecond = drift;
    } else if (!ports.isEmpty()) {
        if (ports.first().isEmpty())
            return refused(QStringLiteral("--port names no port."));
        place.source = StartOptions::Source::OnePort;
        place.port = ports.first();
    }
    return place;
}

void applyAnalyserPlace(const AnalyserPlace& place, StartOptions& options) {
    options.source = place.source;
    options.port = place.port;
    if (place.source == StartOptions::Source::Simulator) {
        options.model = place.model;
        options.driftKHzPerSecond = place.driftKHzPerSecond;
    }
}
