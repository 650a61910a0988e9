#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One result row: column name -> value as text (integers as decimal text, NULL as "").
// The columns are one array sorted by name, read like a std::map: a list's query
// of 10,000 rows holds some 100,000 columns, and a tree node for each cost 112
// bytes where a place in the array costs 64.
class Record {
public:
    using value_type = std::pair<std::string, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    Record() = default;
    // A column named twice keeps its last value.
    Record(std::initializer_list<value_type> columns) {
        _columns.reserve(columns.size());
        for (const auto& [name, value] : columns) (*this)[name] = value;
    }

    const_iterator begin() const { return _columns.begin(); }
    const_iterator end() const { return _columns.end(); }
    std::size_t size() const { return _columns.size(); }
    bool empty() const { return _columns.empty(); }
    void reserve(std::size_t columns) { _columns.reserve(columns); }

    const_iterator find(std::string_view name) const {
        const auto at = lowerBound(name);
        return at != _columns.end() && at->first == name ? at : _columns.end();
    }
    std::size_t count(std::string_view name) const { return find(name) == end() ? 0 : 1; }
    bool contains(std::string_view name) const { return find(name) != end(); }
    // Throws std::out_of_range for a column the row does not have.
    const std::string& at(std::string_view name) const;
    // The column's value, made empty when the row did not have it.
    std::string& operator[](std::string_view name);

    friend bool operator==(const Record& a, const Record& b) { return a._columns == b._columns; }
    friend bool operator!=(const Record& a, const Record& b) { return !(a == b); }

private:
    std::vector<value_type>::const_iterator lowerBound(std::string_view name) const;
    std::vector<value_type> _columns;
};
