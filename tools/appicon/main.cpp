// quendral-appicon: writes the program's icon, as its windows paint it, as a PNG of each size
// asked for, for the desktop's icon theme. Used by the build; not installed.
//   quendral-appicon DIR SIZE...   writes DIR/SIZE.png for every SIZE
#include "ui/appicon.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: quendral-appicon DIR SIZE...\n", stderr);
        return 2;
    }
    const QDir dir(args.at(1));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quendral-appicon: cannot make %s\n", qPrintable(args.at(1)));
        return 1;
    }
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "quendral-appicon: not a size: %s\n", qPrintable(args.at(i)));
            return 2;
        }
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(size));
        if (!paintAppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "quendral-appicon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
