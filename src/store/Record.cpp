/*
 * Finds columns by binary search; inserting uses the same search, which keeps the names sorted and
 * unique.
 */
#include "store/Record.h"

#include <algorithm>
#include <stdexcept>

std::vector<Record::value_type>::const_iterator Record::lowerBound(std::string_view name) const {
    return std::lower_bound(_columns.begin(), _columns.end(), name,
                            [](const value_type& column, std::string_view n) { return column.first < n; });
}

const std::string& Record::at(std::string_view name) const {
    const auto it = find(name);
    if (it == end()) throw std::out_of_range("Record::at: no column " + std::string(name));
    return it->second;
}

std::string& Record::operator[](std::string_view name) {
    // The search yields a const_iterator; its distance from the start gives the writable one.
    const auto at = _columns.begin() + (lowerBound(name) - _columns.cbegin());
    if (at != _columns.end() && at->first == name) return at->second;
    // Later columns move up, so iterators and references taken before an insert may dangle.
    return _columns.emplace(at, std::string(name), std::string())->second;
}
