#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screens/base/Screen.h"

namespace ui {
class List;
class BitmapSprite;
class Label;
}  // namespace ui

// The development stages by age: a list of age ranges, each opening its page.
class BabyInfo : public Screen {
public:
    static constexpr const char* NAME = "baby-info";
    static constexpr const char* HEADLINE = "Entwicklungsstadien\nvon Babys und Kleinkindern";
    static constexpr const char* INTRO =
        "Die hier aufgeführten Meilensteine beschreiben die allgemeinen Entwicklungsschritte von Babys und "
        "Kleinkindern. Einzelne Merkmale können von Kind zu Kind abweichen, denn jedes Kind entwickelt sich in "
        "seinem eigenen Tempo.";
    // Row caption and the page it opens.
    using Stage = std::pair<const char*, const char*>;
    static const std::vector<Stage>& stages();

    BabyInfo();
    double getScreenHeight() const override;
    const std::shared_ptr<ui::List>& list() const { return _list; }

protected:
    void draw() override;

private:
    std::shared_ptr<ui::Label> _headline, _intro;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    std::shared_ptr<ui::List> _list;
};
