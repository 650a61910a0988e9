#pragma once
#include <memory>
#include <string>
#include <vector>

#include "screens/base/Screen.h"

namespace ui {
class List;
class AudioPlayer;
class Label;
class BitmapSprite;
}  // namespace ui

// Sounds to calm a child: a list of household noises and lullabies, each row
// with its own player. Only one sound plays at a time; leaving the screen lets
// a sound play on.
class Melodies : public Screen {
public:
    static constexpr const char* NAME = "melodies";
    static constexpr const char* HEADLINE = "Träum süß,\nmein kleiner Schatz";

    struct Sound {
        const char* caption;
        const char* key;
        const char* sound;
        const char* icon;
    };
    static const std::vector<Sound>& sounds();

    Melodies();
    double getScreenHeight() const override;

    // The player of the row with this key, or null.
    std::shared_ptr<ui::AudioPlayer> player(const std::string& key) const;
    const std::shared_ptr<ui::List>& list() const { return _list; }

protected:
    void draw() override;

private:
    void itemSelected(const std::string& key);
    void markPlaying();

    std::shared_ptr<ui::Label> _headline;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    std::shared_ptr<ui::List> _list;
    std::vector<std::pair<std::string, std::shared_ptr<ui::AudioPlayer>>> _players;
};
