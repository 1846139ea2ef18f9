#include "session.h"

#include "calibrate.h"
#include "quendral.h"
#include "singlefreq.h"
#include "stubswindow.h"

#include <QApplication>
#include <QSerialPort>

Session::Session(Quendral& module, TopForm& topForm, QSerialPort* port)
    : QObject(&topForm), module_(module), topForm_(topForm), port_(port) {
    connect(&topForm_, &TopForm::modeRequested, this, &Session::openMode);
    connect(&topForm_, &TopForm::exitRequested, this, &Session::endProgram);
}

void Session::openMode(TopForm::Mode mode) {
    // The measuring modes wait for the sweep: their exchanges would interleave with its points
    // and their windows would hide the curve being drawn.
    if (topForm_.engine().running() && mode != TopForm::Mode::StubLengths)
        return;
    if (current_ && current_->isVisible())
        return;
    QWidget* window = nullptr;
    switch (mode) {
    case TopForm::Mode::Diagnostic:
        if (!singleFreq_) {
            singleFreq_ = new SingleFreq(module_);
            connect(singleFreq_, &SingleFreq::left, this, &Session::showMain);
        }
        window = singleFreq_;
        break;
    case TopForm::Mode::Calibrate: {
        auto* calibrate = new Calibrate(module_);
        connect(calibrate, &Calibrate::left, this, &Session::showMain);
        window = calibrate;
        break;
    }
    case TopForm::Mode::StubLengths: {
        auto* stubs = new Stubs();
        connect(stubs, &Stubs::left, this, &Session::showMain);
        window = stubs;
        break;
    }
    }
    current_ = window;
    topForm_.hide();
    window->show();
    window->activateWindow();
}

void Session::showMain() {
    if (topForm_.ending())
        return;
    topForm_.show();
    topForm_.activateWindow();
}

void Session::endProgram() {
    module_.setQuitting();
    topForm_.setEnding();
    if (port_ && port_->isOpen())
        port_->close();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
