#include "ports/portprobe.h"

#include "link/exchange.h"
#include "link/serial/serialportlink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <sys/stat.h>

QStringList PortProbe::candidatePorts() {
    QStringList ports;
#ifdef Q_OS_WIN
    for (int n = 1; n <= 4; ++n)
        ports << QStringLiteral("COM%1").arg(n);
#else
    for (int n = 1; n <= 4; ++n)
        ports << QStringLiteral("/dev/ttyS%1").arg(n - 1);
    QDir dev(QStringLiteral("/dev"));
    QStringList usb = dev.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                    QDir::System, QDir::Name);
    for (const QString& name : usb)
        ports << dev.filePath(name);
#endif
    return ports;
}

QString PortProbe::portCaption(const QString& portName) {
    QString name = QFileInfo(portName).fileName();
    if (name.isEmpty())
        name = portName;
    return QStringLiteral(" - Port ") + name + QStringLiteral(" Active");
}

bool PortProbe::probePort(const QString& portName) {
    port_.setPortName(portName);
    port_.setBaudRate(QSerialPort::Baud38400);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    Attempt attempt;
    attempt.port = portName;
    attempts_.append(attempt);
    if (!port_.open(QIODevice::ReadWrite)) {
        const auto error = port_.error();
        attempts_.last().reason = port_.errorString();
        if (error == QSerialPort::PermissionError) {
            const QString holder = programHolding(portName);
            refusals_
                << (holder.isEmpty()
                        ? QStringLiteral(
                              "%1 could not be opened: permission denied. Add yourself to the "
                              "dialout group (sudo usermod -aG dialout $USER) and log in again.")
                              .arg(portName)
                        : QStringLiteral("%1 is held by %2; stop that program to use the analyser.")
                              .arg(portName, holder));
        } else if (error == QSerialPort::ResourceError ||
                   error == QSerialPort::DeviceNotFoundError) {
            // No such port: passed over silently.
        } else if (QFileInfo::exists(portName)) {
            const QString holder = programHolding(portName);
            if (!holder.isEmpty())
                refusals_ << QStringLiteral(
                                 "%1 is held by %2; stop that program to use the analyser.")
                                 .arg(portName, holder);
        }
        port_.clearError();
        return false;
    }
    port_.clearError();
    SerialPortLink link(port_);
    AnalyserExchange exchange(link);
    // Any eight characters will do: the answer only has to come, and be of the right length.
    const ExchangeOutcome answer =
        exchange.exchange(ProbeFrequencyKHz, AnswerWaitMs, listenLate_ ? LateWaitMs : 0);
    attempts_.last().opened = true;
    attempts_.last().charactersBack = static_cast<int>(answer.reply.size());
    attempts_.last().charactersLate = static_cast<int>(answer.lateCharacters);
    if (answer.ok() || answer.kind == ExchangeOutcome::Kind::InvalidReply)
        return true;
    port_.close();
    port_.clearError();
    return false;
}

bool isSerialDevice(const QString& devicePath) {
#ifdef Q_OS_LINUX
    // Serial lines are character devices the tty layer knows: /sys/class/tty names each of them,
    // and pseudo-terminals live under /dev/pts.
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    struct stat status {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &status) != 0 ||
        !S_ISCHR(status.st_mode))
        return false;
    return target.startsWith(QStringLiteral("/dev/pts/")) ||
           QFileInfo::exists(QStringLiteral("/sys/class/tty/") + QFileInfo(target).fileName());
#else
    Q_UNUSED(devicePath);
    return true;
#endif
}

QString programHolding(const QString& devicePath) {
#ifdef Q_OS_LINUX
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    // Only a program holding a serial line can be what keeps the analyser's port from us.
    if (target.isEmpty() || !isSerialDevice(target))
        return {};
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == target) {
                QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
                if (comm.open(QIODevice::ReadOnly))
                    return QStringLiteral("%1 (process %2)")
                        .arg(QString::fromLocal8Bit(comm.readAll()).trimmed(), pid);
                return QStringLiteral("process %1").arg(pid);
            }
        }
    }
#else
    Q_UNUSED(devicePath);
#endif
    return {};
}
