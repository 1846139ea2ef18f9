#include "stublengths/widgets/stubdetailwindow.h"

#include "stublengths/stubtable.h"
#include "stublengths/widgets/stubcontrols.h"
#include "ui/appicon.h"
#include "ui/drawing/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

StubDetailWindow::StubDetailWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StubDetailWindow"));
    setModal(true);
    setFixedSize(px(10005), px(5865));
    if (parent)
        move(parent->window()->pos() + QPoint(px(1000), px(1000)));

    stubTypes_ = new StubTypeFrame(this);
    headings_ = makeHeadingLabel(this);
    lengths_ = makeLengthList(this, 3690);
    alignHeadingWithList(headings_, lengths_);
    exitButton_ = makeExitButton(this, 5250);

    // The list always shows the type that is selected, here as in the table window.
    connect(stubTypes_, &StubTypeFrame::optionClicked, this, &StubDetailWindow::fillTable);
    // Esc rejects the dialog like the Exit button; so does the close box.
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::reject);

    setWindowIcon(appIcon());
    setWindowTitle(stubsCaption());
}

void StubDetailWindow::fillTable() {
    lengths_->clear();
    lengths_->addItems(stubtable::rowsFor(stubtable::detailFrequencies(StartFreq),
                                          stubTypes_->selectedMultiple()));
}

void StubDetailWindow::selectStubType(int index) {
    stubTypes_->select(index);
}

int StubDetailWindow::selectedStubType() const {
    return stubTypes_->selectedIndex();
}

void StubDetailWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        fillTable();
}
