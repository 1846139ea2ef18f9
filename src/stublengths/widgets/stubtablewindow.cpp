#include "stublengths/widgets/stubtablewindow.h"

#include "stublengths/stubtable.h"
#include "stublengths/widgets/stubcontrols.h"
#include "stublengths/widgets/stubdetailwindow.h"
#include "ui/appicon.h"
#include "ui/drawing/twips.h"
#include "ui/windowplacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

StubTableWindow::StubTableWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StubTableWindow"));
    setFixedSize(px(10005), px(8235));

    stubTypes_ = new StubTypeFrame(this);
    headings_ = makeHeadingLabel(this);
    lengths_ = makeLengthList(this, 6000);
    alignHeadingWithList(headings_, lengths_);
    exitButton_ = makeExitButton(this, 7680);

    connect(stubTypes_, &StubTypeFrame::optionClicked, this, &StubTableWindow::showStubType);
    connect(lengths_, &QListWidget::itemDoubleClicked, this, &StubTableWindow::openDetail);
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, exitButton_, &QPushButton::click);

    centreOnScreen(*this);
    setWindowIcon(appIcon());
    setWindowTitle(stubsCaption());
    showStubType(0);
}

void StubTableWindow::showStubType(int index) {
    stubTypes_->select(index);
    lengths_->clear();
    lengths_->addItems(
        stubtable::rowsFor(stubtable::tableFrequencies(), stubTypes_->selectedMultiple()));
}

void StubTableWindow::openDetail(QListWidgetItem* item) {
    if (!item)
        return;
    StubDetailWindow detail(this);
    detail.selectStubType(stubTypes_->selectedIndex());
    detail.StartFreq = stubtable::rowFrequency(item->text());
    detail.exec();
}

void StubTableWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    emit left();
}
