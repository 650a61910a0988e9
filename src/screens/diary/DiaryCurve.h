#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/Record.h"
#include "screens/base/Screen.h"

namespace ui {
class FeverCurve;
class Label;
}

// Screen "diary-curve": every fever reading of the diary on the fever curve,
// in landscape (the curve is turned a quarter clockwise).
class DiaryCurve : public Screen {
public:
    static constexpr const char* NAME = "diary-curve";
    static constexpr const char* QUERY = "SELECT temperature, date FROM diary WHERE category = 'fever'";
    static constexpr const char* BACK_TARGET = "diary-list";
    static constexpr const char* BACK_VALUE = "fever";

    using Entry = Record;

    DiaryCurve();
    ~DiaryCurve() override;

    // Any value: reloads the readings.
    void setValue(const std::optional<std::string>& value) override;
    // Completion of the query: the readings in time order to the curve.
    void dataLoaded(const std::vector<Entry>& rows);
    // The curve's back button: the fever list.
    void goBack();

    // Sorts readings by the moment of their record date text, earliest first;
    // readings of the same moment keep their order.
    static void orderDate(std::vector<Entry>& entries);

    const std::shared_ptr<ui::FeverCurve>& curve() const { return _curve; }

protected:
    void draw() override;

    // Shown over the empty grid while no reading is stored.
    static constexpr const char* EMPTY = "Noch keine Fieberwerte eingetragen.\nJede Messung im Tagebuch erscheint hier.";
    static constexpr double EMPTY_WIDTH = 700;

private:
    std::shared_ptr<ui::FeverCurve> _curve;
    std::shared_ptr<ui::Label> _empty;
};
