#include "sweep/sweepdocument.h"

#include "numbertext/textformat.h"
#include "sweepdata/pointmerge.h"
#include "sweepdata/sweepplan.h"

#include <algorithm>

SweepDocument::SweepDocument() = default;

SweepData SweepDocument::table() const {
    SweepData table;
    const auto& points = details_.points();
    for (std::size_t n = 0; n < points.size() && n < static_cast<std::size_t>(SweepData::Columns);
         ++n)
        table[static_cast<int>(n)] = {static_cast<float>(points[n].frequencyMHz), plottedValue(n)};
    return table;
}

float SweepDocument::plottedValue(std::size_t index) const {
    if (index < fileValues_.size() && setup_.linear == fileLinear_)
        return fileValues_[index];
    return static_cast<float>(sweepplan::plottedValue(details_.points()[index].swr, setup_.linear));
}

void SweepDocument::replace() {
    details_.clear();
    fileValues_.clear();
    analysis_ = {};
    analysed_ = true;
    note_.clear();
    linesLeftOut_ = false;
    unsaved_ = false;
    fileName_.clear();
    measuredOn_.reset();
    keepMarkersInRange();
    emit changed(Change::Points | Change::Dips | Change::Note | Change::Markers);
}

SweepDocument::Kept SweepDocument::takeSweep() {
    Kept kept{
        std::move(details_), std::move(fileValues_), fileLinear_, setup_, analysis_, unsaved_};
    details_ = SweepDetails();
    fileValues_.clear();
    analysis_ = {};
    note_.clear();
    linesLeftOut_ = false;
    unsaved_ = false;
    emit changed(Change::Points | Change::Dips | Change::Note | Change::Markers);
    return kept;
}

void SweepDocument::putBack(Kept kept) {
    details_ = std::move(kept.details);
    fileValues_ = std::move(kept.fileValues);
    fileLinear_ = kept.fileLinear;
    setup_ = kept.setup;
    analysis_ = kept.analysis;
    unsaved_ = kept.unsaved;
    note_.clear();
    linesLeftOut_ = false;
    emit changed(Change::Points | Change::Dips | Change::Note | Change::Markers);
}

void SweepDocument::storePoint(int column, const PointDetails& details) {
    details_.set(column, details);
    fileValues_.clear();
    analysed_ = false;
}

void SweepDocument::mergeFinePoints(const std::vector<PointDetails>& fine) {
    std::vector<PointDetails> points = details_.points();
    mergePoints(points, fine);
    details_.replacePoints(std::move(points));
    fileValues_.clear();
    analysed_ = false;
}

void SweepDocument::replaceStretch(double lowMHz, double highMHz,
                                   std::vector<PointDetails> points) {
    std::vector<PointDetails> kept;
    kept.reserve(details_.points().size());
    for (const PointDetails& p : details_.points())
        if (p.frequencyMHz < lowMHz || p.frequencyMHz > highMHz)
            kept.push_back(p);
    std::sort(points.begin(), points.end(), [](const PointDetails& a, const PointDetails& b) {
        return a.frequencyMHz < b.frequencyMHz;
    });
    mergePoints(kept, points);
    details_.replacePoints(std::move(kept));
    fileValues_.clear();
    analysed_ = false;
    emit changed(Change::Points);
}

void SweepDocument::pointsSettled() {
    analysis_ = sweepanalysis::analyse(details_.points());
    analysed_ = true;
    unsaved_ = unsaved_ || !details_.empty();
    measuredOn_ = QDate::currentDate();
    emit changed(Change::Points | Change::Dips);
}

void SweepDocument::load(SweepData table, const Setup& setup, bool linesLeftOut,
                         const QString& fileName) {
    setup_ = setup;
    details_ = SweepDetails::fromStored(table, setup.linear);
    fileValues_.clear();
    for (std::size_t n = 0; n < details_.points().size(); ++n)
        fileValues_.push_back(table[static_cast<int>(n)].value);
    fileLinear_ = setup.linear;
    analysis_ = sweepanalysis::analyse(details_.points());
    analysed_ = true;
    linesLeftOut_ = linesLeftOut;
    unsaved_ = false;
    fileName_ = fileName;
    measuredOn_.reset();
    note_.clear();
    keepMarkersInRange();
    emit changed(Change::Setup | Change::Points | Change::Dips | Change::Note | Change::Markers);
}

void SweepDocument::setDisplay(bool linear) {
    setup_.linear = linear;
    emit changed(Change::Points);
}

void SweepDocument::setNote(const QString& note) {
    note_ = note;
    emit changed(Change::Note);
}

void SweepDocument::addReference(const QString& name, const std::vector<PointDetails>& points) {
    references_.add(name, points);
    emit changed(Change::References);
}

void SweepDocument::clearReferences() {
    references_.clear();
    emit changed(Change::References);
}

void SweepDocument::keepMarkersInRange() {
    markers_.keepWithin(textformat::readNumber(setup_.startText),
                        textformat::readNumber(setup_.endText));
}

void SweepDocument::placeMarker(double frequencyMHz) {
    if (markers_.place(details_.points(), frequencyMHz))
        emit changed(Change::Markers);
}

void SweepDocument::removeMarker(int number) {
    if (markers_.remove(number))
        emit changed(Change::Markers);
}

void SweepDocument::moveMarker(int points) {
    if (markers_.move(details_.points(), points))
        emit changed(Change::Markers);
}

void SweepDocument::moveMarkerToEnd(bool last) {
    if (markers_.moveToEnd(details_.points(), last))
        emit changed(Change::Markers);
}

void SweepDocument::markLowestSwr() {
    // On the point nearest the lowest SWR that the report and the analysis name
    // (Analysis::lowestSwr); while a pass is still measuring, that of its points so far.
    const sweepanalysis::Analysis& analysis =
        analysed_ ? analysis_ : sweepanalysis::analyse(details_.points());
    if (analysis.lowestSwr)
        placeMarker(analysis.lowestFrequencyMHz);
}

void SweepDocument::clearMarkers() {
    if (markers_.empty())
        return;
    markers_.clear();
    emit changed(Change::Markers);
}

void SweepDocument::setMarkers(const MarkerSet& markers) {
    markers_ = markers;
    emit changed(Change::Markers);
}
