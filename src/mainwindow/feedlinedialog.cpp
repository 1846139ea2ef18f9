#include "mainwindow/feedlinedialog.h"

#include "feedline/cabletable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The kind list's entries beside the cables, by the name shown.
const QString NoneText = QStringLiteral("None");
const QString OtherText = QStringLiteral("Other");
const QString MeasuredText = QStringLiteral("Measured");

QDoubleSpinBox* spinBox(const char* name, double maximum, int decimals, const QString& suffix) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    return box;
}
} // namespace

FeedlineDialog::FeedlineDialog(const Feedline& feedline, QWidget* parent)
    : QDialog(parent), measured_(feedline.measured) {
    setWindowTitle(QStringLiteral("Feedline"));
    auto* form = new QFormLayout;

    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("Feedline_Kind"));
    kind_->addItem(NoneText);
    for (const cabletable::Cable& cable : cabletable::cables())
        kind_->addItem(cable.name);
    kind_->addItem(OtherText);
    kind_->addItem(MeasuredText);
    form->addRow(QStringLiteral("&Kind:"), kind_);

    lengthRow_ = new QWidget;
    auto* lengthLayout = new QHBoxLayout(lengthRow_);
    lengthLayout->setContentsMargins(0, 0, 0, 0);
    length_ = spinBox("Feedline_Length", 10000, 1, {});
    unit_ = new QComboBox;
    unit_->setObjectName(QStringLiteral("Feedline_Unit"));
    unit_->addItems({QStringLiteral("m"), QStringLiteral("ft")});
    lengthLayout->addWidget(length_);
    lengthLayout->addWidget(unit_);
    form->addRow(QStringLiteral("&Length:"), lengthRow_);

    otherRows_ = new QWidget;
    auto* otherForm = new QFormLayout(otherRows_);
    otherForm->setContentsMargins(0, 0, 0, 0);
    firstMHz_ = spinBox("Feedline_FirstMHz", 60, 3, QStringLiteral(" MHz"));
    firstDb_ = spinBox("Feedline_FirstDb", 1000, 2, QStringLiteral(" dB/100 m"));
    secondMHz_ = spinBox("Feedline_SecondMHz", 60, 3, QStringLiteral(" MHz"));
    secondDb_ = spinBox("Feedline_SecondDb", 1000, 2, QStringLiteral(" dB/100 m"));
    otherForm->addRow(QStringLiteral("&First frequency:"), firstMHz_);
    otherForm->addRow(QStringLiteral("Its loss:"), firstDb_);
    otherForm->addRow(QStringLiteral("&Second frequency:"), secondMHz_);
    otherForm->addRow(QStringLiteral("Its loss:"), secondDb_);
    form->addRow(otherRows_);

    measuredRows_ = new QWidget;
    auto* measuredLayout = new QVBoxLayout(measuredRows_);
    measuredLayout->setContentsMargins(0, 0, 0, 0);
    measuredText_ = new QLabel;
    measuredText_->setObjectName(QStringLiteral("Feedline_MeasuredText"));
    measureNow_ = new QPushButton(QStringLiteral("Measure the line now (far end open or shorted)"));
    measureNow_->setObjectName(QStringLiteral("Feedline_MeasureNow"));
    // Measuring from here needs the sweep engine, which this dialog does not reach yet.
    measureNow_->setEnabled(false);
    measuredLayout->addWidget(measuredText_);
    measuredLayout->addWidget(measureNow_);
    form->addRow(measuredRows_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    switch (feedline.kind) {
    case Feedline::Kind::None:
        kind_->setCurrentText(NoneText);
        break;
    case Feedline::Kind::Cable:
        if (const cabletable::Cable* cable = cabletable::find(feedline.cableName))
            kind_->setCurrentText(cable->name);
        break;
    case Feedline::Kind::Other:
        kind_->setCurrentText(OtherText);
        break;
    case Feedline::Kind::Measured:
        kind_->setCurrentText(MeasuredText);
        break;
    }
    length_->setValue(feedline.length);
    unit_->setCurrentIndex(feedline.unit == Feedline::LengthUnit::Feet ? 1 : 0);
    firstMHz_->setValue(feedline.otherFirst.frequencyMHz);
    firstDb_->setValue(feedline.otherFirst.lossDb);
    secondMHz_->setValue(feedline.otherSecond.frequencyMHz);
    secondDb_->setValue(feedline.otherSecond.lossDb);
    measuredText_->setText(measured_.empty()
                               ? QStringLiteral("No line measured yet.")
                               : QStringLiteral("Measured from %1 to %2 MHz, %3 points.")
                                     .arg(measured_.front().frequencyMHz)
                                     .arg(measured_.back().frequencyMHz)
                                     .arg(measured_.size()));
    connect(kind_, &QComboBox::currentIndexChanged, this, &FeedlineDialog::showKind);
    showKind();
}

void FeedlineDialog::showKind() {
    const QString kind = kind_->currentText();
    lengthRow_->setVisible(kind != NoneText && kind != MeasuredText);
    otherRows_->setVisible(kind == OtherText);
    measuredRows_->setVisible(kind == MeasuredText);
}

Feedline FeedlineDialog::feedline() const {
    Feedline line;
    const QString kind = kind_->currentText();
    if (kind == NoneText)
        line.kind = Feedline::Kind::None;
    else if (kind == OtherText)
        line.kind = Feedline::Kind::Other;
    else if (kind == MeasuredText)
        line.kind = Feedline::Kind::Measured;
    else {
        line.kind = Feedline::Kind::Cable;
        line.cableName = kind;
    }
    line.length = length_->value();
    line.unit =
        unit_->currentIndex() == 1 ? Feedline::LengthUnit::Feet : Feedline::LengthUnit::Metres;
    line.otherFirst = {firstMHz_->value(), firstDb_->value()};
    line.otherSecond = {secondMHz_->value(), secondDb_->value()};
    line.measured = measured_;
    return line;
}
