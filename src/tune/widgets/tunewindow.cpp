#include "tune/widgets/tunewindow.h"

#include "numbertext/textformat.h"
#include "tune/widgets/tunestrip.h"
#include "ui/drawing/uifonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* label(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A positive number typed in a field, read as the range lists read them; nothing when empty or
// not a number above 0.
std::optional<double> positive(const QLineEdit* field, double most) {
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString withPoint = text;
    withPoint.replace(u',', u'.');
    const double value = textformat::readNumber(withPoint);
    if (!(value > 0 && value <= most))
        return std::nullopt;
    return value;
}
} // namespace

TuneWindow::TuneWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TuneWindow"));
    setWindowTitle(QStringLiteral("Tune"));
    setAccessibleName(QStringLiteral("Tune"));
    resize(720, 560);

    status_ = label("TuneStatus", this);
    frequency_ = label("TuneFrequency", this);
    frequency_->setAccessibleName(QStringLiteral("Resonance"));
    movement_ = label("TuneMovement", this);
    movement_->setAccessibleName(QStringLiteral("Way the resonance moves"));
    resonanceSwr_ = label("TuneResonanceSwr", this);
    targetSwr_ = label("TuneTargetSwr", this);
    bandwidth_ = label("TuneBandwidth", this);
    offset_ = label("TuneOffset", this);
    advice_ = label("TuneAdvice", this);
    cut_ = label("TuneCut", this);
    strip_ = new TuneStrip(history_, this);
    notice_ = label("TuneNotice", this);
    notice_->hide();

    target_ = new QLineEdit(this);
    target_->setObjectName(QStringLiteral("TuneTarget"));
    target_->setPlaceholderText(QStringLiteral("middle of the band"));
    target_->setAccessibleName(QStringLiteral("Target in MHz"));
    element_ = new QLineEdit(this);
    element_->setObjectName(QStringLiteral("TuneElement"));
    element_->setPlaceholderText(QStringLiteral("optional"));
    element_->setAccessibleName(QStringLiteral("Element length in m"));
    stop_ = new QPushButton(QStringLiteral("&Stop"), this);
    stop_->setObjectName(QStringLiteral("TuneStop"));
    stop_->setToolTip(QStringLiteral("Ends Tune at once (Esc)"));

    auto* digits = new QHBoxLayout;
    digits->addWidget(frequency_, 1);
    digits->addWidget(movement_);
    auto* lines = new QGridLayout;
    lines->addWidget(resonanceSwr_, 0, 0);
    lines->addWidget(targetSwr_, 0, 1);
    lines->addWidget(bandwidth_, 1, 0);
    lines->addWidget(offset_, 1, 1);
    auto* advice = new QHBoxLayout;
    advice->addWidget(advice_);
    advice->addSpacing(24);
    advice->addWidget(cut_, 1);
    auto* fields = new QHBoxLayout;
    auto* targetLabel = new QLabel(QStringLiteral("&Target (MHz):"), this);
    targetLabel->setBuddy(target_);
    auto* elementLabel = new QLabel(QStringLiteral("&Element length (m):"), this);
    elementLabel->setBuddy(element_);
    fields->addWidget(targetLabel);
    fields->addWidget(target_);
    fields->addSpacing(16);
    fields->addWidget(elementLabel);
    fields->addWidget(element_);
    fields->addStretch(1);
    fields->addWidget(stop_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(digits);
    layout->addLayout(lines);
    layout->addLayout(advice);
    layout->addWidget(strip_, 1);
    layout->addWidget(notice_);
    layout->addLayout(fields);

    connect(target_, &QLineEdit::editingFinished, this,
            [this] { emit targetChanged(typedTargetMHz()); });
    connect(element_, &QLineEdit::editingFinished, this, &TuneWindow::showTexts);
    connect(stop_, &QPushButton::clicked, this, &TuneWindow::stopRequested);
    setRunning(false);
    clear();
    scaleFonts();
}

TuneWindow::~TuneWindow() {
    // The fields lose the focus as the window goes, and say so after this part of it is gone.
    for (QLineEdit* field : {target_, element_})
        field->disconnect(this);
}

std::optional<double> TuneWindow::typedTargetMHz() const {
    return positive(target_, 60);
}

std::optional<double> TuneWindow::elementLengthM() const {
    return positive(element_, 1000);
}

void TuneWindow::setRunning(bool running) {
    stop_->setEnabled(running);
}

void TuneWindow::showNotice(const QString& line) {
    notice_->setText(line);
    notice_->setVisible(!line.isEmpty());
}

void TuneWindow::clear() {
    history_.clear();
    last_.reset();
    readout_ = {};
    readout_.status = QStringLiteral("Finding the resonance…");
    showTexts();
}

void TuneWindow::showUpdate(const TuneUpdate& update) {
    history_.add(update);
    last_ = update;
    showTexts();
}

void TuneWindow::showTexts() {
    if (last_)
        readout_ = TuneReadout::of(*last_, elementLengthM());
    status_->setText(readout_.status);
    status_->setVisible(!readout_.status.isEmpty());
    const QString none = QStringLiteral("–");
    frequency_->setText(readout_.frequency.isEmpty() ? QStringLiteral("– – –")
                                                     : readout_.frequency);
    movement_->setText(readout_.movement);
    resonanceSwr_->setText(readout_.resonanceSwr.isEmpty() ? none : readout_.resonanceSwr);
    targetSwr_->setText(readout_.targetSwr);
    bandwidth_->setText(readout_.bandwidth);
    offset_->setText(readout_.offset);
    advice_->setText(readout_.advice);
    cut_->setText(readout_.cut);
    strip_->update();
}

void TuneWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scaleFonts();
}

void TuneWindow::scaleFonts() {
    // The digits grow with the window, maximised too: a fifth of its height, and never wider than
    // the window allows for "14.183 MHz".
    const int h = height();
    QFont digits = sansFont(10, true);
    digits.setPixelSize(std::max(12, std::min(h / 5, width() / 7)));
    frequency_->setFont(digits);
    movement_->setFont(digits);
    QFont large = sansFont(10, true);
    large.setPixelSize(std::max(12, h / 14));
    advice_->setFont(large);
    status_->setFont(large);
    QFont normal = sansFont(10);
    normal.setPixelSize(std::max(11, h / 26));
    for (QLabel* l : {resonanceSwr_, targetSwr_, bandwidth_, offset_, cut_})
        l->setFont(normal);
}

void TuneWindow::closeEvent(QCloseEvent* event) {
    if (stop_->isEnabled())
        emit stopRequested();
    QWidget::closeEvent(event);
}

void TuneWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit stopRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
