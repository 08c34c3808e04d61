#pragma once

#include <string>

#include <QString>

namespace qtbackend {

// The model's UTF-8 text.
inline QString ToQt(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A caption for Qt's menus: an '&' is a character, not a mnemonic.
inline QString Caption(const std::string& utf8) { return ToQt(utf8).replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace qtbackend
