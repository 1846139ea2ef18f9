/*
 * Shows the document's dip analysis, followed by its markers if there are any, as fixed-width text
 * in a read-only box. refresh() builds the whole text anew from the document, once at construction
 * and then on each change that touches dips or markers. The Copy button and text() read back what
 * the box holds, so both give what is shown rather than a fresh analysis.
 */
#include "mainwindow/analysiswindow.h"

#include "analysis/sweepanalysis.h"
#include "sweep/markerset.h"
#include "sweep/sweepdocument.h"
#include "ui/appicon.h"
#include "ui/drawing/uifonts.h"
#include "ui/texts/displaytexts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// There is no parent widget to delete this window, and the document is held by reference, so it
// must outlive the window.
AnalysisWindow::AnalysisWindow(const SweepDocument& document)
    : QWidget(nullptr, Qt::Window), document_(document) {
    setObjectName(QStringLiteral("SweepAnalysis"));
    setWindowTitle(display::programTitle(QStringLiteral(" - Sweep analysis")));
    setWindowIcon(appIcon());
    table_ = new QPlainTextEdit(this);
    table_->setObjectName(QStringLiteral("AnalysisTable"));
    table_->setReadOnly(true);
    table_->setLineWrapMode(QPlainTextEdit::NoWrap);
    table_->setFont(fixedFont(10));
    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("CopyButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(copy, &QPushButton::clicked, this, &AnalysisWindow::copyToClipboard);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    const QFontMetrics metrics(table_->font());
    // Room for 96 digits across and 22 lines down, plus margins: at 8 pixels a digit the width is
    // 96 * 8 + 48 = 816.
    resize(metrics.horizontalAdvance(QString(96, QLatin1Char('0'))) + 48,
           metrics.height() * 22 + 60);
    connect(&document_, &SweepDocument::changed, this, [this](SweepDocument::Changes what) {
        if (what & (SweepDocument::Change::Dips | SweepDocument::Change::Markers))
            refresh();
    });
    refresh();
}

void AnalysisWindow::refresh() {
    QString text = sweepanalysis::formatAnalysis(document_.analysis());
    const QStringList markers =
        markertext::table(document_.markers(), document_.details().points());
    // Without markers the heading is left out too.
    if (!markers.isEmpty())
        text += QStringLiteral("\nMarkers\n") + markers.join(QLatin1Char('\n')) + QLatin1Char('\n');
    table_->setPlainText(text);
}

QString AnalysisWindow::text() const {
    return table_->toPlainText();
}

void AnalysisWindow::copyToClipboard() const {
    QApplication::clipboard()->setText(text());
}
