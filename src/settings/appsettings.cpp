#include "settings/appsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>

namespace {
QString folderKey(AppSettings::FileKind kind) {
    switch (kind) {
    case AppSettings::FileKind::Sweep:
        return QStringLiteral("folders/sweep");
    case AppSettings::FileKind::Csv:
        return QStringLiteral("folders/csv");
    case AppSettings::FileKind::Image:
        return QStringLiteral("folders/image");
    }
    return {};
}

const QString PositionKey = QStringLiteral("mainWindow/position");
const QString LastPortKey = QStringLiteral("link/lastPort");
const QString BandPlanKey = QStringLiteral("scope/bandPlanRegion");
const QString SwrScaleKey = QStringLiteral("scope/swrScale");
const QString AveragingKey = QStringLiteral("sweep/readingsPerPoint");
const QString ToneKey = QStringLiteral("tune/tone");
const QString ToneFollowsKey = QStringLiteral("tune/toneFollows");
const QString UnsavedSweepKey = QStringLiteral("sweep/unsavedSweep");
const QString BandReportKey = QStringLiteral("bandReport/bands");
const QString StartKey = QStringLiteral("sweep/startKHz");
const QString EndKey = QStringLiteral("sweep/endKHz");
const QString StepKey = QStringLiteral("sweep/stepKHz");
const QString DisplayKey = QStringLiteral("sweep/display");
const QString FeedlineKindKey = QStringLiteral("feedline/kind");
const QString FeedlineCableKey = QStringLiteral("feedline/cable");
const QString FeedlineLengthKey = QStringLiteral("feedline/length");
const QString FeedlineUnitKey = QStringLiteral("feedline/unit");
const QString FeedlineOtherKey = QStringLiteral("feedline/other");
const QString FeedlineMeasuredKey = QStringLiteral("feedline/measured");
const QStringList FeedlineKinds{QStringLiteral("none"), QStringLiteral("cable"),
                                QStringLiteral("other"), QStringLiteral("measured")};
// Longer than any line a user would lay; a longer one in the file is no length.
constexpr double LongestFeedline = 100000;
// A sweep's points, with room to spare, at 40 characters each: a longer curve in the file is
// not one.
constexpr int LongestCurveText = 100000 * 40;

QString numberText(double value) {
    return QString::number(value, 'g', 12);
}

// A finite number from 0 up, else nothing.
std::optional<double> amount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 ? std::optional(value) : std::nullopt;
}

// "a b" pairs joined by ';', all of numbers from 0 up, rising in their first when `rising`;
// nothing when any part is not.
std::optional<std::vector<std::pair<double, double>>> pairsOfText(const QString& text,
                                                                  bool rising) {
    if (text.size() > LongestCurveText)
        return std::nullopt;
    std::vector<std::pair<double, double>> pairs;
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (pair.trimmed().isEmpty())
            continue;
        const QStringList parts = pair.simplified().split(QLatin1Char(' '));
        if (parts.size() != 2)
            return std::nullopt;
        const auto first = amount(parts[0]);
        const auto second = amount(parts[1]);
        if (!first || !second || (rising && !pairs.empty() && *first <= pairs.back().first))
            return std::nullopt;
        pairs.emplace_back(*first, *second);
    }
    return pairs;
}
const QString Linear = QStringLiteral("linear");
const QString Logarithmic = QStringLiteral("logarithmic");
} // namespace

