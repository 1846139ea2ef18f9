#include "numbertext/textformat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace textformat {
namespace {

// Rounds |value| to `decimals` places, halves away from zero, working on the 15-digit decimal
// text of the value so that 0.15 or 6.25 round the way a person expects.
std::string roundedDigits(double magnitude, int decimals) {
    // std::to_chars ignores the C locale, unlike printf, which Qt sets from the environment.
    char buf[64] = {};
    std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, 14);
    // buf: d.dddddddddddddde[+-]XX
    std::string mantissa;
    mantissa += buf[0];
    mantissa.append(buf + 2, 14);
    int exponent = std::atoi(buf + 17);
    // Digits of the integer part start at position 0; the decimal point sits after exponent+1.
    int pointPos = exponent + 1;
    std::string digits = mantissa;
    if (pointPos <= 0) {
        digits.insert(0, static_cast<size_t>(-pointPos + 1), '0');
        pointPos = 1;
    }
    if (static_cast<int>(digits.size()) < pointPos + decimals + 1)
        digits.append(static_cast<size_t>(pointPos + decimals + 1 - digits.size()), '0');
    const int keep = pointPos + decimals;
    const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
            } else {
                ++digits[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            digits.insert(0, 1, '1');
            ++pointPos;
        }
    }
    std::string intPart = digits.substr(0, static_cast<size_t>(pointPos));
    const size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    std::string result = intPart;
    if (decimals > 0)
        result += '.' + digits.substr(static_cast<size_t>(pointPos));
    return result; // integer part may be empty
}

QString fixedPoint(double value, int decimals, bool leadingZero) {
    if (!std::isfinite(value))
        return QString::number(value);
    std::string text = roundedDigits(std::fabs(value), decimals);
    if (leadingZero && (text.empty() || text[0] == '.'))
        text.insert(0, 1, '0');
    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !allZero)
        text.insert(0, 1, '-');
    return QString::fromStdString(text);
}

QString trimmedGeneral(double value, int digits) {
    if (value == 0)
        return QStringLiteral("0");
    char buf[64] = {};
    const auto end =
        std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, digits).ptr;
    return QString::fromLatin1(buf, end - buf);
}

} // namespace

QString formatPattern(double value, QStringView pattern) {
    if (!pattern.isEmpty() && pattern.count(QLatin1Char('@')) == pattern.size()) {
        const QString text = generalForm(value);
        return text.rightJustified(pattern.size(), QLatin1Char(' '), false);
    }
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const bool leadingZero =
        point != 0 && pattern[point < 0 ? pattern.size() - 1 : point - 1] == QLatin1Char('0');
    return fixedPoint(value, decimals, leadingZero);
}

QString generalForm(double value) {
    return trimmedGeneral(value, 15);
}

QString generalForm(float value) {
    return trimmedGeneral(static_cast<double>(value), 7);
}

double readNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    std::string number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += static_cast<char>(text[i++].unicode());
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += static_cast<char>(c.unicode());
            anyDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            number += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0;
    // An exponent counts only when digits follow it.
    if (i + 1 < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += static_cast<char>(text[j++].unicode());
        bool expDigit = false;
        while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9') &&
               exponent.size() < 8) {
            exponent += static_cast<char>(text[j++].unicode());
            expDigit = true;
        }
        if (expDigit)
            number += exponent;
    }
    if (number.front() == '+')
        number.erase(0, 1);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return std::isfinite(value) ? value : 0.0;
}

void FixedColumnLine::put(int column, QStringView text) {
    if (column < 1)
        return;
    const qsizetype start = column - 1;
    for (qsizetype k = 0; k < text.size() && start + k < field_.size(); ++k)
        field_[start + k] = text[k];
}

QString FixedColumnLine::rightTrimmed() const {
    qsizetype end = field_.size();
    while (end > 0 && field_[end - 1] == QLatin1Char(' '))
        --end;
    return field_.left(end);
}

QString padFormat(double value, int width) {
    const QString text = formatPattern(value, u"0.00").trimmed();
    return text.size() < width ? QString(width - text.size(), QLatin1Char(' ')) + text : text;
}

double log10(double value) {
    return std::log(value) / std::log(10.0);
}

} // namespace textformat
