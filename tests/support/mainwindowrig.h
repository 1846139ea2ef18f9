#pragma once

// The main window on a scripted analyser, driven through its own controls.
#include "mainwindow/drawingsurface.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "settings/appsettings.h"
#include "sweeprig.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sweeprig;

namespace mainwindowrig {

inline QStringList twoDigitEntries(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i).rightJustified(2, u' ');
    return out;
}

// The main window over an analyser session, with settings in a fresh file of its own (so that no
// test sees what another left; a test of what is remembered names one file for two windows, as two
// runs of the program), and the question about an unsaved sweep answered as the test says and
// noted. Shown, unless the test says not.
struct Window {
    QTemporaryDir settingsFolder;
    AppSettings settings;
    SweepDocument document;
    std::unique_ptr<MainWindow> form;
    QStringList unsavedAsked;
    UnsavedQuestion::Answer unsavedAnswer = UnsavedQuestion::Answer::Discard;

    explicit Window(AnalyserSession& analyser, const QString& settingsFile = {}, bool shown = true)
        : settings(settingsFile.isEmpty() ? settingsFolder.filePath(QStringLiteral("quendral.ini"))
                                          : settingsFile),
          form(std::make_unique<MainWindow>(analyser, settings, document)) {
        form->unsavedQuestion().setAsk([this](const QString& action, bool, bool*) {
            unsavedAsked << action;
            return unsavedAnswer;
        });
        if (!shown)
            return;
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the main window was not exposed");
    }
};

// The main window on a scripted analyser that reads SWR 2 everywhere. `onEvents` runs wherever
// window events would run in a sweep, before the real events are processed.
struct Rig : AnalyserRig, Window {
    explicit Rig(const QString& settingsFile = {})
        : AnalyserRig(Swr2), Window(analyser, settingsFile) {
        analyser.setEventPump([this] {
            events();
            QCoreApplication::processEvents();
        });
    }

    template <typename T> T* child(const char* name) const {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QComboBox* startList() const { return child<QComboBox>("StartList"); }
    QComboBox* endList() const { return child<QComboBox>("EndList"); }
    QPushButton* startButton() const { return child<QPushButton>("StartButton"); }
    QPushButton* stopButton() const { return child<QPushButton>("StopButton"); }
    QAction* saveEntry() const { return child<QAction>("Menu_FileSave"); }
    QAction* loadEntry() const { return child<QAction>("Menu_FileLoad"); }
    QLabel* headingLabel() const { return child<QLabel>("Heading"); }
    QLabel* passTimeLabel() const { return child<QLabel>("PassTime"); }
    DrawingSurface* plot() const { return child<DrawingSurface>("Plot"); }

    static QStringList entries(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // A choice in a drop-down list, with the handling the user's choice gets.
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
    }
    void click(const char* name) const {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
    // The window active, for keys, and set to repeat the short range.
    bool activeRepeatingShortRange() const {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return false;
        shortRange();
        click("RepeatBox");
        return true;
    }
    // 14 to 15 MHz in 100 kHz steps: 11 points after the settling exchange.
    void shortRange() const {
        choose(startList(), QStringLiteral("14"));
        choose(endList(), QStringLiteral("15"));
        click("StepOption_5");
    }
    int pixelsOf(QRgb colour) const {
        const QImage image = plot()->snapshot().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    int pointPixels() const { return pixelsOf(qRgb(0, 255, 0)); }
    int gridPixels() const { return pixelsOf(qRgb(128, 0, 0)); }
    QRgb pixelAt(double mhz, double value) const {
        const QImage image = plot()->snapshot().convertToFormat(QImage::Format_RGB32);
        const QPointF p = plot()->userScale().toPixels(mhz, value, plot()->drawingSize());
        return image.pixel(p.toPoint());
    }
    QPoint pixelOf(double mhz, double value) const {
        return plot()->userScale().toPixels(mhz, value, plot()->drawingSize()).toPoint();
    }
};

} // namespace mainwindowrig
