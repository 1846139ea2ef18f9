#include "mainwindow/sweepcontrols.h"

#include "mainwindow/controlplacement.h"
#include "numbertext/textformat.h"
#include "sweepdata/rangeentry.h"
#include "ui/drawing/twips.h"
#include "ui/drawing/uifonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolTip>

using controlplacement::frame;
using controlplacement::label;
using controlplacement::placed;

namespace {
constexpr int StartEntries = 60;
constexpr int TopFrequency = 60;
// Where the frames stand in the main window, in twips; they are placed relative to it here.
constexpr int LeftTwips = 960;
constexpr int TopTwips = 8760;
// Wide enough for a typed "59.999" beside the drop-down arrow, with the units moved along.
constexpr int ListWidth = 1230;
constexpr int UnitLeft = 2190;

QRect inBand(int leftTwips, int widthTwips) {
    return twipsRect(leftTwips - LeftTwips, 0, widthTwips, 1245);
}

int trimmedMatch(const QComboBox* list, const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).trimmed() == wanted)
            return i;
    return -1;
}
} // namespace

SweepControls::SweepControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SweepControls"));
    setGeometry(twipsRect(LeftTwips, TopTwips, 13155 - LeftTwips, 1245));
    const QFont bold12 = sansFont(12, true);

    QGroupBox* displayFrame = frame(this, QStringLiteral("DisplayModeFrame"),
                                    QStringLiteral("Display Mode"), inBand(960, 2565));
    displayOption_[0] = placed(new QRadioButton(QStringLiteral("Linear"), displayFrame),
                               QStringLiteral("DisplayOption_0"), twipsRect(180, 480, 1125, 390));
    displayOption_[1] = placed(new QRadioButton(QStringLiteral("Logarithmic"), displayFrame),
                               QStringLiteral("DisplayOption_1"), twipsRect(180, 840, 1755, 330));
    displayOption_[1]->setChecked(true);
    for (QRadioButton* option : displayOption_)
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                emit displayChanged();
        });

    QGroupBox* stepFrame = frame(this, QStringLiteral("StepFrame"),
                                 QStringLiteral("Frequency Increment"), inBand(3720, 4395));
    struct Step {
        const char* caption;
        QRect place;
    };
    const Step steps[6] = {
        {"Auto", twipsRect(150, 390, 1125, 390)},    {"1 KHz", twipsRect(1530, 390, 1155, 330)},
        {"5 KHz", twipsRect(2940, 390, 1215, 330)},  {"10 KHz", twipsRect(150, 870, 1275, 330)},
        {"50 KHz", twipsRect(1530, 870, 1275, 330)}, {"100 KHz", twipsRect(2940, 870, 1365, 330)}};
    for (int i = 0; i < 6; ++i) {
        stepOption_[i] = placed(new QRadioButton(QString::fromLatin1(steps[i].caption), stepFrame),
                                QStringLiteral("StepOption_%1").arg(i), steps[i].place);
        connect(stepOption_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (!checked)
                return;
            stepMHz_ = static_cast<float>(textformat::readNumber(stepOption_[i]->text()) / 1000);
            emit stepChanged();
        });
    }

    sweepControlFrame_ = frame(this, QStringLiteral("SweepControlFrame"),
                               QStringLiteral("Sweep control"), inBand(8280, 4875));
    sweepControlFrame_->installEventFilter(this);
    label(sweepControlFrame_, QStringLiteral("StartLabel"), QStringLiteral("Start"),
          twipsRect(180, 420, 675, 285), bold12);
    label(sweepControlFrame_, QStringLiteral("StartUnit"), QStringLiteral("MHz"),
          twipsRect(UnitLeft, 420, 555, 285), bold12);
    label(sweepControlFrame_, QStringLiteral("EndLabel"), QStringLiteral("End"),
          twipsRect(180, 870, 615, 285), bold12);
    label(sweepControlFrame_, QStringLiteral("EndUnit"), QStringLiteral("MHz"),
          twipsRect(UnitLeft, 870, 525, 285), bold12);
    startList_ = placed(new QComboBox(sweepControlFrame_), QStringLiteral("StartList"),
                        twipsRect(900, 360, ListWidth, 375));
    endList_ = placed(new QComboBox(sweepControlFrame_), QStringLiteral("EndList"),
                      twipsRect(900, 810, ListWidth, 375));
    // Editable: besides their entries the lists take a typed frequency, once Enter or leaving
    // the field commits it.
    for (QComboBox* combo : {startList_, endList_}) {
        combo->setFont(bold12);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(20);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, combo] { typed(combo); });
    }
    connect(startList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            changeRange([&] {
                startText_ = startList_->itemText(index);
                refillEndList();
            });
    });
    connect(endList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            changeRange([&] {
                endText_ = endList_->itemText(index);
                emit endSelectionChanged();
            });
    });
    repeatBox_ = placed(new QCheckBox(QStringLiteral("Repeat"), sweepControlFrame_),
                        QStringLiteral("RepeatBox"), twipsRect(2790, 360, 1245, 255));
    startButton_ = placed(new QPushButton(QStringLiteral("Start Sweep"), sweepControlFrame_),
                          QStringLiteral("StartButton"), twipsRect(2820, 810, 1695, 375));
    stopButton_ = placed(new QPushButton(QStringLiteral("Stop Sweep"), sweepControlFrame_),
                         QStringLiteral("StopButton"), twipsRect(3000, 0, 1695, 375));
    connect(startButton_, &QPushButton::clicked, this, &SweepControls::startRequested);
    connect(stopButton_, &QPushButton::clicked, this, &SweepControls::stopRequested);
    for (QGroupBox* box : {sweepControlFrame_, displayFrame, stepFrame})
        for (QWidget* w : box->findChildren<QWidget*>())
            w->setFont(bold12);

    // As the window starts: 1 to 30 MHz, Auto, Stop hidden where Start is.
    resetRange();
    stopButton_->setGeometry(startButton_->geometry());
    stopButton_->hide();
    stepOption_[1]->setChecked(true);
    stepOption_[0]->setChecked(true);
}

