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

AnalyserPlace readAnalyserPlace(const QStringList& ports, const SimulateOption& simulate) {
    // Given twice, the port is a mistake, not the last one winning.
    if (ports.size() > 1)
        return refused(QStringLiteral("--port is given more than once."));
    if (simulate.model && simulate.model->isEmpty())
        return refused(QStringLiteral("--simulate= names no simulated antenna."));
    if (simulate.given && !ports.isEmpty())
        return refused(QStringLiteral("--port and --simulate cannot be used together."));

    AnalyserPlace place;
    if (simulate.given) {
        const QString model = simulate.model.value_or(StartOptions().model);
        if (!AntennaModel::fromName(model))
            return refused(QStringLiteral("Unknown simulated antenna '%1'; choose one of %2.")
                               .arg(model, AntennaModel::names().join(QStringLiteral(", "))));
        place.source = StartOptions::Source::Simulator;
        place.model = model.toLower();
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
    if (place.source == StartOptions::Source::Simulator)
        options.model = place.model;
}
