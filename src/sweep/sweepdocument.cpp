#include "sweep/sweepdocument.h"

#include "sweep/displayconversion.h"
#include "numbertext/textformat.h"

SweepDocument::SweepDocument() : table_(std::make_unique<SweepData>()) {}

void SweepDocument::replace() {
    table_ = std::make_unique<SweepData>();
    details_.clear();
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
    Kept kept{std::move(table_), std::move(details_), setup_, analysis_, unsaved_};
    table_ = std::make_unique<SweepData>();
    details_ = SweepDetails();
    analysis_ = {};
    note_.clear();
    linesLeftOut_ = false;
    unsaved_ = false;
    emit changed(Change::Points | Change::Dips | Change::Note | Change::Markers);
    return kept;
}

void SweepDocument::putBack(Kept kept) {
    table_ = std::move(kept.table);
    details_ = std::move(kept.details);
    setup_ = kept.setup;
    analysis_ = kept.analysis;
    unsaved_ = kept.unsaved;
    note_.clear();
    linesLeftOut_ = false;
    emit changed(Change::Points | Change::Dips | Change::Note | Change::Markers);
}

void SweepDocument::storePoint(int column, const PointDetails& details) {
    details_.set(column, details);
    analysed_ = false;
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
    *table_ = std::move(table);
    setup_ = setup;
    details_ = SweepDetails::fromStored(*table_, setup.linear);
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

void SweepDocument::convertDisplay(bool linear) {
    displayconversion::convertTable(*table_, details_.points(), linear);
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
    markers_.keepWithin(textformat::readNumber(setup_.startText), textformat::readNumber(setup_.endText));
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
