#include "domain/Shown.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace shown {

namespace {

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string withComma(QString t) {
    if (t == "-0") t = "0";
    return t.replace('.', ',').toStdString();
}

}  // namespace

std::string decimal(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    QString t = QString::number(std::round(value * scale) / scale, 'f', decimals);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    return withComma(t);
}

std::string oneDecimal(double value) {
    QString t = QString::number(std::round(value * 10) / 10, 'f', 1);
    return withComma(t == "-0.0" ? QString("0.0") : t);
}

std::string celsius(double value) { return oneDecimal(value) + std::string(UNIT_SPACE) + "°C"; }

std::string storedText(std::string_view stored) {
    static constexpr std::string_view UNIT = "°C";
    std::string out;
    out.reserve(stored.size() + UNIT_SPACE.size());
    std::size_t i = 0;
    while (i < stored.size()) {
        if (!digit(stored[i])) {
            if (i > 0 && digit(stored[i - 1]) && stored.substr(i, UNIT.size()) == UNIT) out += UNIT_SPACE;
            out += stored[i++];
            continue;
        }
        // A run of digits and points: a number with one decimal point between
        // digits takes the comma; a date or a version ("5.3.2014") stays.
        std::size_t end = i;
        while (end < stored.size() && (digit(stored[end]) || stored[end] == '.')) ++end;
        const std::size_t whole = end;
        while (end > i && stored[end - 1] == '.') --end;  // a full stop after a number
        std::string run(stored.substr(i, end - i));
        // A date's last point ("1.5.") leaves its run as it is.
        const bool dated = whole != end && run.find('.') != std::string::npos;
        if (!dated && std::count(run.begin(), run.end(), '.') == 1) run[run.find('.')] = ',';
        out += run;
        i = end;
    }
    return out;
}

}  // namespace shown
