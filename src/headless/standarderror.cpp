#include "headless/standarderror.h"

#include <cstdio>

void tellError(const QString& text) {
    std::fprintf(stderr, "quendral-sweep: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void ProgressLine::show(const QString& text) {
    if (!shown_)
        return;
    std::fprintf(stderr, "\r%s\033[K", text.toLocal8Bit().constData());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::clear() {
    if (!drawn_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}
