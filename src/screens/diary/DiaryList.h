#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/Record.h"
#include "screens/base/Screen.h"

class SqlStatement;
namespace ui {
class RowColumn;
class BitmapSprite;
}

// The diary entries of one category, or all of them, latest first under day
// headings; each opens its editing form.
class DiaryList : public Screen {
public:
    static constexpr const char* NAME = "diary-list";
    static constexpr const char* SELECT =
        "SELECT id, category, type, temperature, date, strength, duration, pain, location, symptoms, cause, "
        "medicine, description, picture FROM diary ";
    static constexpr const char* ADVICE =
        "Messen Sie die Temperatur Ihres Kindes morgens, mittags und abends – immer an derselben Stelle des "
        "Körpers.\n\n"
        "Eine Fieberkurve zeigt Ihnen und Ihrer Kinderärztin oder Ihrem Kinderarzt den Verlauf des Fiebers auf "
        "einen Blick und erleichtert die Diagnose.";
    static constexpr const char* EMPTY = "In dieser Kategorie sind noch keine\nEinträge vorhanden.";
    // The list of all entries has no category to speak of.
    static constexpr const char* EMPTY_ALL = "Im Tagebuch sind noch keine\nEinträge vorhanden.";

    using Record = ::Record;
    // What one entry shows in its report row.
    struct Report {
        std::string title, icon, time, details;
    };
    static Report reportOf(const Record& entry);
    // The header caption for a shown category, "all" included.
    static std::string captionFor(const std::string& type);

    DiaryList();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;
    const std::string& type() const { return _type; }

protected:
    void draw() override;
    // Scrolling builds the rows that come near the view and releases those far from it.
    void setY(double y) override;

private:
    void dataLoaded(const SqlStatement& result);
    void deleteList();
    void addLabel(const std::string& text, double size, const std::string& font);

    std::string _type = "all";
    std::size_t _entries = 0;  // listed
    std::shared_ptr<ui::RowColumn> _controls;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
