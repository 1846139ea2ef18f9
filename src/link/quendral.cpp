#include "quendral.h"

#include "replywait.h"
#include "textformat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <limits>

Quendral::Quendral(AnalyserLink& link, FailureReporter& reporter)
    : link_(link), reporter_(reporter),
      pump_([] { QCoreApplication::processEvents(QEventLoop::AllEvents); }), waiter_([](int msecs) {
          // A nested loop sleeps between events instead of spinning, and ends early when the
          // application quits (QCoreApplication::exit ends every running loop).
          QEventLoop loop;
          QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
          loop.exec();
      }) {}

void Quendral::processEventsOnce() const {
    if (pump_)
        pump_();
}

std::optional<std::int32_t> Quendral::FrequencyWord(double frequencyKHz) {
    const double hertz = frequencyKHz * 1000.0;
    const double word = std::floor(hertz * WordUnitsPerHertz);
    if (!(word >= std::numeric_limits<std::int32_t>::min() &&
          word <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(word);
}

QString Quendral::WordText(std::int32_t word) {
    // A negative word goes out as the eight digits of its 32-bit two's complement.
    return QString::number(static_cast<std::uint32_t>(word), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

bool Quendral::SendFrequency(double frequencyKHz, QString& sent) {
    if (quitting_) {
        sent.clear();
        return false;
    }
    const auto word = FrequencyWord(frequencyKHz);
    if (!word) {
        sent.clear();
        reporter_.showMessage(QStringLiteral("The frequency %1 kHz is beyond what the analyser can be tuned to; nothing was sent.")
                                  .arg(textformat::generalForm(frequencyKHz)));
        return false;
    }
    sent = WordText(*word);
    if (!link_.write(sent.toLatin1())) {
        reportLinkFailure();
        return false;
    }
    return true;
}

QString Quendral::ReadResponse() {
    QByteArray reply;
    PicTimeout = false;
    switch (waitForReply(link_, reply, ReplyLength, ReplyWaitMs)) {
    case ReplyWaitEnd::Complete:
        return QString::fromLatin1(reply);
    case ReplyWaitEnd::Failed:
        reportLinkFailure();
        break;
    case ReplyWaitEnd::TimedOut:
        reporter_.beep();
        reporter_.showMessage(QStringLiteral("Timeout on response from PIC"));
        break;
    }
    PicTimeout = true;
    return QString::fromLatin1(reply);
}

std::optional<Reading> Quendral::Exchange(double frequencyKHz, QString* sent, QString* reply) {
    QString word;
    const bool written = SendFrequency(frequencyKHz, word);
    if (sent)
        *sent = word;
    if (!written) {
        PicTimeout = true;
        return std::nullopt;
    }
    const QString text = ReadResponse();
    if (reply)
        *reply = text;
    if (PicTimeout)
        return std::nullopt;
    QString error;
    auto reading = DecodeReply(text, &error);
    if (!reading) {
        reporter_.showMessage(error);
        PicTimeout = true;
    }
    return reading;
}

void Quendral::Pause(int msecs) const {
    QElapsedTimer clock;
    clock.start();
    processEventsOnce();
    for (qint64 remaining = msecs - clock.elapsed(); remaining > 0; remaining = msecs - clock.elapsed()) {
        if (quitting_ || !waiter_)
            break;
        waiter_(static_cast<int>(remaining));
    }
}

void Quendral::reportLinkFailure() {
    const QString why = link_.failureText();
    reporter_.showMessage(why.isEmpty() ? QStringLiteral("The analyser's port is not open.")
                                        : QStringLiteral("The analyser's port failed: %1").arg(why));
}

std::optional<double> Quendral::HexToMillivolts(QStringView text) {
    double n = 0;
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        n *= 16;
        if (u >= u'0' && u <= u'9')
            n += u - u'0';
        else if (u >= u'A' && u <= u'F')
            n += u - 55;
        else
            return std::nullopt;
    }
    return std::floor(5000.0 * (n / 1024.0));
}

QString Quendral::InvalidHexMessage(QStringView text) {
    return QStringLiteral("Invalid hex string ") + text.toString().toUpper();
}

std::optional<Reading> Quendral::DecodeReply(QStringView reply, QString* error) {
    const QStringView forwardText = reply.left(4);
    const QStringView reverseText = reply.mid(4, 4);
    const auto forward = HexToMillivolts(forwardText);
    const auto reverse = forward ? HexToMillivolts(reverseText) : std::nullopt;
    if (!forward || !reverse) {
        if (error)
            *error = InvalidHexMessage(forward ? reverseText : forwardText);
        return std::nullopt;
    }
    return Reading{*forward, *reverse, ComputeSwr(*forward, *reverse)};
}

double Quendral::ComputeSwr(double forwardMillivolts, double reverseMillivolts) {
    const double difference = forwardMillivolts - reverseMillivolts;
    if (difference == 0)
        return 100;
    return std::fabs((forwardMillivolts + reverseMillivolts) / difference);
}

double Quendral::Log10(double value) { return std::log(value) / std::log(10.0); }

QString Quendral::PadFormat(double value, int width) {
    const QString text = textformat::formatPattern(value, u"0.00").trimmed();
    return text.size() < width ? QString(width - text.size(), QLatin1Char(' ')) + text : text;
}
