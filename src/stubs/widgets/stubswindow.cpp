#include "stubswindow.h"

#include "stubcontrols.h"
#include "stubsdetail.h"
#include "stubtable.h"
#include "twips.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

Stubs::Stubs(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Stubs"));
    setFixedSize(px(10005), px(8235));

    Frame1 = new StubTypeFrame(this);
    heading = makeHeadingLabel(this);
    List1 = makeLengthList(this, 6000);
    alignHeadingWithList(heading, List1);
    ExitButton = makeExitButton(this, 7680);

    connect(Frame1, &StubTypeFrame::optionClicked, this, &Stubs::Option1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Stubs::List1_DblClick);
    connect(ExitButton, &QPushButton::clicked, this, &QWidget::close);
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, ExitButton, &QPushButton::click);

    CentreForm(*this);
    setWindowTitle(stubsCaption());
    Option1_Click(0);
}

void Stubs::Option1_Click(int index) {
    Frame1->select(index);
    List1->clear();
    List1->addItems(stubtable::rowsFor(stubtable::tableFrequencies(), Frame1->selectedMultiple()));
}

void Stubs::List1_DblClick(QListWidgetItem* item) {
    if (!item)
        return;
    Stubs1 detail(this);
    detail.selectStubType(Frame1->selectedIndex());
    detail.StartFreq = stubtable::rowFrequency(item->text());
    detail.exec();
}

void Stubs::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    emit left();
}
