#include "link/protocol/protocol.h"

#include <cmath>
#include <limits>

namespace protocol {

std::optional<std::int32_t> frequencyWord(double frequencyKHz) {
    const double hertz = frequencyKHz * 1000.0;
    const double word = std::floor(hertz * WordUnitsPerHertz);
    if (!(word >= std::numeric_limits<std::int32_t>::min() &&
          word <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(word);
}

QString wordText(std::int32_t word) {
    return QString::number(static_cast<std::uint32_t>(word), 16)
        .toUpper()
        .rightJustified(CommandLength, QLatin1Char('0'));
}

double FrequencyMHzOfWord(std::uint32_t word) {
    return static_cast<double>(static_cast<std::int32_t>(word)) / WordUnitsPerHertz / 1e6;
}

std::optional<double> hexToMillivolts(QStringView text) {
    double n = 0;
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        n *= 16;
        if (u >= u'0' && u <= u'9')
            n += u - u'0';
        else if (u >= u'A' && u <= u'F')
            n += u - 55;
        else
            return std::nullopt;
    }
    return std::floor(FullScaleMillivolts * (n / ReadingSteps));
}

QString invalidHexMessage(QStringView text) {
    return QStringLiteral("Invalid hex string ") + text.toString().toUpper();
}

std::optional<Reading> decodeReply(QStringView reply, QString* invalidText) {
    const QStringView forwardText = reply.left(4);
    const QStringView reverseText = reply.mid(4, 4);
    const auto forward = hexToMillivolts(forwardText);
    const auto reverse = forward ? hexToMillivolts(reverseText) : std::nullopt;
    if (!forward || !reverse) {
        if (invalidText)
            *invalidText = (forward ? reverseText : forwardText).toString();
        return std::nullopt;
    }
    return Reading{*forward, *reverse, computeSwr(*forward, *reverse)};
}

double computeSwr(double forwardMillivolts, double reverseMillivolts) {
    const double difference = forwardMillivolts - reverseMillivolts;
    if (difference == 0)
        return 100;
    return std::fabs((forwardMillivolts + reverseMillivolts) / difference);
}

double tunedMHz(double frequencyMHz) {
    const auto word = frequencyWord(frequencyMHz * 1000);
    return word ? FrequencyMHzOfWord(static_cast<std::uint32_t>(*word)) : frequencyMHz;
}

} // namespace protocol
