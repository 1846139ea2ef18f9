#include "stublengths/widgets/stubcontrols.h"

#include "stublengths/stubtable.h"
#include "ui/drawing/twips.h"
#include "ui/drawing/uicolours.h"
#include "ui/drawing/uifonts.h"
#include "ui/texts/displaytexts.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {
constexpr QRect OptionRects[3] = {
    twipsRect(300, 300, 2595, 435),
    twipsRect(3870, 270, 2025, 435),
    twipsRect(7170, 270, 2025, 435),
};
const char* const QuarterWavesProperty = "quarterWaves";
} // namespace

StubTypeFrame::StubTypeFrame(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("StubTypeFrame"));
    setGeometry(twipsRect(120, 30, 9735, 825));
    setFont(sansFont(12, true));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(stubtable::StubTypes[i].caption), this);
        button->setObjectName(QStringLiteral("StubTypeOption_%1").arg(i));
        button->setProperty(QuarterWavesProperty, QString::fromLatin1(stubtable::StubTypes[i].tag));
        button->setFont(sansFont(18));
        button->setGeometry(OptionRects[i]);
        group->addButton(button, i);
        options_[i] = button;
    }
    options_[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &StubTypeFrame::optionClicked);
}

int StubTypeFrame::selectedIndex() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked())
            return i;
    return 0;
}

void StubTypeFrame::select(int index) {
    if (index >= 0 && index < 3)
        options_[index]->setChecked(true);
}

double StubTypeFrame::selectedMultiple() const {
    return stubtable::multipleFromText(
        options_[selectedIndex()]->property(QuarterWavesProperty).toString());
}

QString stubsCaption() {
    return display::programTitle(QStringLiteral(" - Physical stub lengths"));
}

QLabel* makeHeadingLabel(QWidget* parent) {
    auto* heading = new QLabel(parent);
    heading->setObjectName(QStringLiteral("ColumnHeadings"));
    heading->setGeometry(twipsRect(90, 1080, 9735, 345));
    heading->setFont(fixedFont(14.25, true));
    heading->setTextFormat(Qt::PlainText);
    heading->setText(stubtable::headingText());
    return heading;
}

QListWidget* makeLengthList(QWidget* parent, int heightTwips) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("LengthTable"));
    list->setGeometry(twipsRect(90, 1470, 9825, heightTwips));
    list->setFont(fixedFont(14.25, true));
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, uicolours::ListCream);
    list->setPalette(palette);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

void alignHeadingWithList(QLabel* heading, const QListWidget* list) {
    // The rows start inside the list's frame and the item margin; so do the titles.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    heading->setIndent(list->geometry().left() - heading->geometry().left() + list->frameWidth() +
                       margin);
}

QPushButton* makeExitButton(QWidget* parent, int topTwips) {
    auto* button = new QPushButton(QStringLiteral("E&xit"), parent);
    button->setObjectName(QStringLiteral("ExitButton"));
    button->setGeometry(twipsRect(120, topTwips, 1275, 465));
    button->setFont(sansFont(8));
    button->setAutoDefault(false);
    return button;
}
