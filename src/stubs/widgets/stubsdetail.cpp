#include "stubsdetail.h"

#include "appicon.h"
#include "stubcontrols.h"
#include "stubtable.h"
#include "twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

Stubs1::Stubs1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Stubs1"));
    setModal(true);
    setFixedSize(px(10005), px(5865));
    if (parent)
        move(parent->window()->pos() + QPoint(px(1000), px(1000)));

    Frame1 = new StubTypeFrame(this);
    heading = makeHeadingLabel(this);
    List1 = makeLengthList(this, 3690);
    alignHeadingWithList(heading, List1);
    ExitButton = makeExitButton(this, 5250);

    // The list always shows the type that is selected, here as in the table window.
    connect(Frame1, &StubTypeFrame::optionClicked, this, &Stubs1::FillList);
    // Esc rejects the dialog like the Exit button; so does the close box.
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);

    setWindowIcon(appIcon());
    setWindowTitle(stubsCaption());
}

void Stubs1::FillList() {
    List1->clear();
    List1->addItems(stubtable::rowsFor(stubtable::detailFrequencies(StartFreq), Frame1->selectedMultiple()));
}

void Stubs1::selectStubType(int index) { Frame1->select(index); }

int Stubs1::selectedStubType() const { return Frame1->selectedIndex(); }

void Stubs1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FillList();
}