bool SweepControls::linearSelected() const {
    return displayOption_[0]->isChecked();
}
bool SweepControls::repeatChecked() const {
    return repeatBox_->isChecked();
}

void SweepControls::selectDisplay(bool linear) {
    displayOption_[linear ? 0 : 1]->setChecked(true);
}

void SweepControls::selectDisplayQuietly(bool linear) {
    const QSignalBlocker linearBlocker(displayOption_[0]);
    const QSignalBlocker logarithmicBlocker(displayOption_[1]);
    displayOption_[linear ? 0 : 1]->setChecked(true);
}

bool SweepControls::selectStepKHz(int kHz) {
    for (QRadioButton* option : stepOption_)
        if (textformat::readNumber(option->text()) == kHz) {
            option->setChecked(true);
            return true;
        }
    return false;
}

template <typename Change> bool SweepControls::changeRange(Change change) {
    if (changeDepth_ == 0 && rangeGuard_ && !rangeGuard_()) {
        show(startList_, startText_);
        show(endList_, endText_);
        return false;
    }
    const QString start = startText_;
    const QString end = endText_;
    ++changeDepth_;
    change();
    --changeDepth_;
    if (changeDepth_ == 0 && (start != startText_ || end != endText_))
        emit rangeChanged(start, end);
    return true;
}

bool SweepControls::selectStartText(const QString& text) {
    const int index = trimmedMatch(startList_, text);
    if (index < 0)
        return false;
    changeRange([&] { startList_->setCurrentIndex(index); });
    return true;
}

bool SweepControls::selectEndText(const QString& text) {
    const int index = trimmedMatch(endList_, text);
    if (index < 0)
        return false;
    changeRange([&] { endList_->setCurrentIndex(index); });
    return true;
}

std::pair<bool, bool> SweepControls::selectTexts(const QString& start, const QString& end) {
    std::pair<bool, bool> found;
    changeRange([&] {
        found.first = selectStartText(start);
        found.second = selectEndText(end);
    });
    return found;
}

bool SweepControls::commitTyped() {
    for (QComboBox* list : {startList_, endList_})
        if (list->currentText() != (list == startList_ ? startText_ : endText_) && !typed(list))
            return false;
    return true;
}

void SweepControls::discardTyped() {
    show(startList_, startText_);
    show(endList_, endText_);
}

