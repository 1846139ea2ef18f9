#include "files/linereader.h"

#include <QIODevice>

namespace {
constexpr qint64 ChunkSize = 64 * 1024;
}

bool LineReader::fill() {
    if (failed_)
        return false;
    chunk_.resize(ChunkSize);
    const qint64 got = device_.read(chunk_.data(), ChunkSize);
    if (got < 0)
        failed_ = true;
    chunk_.resize(got > 0 ? got : 0);
    pos_ = 0;
    return got > 0;
}

bool LineReader::next(qsizetype keep, Line& line, Overlong overlong) {
    line.text.clear();
    line.cut = false;
    bool any = false;
    for (;;) {
        if (pos_ == chunk_.size() && !fill())
            return any && !failed_;
        const char c = chunk_[pos_++];
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r') {
            afterCr_ = true;
            return true;
        }
        if (c == '\n')
            return true;
        any = true;
        if (line.text.size() < keep) {
            line.text.append(c);
        } else {
            line.cut = true;
            if (overlong == Overlong::Stop)
                return true;
        }
    }
}
