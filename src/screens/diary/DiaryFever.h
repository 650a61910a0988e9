#pragma once
#include <memory>
#include <optional>
#include <string>

#include "screens/base/Screen.h"

namespace ui {
class FeverGraph;
class BitmapButton;
}

// Screen "diary-fever": the thermometer scale on which a reading is chosen
// and handed back to the form that asked for it.
class DiaryFever : public Screen {
public:
    static constexpr const char* NAME = "diary-fever";
    static constexpr const char* NEW_TARGET = "diary-new";
    static constexpr const char* EDIT_TARGET = "diary-edit";
    static constexpr double GRAPH_X = 0;
    static constexpr double GRAPH_Y = 50;
    static constexpr double BUTTON_X = 375;
    // Room kept free above the tab bar, and the least the scale shrinks to.
    static constexpr double BOTTOM_MARGIN = 10;
    static constexpr double MIN_SCALE = 0.6;

    DiaryFever();
    ~DiaryFever() override;

    // "new:" + reading or "edit:" + reading: sets the return target and the reading.
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;
    // OK: back to the return target with "temperature:" and the reading.
    void saveTemperature();

    const std::shared_ptr<ui::FeverGraph>& graph() const { return _graph; }
    const std::shared_ptr<ui::BitmapButton>& button() const { return _button; }
    const std::string& returnTarget() const { return _screen; }

    // What a hand-over value asks for: the return target (none when the value
    // names neither form) and the reading (none when no number follows the
    // first colon).
    struct Request {
        std::optional<std::string> target;
        std::optional<double> reading;
    };
    static Request parseValue(const std::string& value);
    // "temperature:38.5": the value handed back for a reading.
    static std::string resultValue(double reading);

protected:
    void draw() override;

private:
    void layout();

    std::shared_ptr<ui::FeverGraph> _graph;
    std::shared_ptr<ui::BitmapButton> _button;
    std::string _screen = NEW_TARGET;
};
