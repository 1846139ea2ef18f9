#pragma once

#include <QByteArray>

class QIODevice;

// Reads text lines from a device in chunks. A line ends at CR LF, a lone LF or a lone CR; the
// data's last line needs no line end. Only the first `keep` bytes of a line are kept, so a
// line of any length costs no more memory than that.
class LineReader {
  public:
    explicit LineReader(QIODevice& device) : device_(device) {}

    enum class Overlong {
        Skip, // read on to the end of the line
        Stop, // give up on the line as soon as it is longer than `keep`
    };

    struct Line {
        QByteArray text;  // at most `keep` bytes
        bool cut = false; // the line was longer than `keep`
    };

    // The next line, or false at the end of the data or when the device fails (see failed()).
    bool next(qsizetype keep, Line& line, Overlong overlong = Overlong::Skip);
    bool failed() const { return failed_; }

  private:
    bool fill();

    QIODevice& device_;
    QByteArray chunk_;
    qsizetype pos_ = 0;
    bool afterCr_ = false; // an LF straight after a CR belongs to the same line end
    bool failed_ = false;
};
