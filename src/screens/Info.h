#pragma once
#include <memory>
#include <string>

#include "Screen.h"

class List;
namespace ui {
class BitmapSprite;
}

// The info menu: the contact page, the liability and imprint page, and the
// export of the whole database by e-mail.
class Info : public Screen {
public:
    static constexpr const char* NAME = "info";
    static constexpr const char* EXPORT_KEY = "export";
    static constexpr const char* DATABASE_FILE = "app.sqlite";
    static constexpr const char* EXPORT_SUBJECT = "Mimbelo Export";
    static constexpr const char* EXPORT_BODY = "Meine Daten der \"Mimbelo\" App.";
    static constexpr const char* EXPORT_TYPE = "application/x-sqlite3";

    Info();

    const std::shared_ptr<List>& list() const { return _list; }
    // Copies the database into the documents folder, replacing an earlier
    // copy, and offers the copy as a mail attachment. Returns the copy's path,
    // empty when the copy failed.
    static std::string exportDatabase();

protected:
    void draw() override;

private:
    void itemSelected(const std::string& key);

    std::shared_ptr<List> _list;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
