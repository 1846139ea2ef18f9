#pragma once

#include <QDir>
#include <QProcess>
#include <QSerialPort>
#include <QStringList>
#include <QTemporaryDir>

// quendral-sim serving the simulated analyser on a pseudo-terminal of its own, reached through
// a link in a fresh temporary folder, so that tests can run side by side. Every command it
// receives goes to logPath().
class SimServer {
  public:
    explicit SimServer(QStringList arguments = {}) : arguments_(std::move(arguments)) {}
    ~SimServer() { stop(); }
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Starts the server and waits for it to name its device; `why` tells what went wrong.
    bool start(QString* why = nullptr) {
        if (!dir_.isValid())
            return failed(why, QStringLiteral("no temporary folder"));
        process_.setProgram(QStringLiteral(QUENDRAL_SIM_PATH));
        process_.setArguments(
            QStringList{QStringLiteral("--link"), linkPath(), QStringLiteral("--log"), logPath()} +
            arguments_);
        process_.start(QIODevice::ReadOnly);
        if (!process_.waitForStarted(5000))
            return failed(why, process_.errorString());
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(5000))
                return failed(why, QStringLiteral("no device named: ") +
                                       QString::fromLocal8Bit(process_.readAllStandardError()));
        }
        devicePath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        return true;
    }

    // Starts the server anew on the same link, as an analyser plugged back in.
    bool restart(QStringList arguments, QString* why = nullptr) {
        stop();
        arguments_ = std::move(arguments);
        return start(why);
    }

    // Asks the server to end as a user's Ctrl+C would, then makes sure it has.
    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    QString linkPath() const { return dir_.filePath(QStringLiteral("analyser")); }
    QString logPath() const { return dir_.filePath(QStringLiteral("commands.log")); }
    QString devicePath() const { return devicePath_; }
    QProcess& process() { return process_; }

  private:
    static bool failed(QString* why, const QString& text) {
        if (why)
            *why = text;
        return false;
    }

    QStringList arguments_;
    QTemporaryDir dir_;
    QProcess process_;
    QString devicePath_;
};

// Opens `port` on `path` exactly as the application opens the analyser's port.
inline bool openAsTheApplication(QSerialPort& port, const QString& path) {
    port.setPortName(path);
    port.setBaudRate(38400);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return port.open(QIODevice::ReadWrite);
}
