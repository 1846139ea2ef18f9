// The sweep file MIME type as the desktop will see it: the installed XML, compiled by
// update-mime-database into a private data folder, asked through QMimeDatabase.
#include "files/sweepfile.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString SweepType = QStringLiteral("application/x-quendral-sweep");

QByteArray savedSweep() {
    SweepData data;
    for (int i = 0; i < 5; ++i)
        data[i] = {14.0f + 0.1f * static_cast<float>(i), 1.5f};
    return formatSweepFile({true, QStringLiteral(" 14"), QStringLiteral(" 14.4")}, data);
}

// The start of a swap file as vim writes it: a binary header block.
QByteArray editorSwapFile() {
    QByteArray bytes("b0VIM 9.0");
    bytes.append(QByteArray(4096 - bytes.size(), '\0'));
    bytes.replace(28, 4, "user");
    return bytes;
}
} // namespace

class TestMimeType : public QObject {
    Q_OBJECT
    QTemporaryDir dataDir_;
    QTemporaryDir filesDir_;

  private slots:
    void initTestCase() {
        QVERIFY(dataDir_.isValid() && filesDir_.isValid());
        const QString packages = dataDir_.filePath(QStringLiteral("mime/packages"));
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(QFile::copy(QStringLiteral(QUENDRAL_MIME_XML),
                            packages + QStringLiteral("/org.tovrask.Quendral.xml")));
        // The system's own types beside it, so that a wrong answer has somewhere to go.
        const QString base = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
        if (QFile::exists(base))
            QVERIFY(QFile::copy(base, packages + QStringLiteral("/freedesktop.org.xml")));
        QProcess update;
        update.start(QStringLiteral("update-mime-database"),
                     {dataDir_.filePath(QStringLiteral("mime"))});
        QVERIFY2(update.waitForFinished(-1), "update-mime-database (shared-mime-info) is needed");
        QCOMPARE(update.exitStatus(), QProcess::NormalExit);
        QVERIFY2(update.exitCode() == 0, update.readAllStandardError().constData());
        // Only the private folder: an installed copy of the type must not answer for this one.
        qputenv("XDG_DATA_DIRS", dataDir_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataDir_.filePath(QStringLiteral("home")).toLocal8Bit());
        QVERIFY(QMimeDatabase().mimeTypeForName(SweepType).isValid());
    }

    void byContent_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("isSweep");
        QTest::newRow("sweep file as saved")
            << QStringLiteral("dipole.swp") << savedSweep() << true;
        QTest::newRow("sweep file by another name")
            << QStringLiteral("dipole-sweep") << savedSweep() << true;
        QTest::newRow("editor swap file")
            << QStringLiteral(".notes.txt.swp") << editorSwapFile() << false;
        QTest::newRow("text that only begins alike")
            << QStringLiteral("notes.swp") << QByteArray("Sweep file notes\r\n") << false;
        QTest::newRow("heading not at the start")
            << QStringLiteral("indented.swp") << QByteArray(" SWEEP FILE\r\n") << false;
        QTest::newRow("empty .swp") << QStringLiteral("empty.swp") << QByteArray() << false;
    }

    void byContent() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(bool, isSweep);
        const QString path = filesDir_.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        file.close();

        const QMimeDatabase db;
        const QMimeType type = db.mimeTypeForFile(path);
        QCOMPARE(type.name() == SweepType, isSweep);
        QCOMPARE(db.mimeTypeForData(contents).name() == SweepType, isSweep);
        if (isSweep)
            QVERIFY(type.inherits(QStringLiteral("text/plain")));
    }

    // The desktop offers the program for exactly the type the XML defines.
    void desktopEntryListsTheType() {
        QFile entry(QStringLiteral(QUENDRAL_DESKTOP_ENTRY));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList mimeTypes;
        while (!entry.atEnd()) {
            const QString line = QString::fromUtf8(entry.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("MimeType=")))
                mimeTypes = line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        QVERIFY2(mimeTypes.contains(SweepType), qPrintable(mimeTypes.join(QLatin1Char(';'))));
    }
};

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_mimetype.moc"
