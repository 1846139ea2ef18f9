// The sweep file reader under arbitrary bytes: it must never crash, hang or misbehave, and
// whatever it accepts must come out as a file that it accepts again.
#include "files/sweepfile.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "sweep file reader: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LoadOutcome outcome = parseSweepFile(bytes);

    require(outcome.contents.has_value() == outcome.error.isEmpty(), "either contents or an error");
    require(outcome.contents.has_value() == (outcome.kind == LoadOutcome::Kind::Loaded),
            "contents exactly when loaded");
    if (!bytes.startsWith("SWEEP FILE"))
        require(outcome.kind == LoadOutcome::Kind::InvalidFormat &&
                    outcome.error == invalidSweepFileText(),
                "wrong first line rejected");
    if (!outcome.contents)
        return 0;

    const SweepFileContents& contents = *outcome.contents;
    require(contents.settings.startText.size() <= 5, "start text is characters 5 to 9");
    for (int column = 0; column < SweepData::Columns; ++column)
        require(std::isfinite(contents.data[column].frequencyMHz) &&
                    std::isfinite(contents.data[column].value),
                "every stored number is finite");

    const LoadOutcome again = parseSweepFile(formatSweepFile(contents.settings, contents.data));
    require(again.contents.has_value(), "a written file reads back");
    require(again.contents->settings.linear == contents.settings.linear, "display mode survives");
    require(again.contents->data.pointCount() <= contents.data.pointCount(),
            "no points appear from nowhere");
    return 0;
}