bool SweepControls::setRange(int startKHz, int endKHz) {
    if (startKHz < 0 || startKHz > rangeentry::HighestStartKHz ||
        endKHz < rangeentry::lowestEndKHz(startKHz) || endKHz > rangeentry::TopKHz)
        return false;
    // The range in force already: nothing is redrawn or stopped.
    if (startKHz == rangeentry::kHzOf(startText_) && endKHz == rangeentry::kHzOf(endText_) &&
        !startText_.isEmpty() && !endText_.isEmpty())
        return true;
    return changeRange([&] {
        takeStart(startKHz);
        if (rangeentry::kHzOf(endText_) != endKHz)
            takeEnd(endKHz);
    });
}

void SweepControls::show(QComboBox* list, const QString& text) {
    const QSignalBlocker blocker(list);
    const int index = list->findText(text, Qt::MatchExactly);
    list->setCurrentIndex(index);
    if (index < 0)
        list->setEditText(text);
}

void SweepControls::takeStart(int kHz) {
    startText_ = rangeentry::listText(kHz);
    show(startList_, startText_);
    refillEndList();
}

void SweepControls::takeEnd(int kHz) {
    endText_ = rangeentry::listText(kHz);
    show(endList_, endText_);
    emit endSelectionChanged();
}

bool SweepControls::typed(QComboBox* list) {
    const bool start = list == startList_;
    const QString& taken = start ? startText_ : endText_;
    const rangeentry::Reading reading =
        start ? rangeentry::readStart(list->currentText())
              : rangeentry::readEnd(list->currentText(), rangeentry::kHzOf(startText_));
    if (!reading.kHz) {
        refuse(list, reading.hint);
        return true;
    }
    if (*reading.kHz == rangeentry::kHzOf(taken)) {
        show(list, taken);
        return true;
    }
    hint_.clear();
    return changeRange([&] { start ? takeStart(*reading.kHz) : takeEnd(*reading.kHz); });
}

void SweepControls::refuse(QComboBox* list, const QString& hint) {
    hint_ = hint;
    show(list, list == startList_ ? startText_ : endText_);
    QToolTip::showText(list->mapToGlobal(QPoint(0, list->height())), hint, list);
}

void SweepControls::fillStartList() {
    const QSignalBlocker blocker(startList_);
    startList_->clear();
    for (int i = 0; i < StartEntries; ++i)
        startList_->addItem(rangeentry::listText(i * 1000));
    startList_->setCurrentIndex(-1);
}

void SweepControls::refillEndList() {
    // A typed end stays where it still lies above the start, as an offered one does.
    const int remembered = endText_.isEmpty() ? 0 : rangeentry::kHzOf(endText_);
    const int startKHz = rangeentry::kHzOf(startText_);
    const int first = startKHz / 1000 + 1;
    {
        const QSignalBlocker blocker(endList_);
        endList_->clear();
        for (int i = first; i <= TopFrequency; ++i)
            endList_->addItem(rangeentry::listText(i * 1000));
        endList_->setCurrentIndex(-1);
    }
    endList_->setCurrentIndex(0);
    if (remembered > startKHz && remembered != first * 1000)
        takeEnd(remembered);
}

void SweepControls::resetRange() {
    // The range the window starts with is in force already: nothing to change, nothing to ask.
    if (rangeentry::kHzOf(startText_) == 1000 && rangeentry::kHzOf(endText_) == 30000 &&
        !startText_.isEmpty())
        return;
    changeRange([&] {
        fillStartList();
        startList_->setCurrentIndex(1);
        selectEndText(QStringLiteral("30"));
        refillEndList();
    });
}

void SweepControls::showStopButton(bool stopShown) {
    stopButton_->setVisible(stopShown);
    startButton_->setVisible(!stopShown);
}

bool SweepControls::eventFilter(QObject* watched, QEvent* event) {
    // Only the frame's free area resets the range, not its labels or controls.
    if (watched == sweepControlFrame_ && event->type() == QEvent::MouseButtonDblClick &&
        !sweepControlFrame_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        resetRange();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SweepControls::setRangeAndStepEnabled(bool enabled) {
    startList_->setEnabled(enabled);
    endList_->setEnabled(enabled);
    for (QRadioButton* option : stepOption_)
        option->setEnabled(enabled);
}