AppSettings::AppSettings() {
    open(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Quendral/Quendral.conf"));
}

AppSettings::AppSettings(const QString& iniPath) {
    open(iniPath);
}

AppSettings::~AppSettings() = default;

void AppSettings::open(const QString& path) {
    path_ = path;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        tellProblem(
            QStringLiteral("the settings file %1 is not a regular file; settings are neither read "
                           "from it nor kept in it.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Told at once, not at the first change the user makes.
    if (!writable(info))
        tellProblem(cannotWriteText());
}

QVariant AppSettings::read(const QString& key) const {
    return settings_ ? settings_->value(key) : thisRunOnly_.value(key);
}

void AppSettings::write(const QString& key, const QVariant& value) {
    if (!settings_) {
        thisRunOnly_.insert(key, value);
        return;
    }
    settings_->setValue(key, value);
    settings_->sync();
    if (settings_->status() == QSettings::AccessError)
        tellProblem(cannotWriteText());
}

QString AppSettings::cannotWriteText() const {
    return QStringLiteral(
               "the settings cannot be written to %1; what is chosen now will not be remembered.")
        .arg(QDir::toNativeSeparators(path_));
}

bool AppSettings::writable(const QFileInfo& file) {
    if (file.exists())
        return file.isWritable();
    // The file is made where the nearest folder that exists allows it.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && folder.absoluteFilePath() != folder.absolutePath())
        folder = QFileInfo(folder.absolutePath());
    return folder.isDir() && folder.isWritable();
}

void AppSettings::tellProblem(const QString& text) {
    if (problems_.contains(text))
        return;
    problems_ << text;
    std::fprintf(stderr, "Quendral: %s\n", qPrintable(text));
}

QString AppSettings::problem() const {
    return problems_.join(u'\n');
}

QString AppSettings::pathValue(const QString& key) const {
    const QVariant stored = read(key);
    if (stored.typeId() != QMetaType::QString)
        return {};
    const QString text = stored.toString();
    return text.size() <= LongestPath && !text.contains(QChar(u'\0')) ? text : QString();
}

QString AppSettings::folderFor(FileKind kind) const {
    const QString remembered = pathValue(folderKey(kind));
    if (!remembered.isEmpty() && QFileInfo(remembered).isAbsolute() &&
        QFileInfo(remembered).isDir())
        return remembered;
    return defaultFolder();
}

void AppSettings::rememberFolderOf(FileKind kind, const QString& chosenPath) {
    if (chosenPath.isEmpty())
        return;
    write(folderKey(kind), QFileInfo(chosenPath).absolutePath());
}

std::optional<QPoint> AppSettings::mainWindowPosition() const {
    const QVariant stored = read(PositionKey);
    if (stored.typeId() != QMetaType::QPoint)
        return std::nullopt;
    return stored.toPoint();
}

void AppSettings::setMainWindowPosition(QPoint topLeft) {
    write(PositionKey, topLeft);
}

int AppSettings::bandPlanRegion() const {
    bool ok = false;
    const int region = read(BandPlanKey).toInt(&ok);
    return ok && region >= 1 && region <= 3 ? region : 1;
}

void AppSettings::setBandPlanRegion(int region) {
    write(BandPlanKey, region);
}

QString AppSettings::swrScale() const {
    return read(SwrScaleKey).toString();
}

void AppSettings::setSwrScale(const QString& name) {
    write(SwrScaleKey, name);
}

bool AppSettings::toneOn() const {
    return read(ToneKey).toString() == QStringLiteral("on");
}

void AppSettings::setToneOn(bool on) {
    write(ToneKey, on ? QStringLiteral("on") : QStringLiteral("off"));
}

bool AppSettings::toneFollowsResonance() const {
    return read(ToneFollowsKey).toString() == QStringLiteral("resonance");
}

void AppSettings::setToneFollowsResonance(bool atResonance) {
    write(ToneFollowsKey, atResonance ? QStringLiteral("resonance") : QStringLiteral("target"));
}

int AppSettings::readingsPerPoint() const {
    bool ok = false;
    const int readings = read(AveragingKey).toInt(&ok);
    return ok && (readings == 1 || readings == 2 || readings == 4 || readings == 8) ? readings : 1;
}

void AppSettings::setReadingsPerPoint(int readings) {
    write(AveragingKey, readings);
}

QStringList AppSettings::bandReportBands() const {
    QStringList names;
    // Band names are short; anything else in the file is not one.
    for (const QString& name :
         read(BandReportKey).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (name.size() <= 8)
            names << name.trimmed();
    return names;
}

void AppSettings::setBandReportBands(const QStringList& names) {
    write(BandReportKey, names.join(QLatin1Char(',')));
}

AppSettings::UnsavedSweep AppSettings::unsavedSweep() const {
    const QString choice = read(UnsavedSweepKey).toString();
    if (choice == QStringLiteral("keep"))
        return UnsavedSweep::KeepAsReference;
    if (choice == QStringLiteral("discard"))
        return UnsavedSweep::Discard;
    return UnsavedSweep::Ask;
}

void AppSettings::setUnsavedSweep(UnsavedSweep choice) {
    write(UnsavedSweepKey, choice == UnsavedSweep::KeepAsReference ? QStringLiteral("keep")
                           : choice == UnsavedSweep::Discard       ? QStringLiteral("discard")
                                                                   : QStringLiteral("ask"));
}

std::optional<int> AppSettings::countValue(const QString& key) const {
    const QVariant stored = read(key);
    if (stored.typeId() != QMetaType::QString && stored.typeId() != QMetaType::Int)
        return std::nullopt;
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

AppSettings::SweepSetup AppSettings::sweepSetup() const {
    SweepSetup setup;
    const auto start = countValue(StartKey);
    const auto end = countValue(EndKey);
    if (start && end && *end > *start)
        setup.rangeKHz = std::pair(*start, *end);
    setup.stepKHz = countValue(StepKey);
    const QVariant display = read(DisplayKey);
    if (display == Linear || display == Logarithmic)
        setup.linear = display == Linear;
    return setup;
}

void AppSettings::setSweepSetup(const SweepSetup& setup) {
    // Written when it changes, not at every redraw that keeps it.
    if (setup == sweepSetup())
        return;
    if (setup.rangeKHz) {
        write(StartKey, setup.rangeKHz->first);
        write(EndKey, setup.rangeKHz->second);
    }
    if (setup.stepKHz)
        write(StepKey, *setup.stepKHz);
    if (setup.linear)
        write(DisplayKey, *setup.linear ? Linear : Logarithmic);
}

QString AppSettings::curveText(const std::vector<std::pair<double, double>>& curve) {
    QStringList pairs;
    for (const auto& [frequencyMHz, lossDb] : curve)
        pairs << numberText(frequencyMHz) + QLatin1Char(' ') + numberText(lossDb);
    return pairs.join(QLatin1Char(';'));
}

std::optional<std::vector<std::pair<double, double>>>
AppSettings::curveOfText(const QString& text) {
    return pairsOfText(text, true);
}

AppSettings::FeedlineSetup AppSettings::feedline() const {
    FeedlineSetup setup;
    const qsizetype kind = FeedlineKinds.indexOf(read(FeedlineKindKey).toString());
    if (kind >= 0)
        setup.kind = FeedlineSetup::Kind(kind);
    const QString cable = read(FeedlineCableKey).toString();
    if (cable.size() <= 40)
        setup.cable = cable;
    const auto length = amount(read(FeedlineLengthKey).toString());
    if (length && *length <= LongestFeedline)
        setup.length = *length;
    setup.feet = read(FeedlineUnitKey).toString() == QStringLiteral("ft");
    const QString otherText = read(FeedlineOtherKey).toString();
    const auto other = otherText.size() <= 200 ? pairsOfText(otherText, false) : std::nullopt;
    if (other && other->size() == 2) {
        setup.otherFirst = (*other)[0];
        setup.otherSecond = (*other)[1];
    }
    if (const auto measured = curveOfText(read(FeedlineMeasuredKey).toString()))
        setup.measured = *measured;
    return setup;
}

void AppSettings::setFeedline(const FeedlineSetup& setup) {
    write(FeedlineKindKey, FeedlineKinds[int(setup.kind)]);
    write(FeedlineCableKey, setup.cable);
    write(FeedlineLengthKey, numberText(setup.length));
    write(FeedlineUnitKey, setup.feet ? QStringLiteral("ft") : QStringLiteral("m"));
    // The two typed points in the order typed, which need not be rising.
    write(FeedlineOtherKey, numberText(setup.otherFirst.first) + QLatin1Char(' ') +
                                numberText(setup.otherFirst.second) + QLatin1Char(';') +
                                numberText(setup.otherSecond.first) + QLatin1Char(' ') +
                                numberText(setup.otherSecond.second));
    write(FeedlineMeasuredKey, curveText(setup.measured));
}

QString AppSettings::lastPort() const {
    return pathValue(LastPortKey);
}

void AppSettings::setLastPort(const QString& portName) {
    write(LastPortKey, portName);
}

QString AppSettings::location() const {
    return QDir::toNativeSeparators(path_);
}

bool AppSettings::runFromBuildTree() {
    // A build folder holds CMake's cache a few levels above its programs; an installed program's
    // folder (/usr/bin, ~/.local/bin) never does, whoever may write there.
    QDir folder(QCoreApplication::applicationDirPath());
    for (int level = 0; level < 4; ++level) {
        if (folder.exists(QStringLiteral("CMakeCache.txt")))
            return true;
        if (!folder.cdUp())
            break;
    }
    return false;
}

QString AppSettings::defaultFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty() && runFromBuildTree() && QFileInfo(program).isWritable())
        return program;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
