#include "mainwindow/markertable.h"

#include "sweep/markerset.h"
#include "sweep/sweepdocument.h"
#include "ui/drawing/uifonts.h"

MarkerTable::MarkerTable(QWidget* parent, const SweepDocument& document)
    : QLabel(parent), document_(document) {
    setObjectName(QStringLiteral("MarkerTable"));
    setFont(sansFont(9.75, true));
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
    connect(&document_, &SweepDocument::changed, this, [this](SweepDocument::Changes what) {
        if (what & (SweepDocument::Change::Markers | SweepDocument::Change::Points |
                    SweepDocument::Change::Dips))
            refresh();
    });
}

void MarkerTable::refresh() {
    const QStringList lines = markertext::table(document_.markers(), document_.points());
    const auto rows = (lines.size() + 1) / 2;
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=0 style=\"white-space:pre\">");
    for (qsizetype row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr><td>") + lines[row].toHtmlEscaped() + QStringLiteral("</td>");
        if (row + rows < lines.size())
            html += QStringLiteral("<td width=24></td><td>") + lines[row + rows].toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    setText(html + QStringLiteral("</table>"));
    const bool sizeChanged = lines.size() != lines_.size();
    lines_ = lines;
    if (!sizeChanged)
        return;
    setVisible(!lines.isEmpty());
    emit resized();
}
