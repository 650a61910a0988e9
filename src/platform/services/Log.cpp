/*
 * Keeps written lines in memory and also sends them to stderr or, if a path was given, to that
 * file.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform {

StreamLog::StreamLog(std::string filePath) : _path(std::move(filePath)) {
    // Opening with trunc empties a file left from an earlier run; write() then only appends.
    if (!_path.empty()) std::ofstream(_path, std::ios::trunc);
}

void StreamLog::write(const std::string& line) {
    _lines.push_back(line);
    if (_path.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    std::ofstream out(_path, std::ios::app);
    out << line << '\n';
}

bool StreamLog::contains(const std::string& line) const {
    return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
}

}  // namespace platform
