/*
 * Starts the app for each test of the baby screens and gives the tests short ways to act and look.
 * Actions such as press, tapRow and run end with idle, so that what they set off is worked through
 * before the next check. Rows can be put straight into the tables and read back as text, past the
 * screens.
 */
#pragma once
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/Database.h"
#include "store/Storage.h"
#include "screens/base/FormScreen.h"
#include "support/AppFixture.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/ScrollSelector.h"

// The whole app with a ready database, and helpers to fill and read its tables.
struct BabyFixture : public ::testing::Test {
    using Row = std::map<std::string, std::string>;
    AppFixture f;

    void SetUp() override {
        f.start();
        f.idle();
    }
    // The cast is unchecked: T must be the class of the screen with that name. The pointer owns
    // nothing.
    template <class T>
    T* screen(const char* name) {
        return static_cast<T*>(f.manager().screenByName(name).get());
    }
    // reg tells whether the screen being left goes into the history; the target "history" leads
    // back.
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.go(target, reg, std::move(value));
    }
    void press(FormScreen& form, const std::string& key) {
        ui::ListEvent e(key);
        form.listRow(key)->dispatchEvent(e);
        f.idle();
    }
    void tapRow(ui::ListItem& row) {
        ui::ListEvent e(row.value());
        row.dispatchEvent(e);
        f.idle();
    }
    std::shared_ptr<ui::ScrollSelector> selector() { return f.selector(); }
    std::vector<std::pair<std::string, std::string>> offered() { return f.offered(); }
    // Chooses the entry with the value in the open selector.
    void choose(const std::string& value) {
        // The assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(f.choose(value)) << value;
        EXPECT_FALSE(selector());
    }
    std::string history() {
        std::string out;
        for (const auto& h : f.manager().history()) out += (out.empty() ? "" : ",") + h;
        return out;
    }
    // Runs a statement with bound texts and returns the new row's id.
    std::int64_t run(const std::string& sql, const std::vector<std::string>& values = {}) {
        auto st = std::make_shared<SqlStatement>(sql);
        for (size_t i = 0; i < values.size(); ++i) st->setParameter(static_cast<int>(i), values[i]);
        std::int64_t id = 0;
        // The callback writes to a local by reference, so the result is read only after idle(); id
        // stays 0 if the callback does not run.
        App::DB->executeStatement(st, [&id](const SqlStatement& done) { id = done.lastInsertRowId(); });
        f.idle();
        return id;
    }
    // Weight and size get the bare captions, which is what a form stores when nothing was chosen.
    std::int64_t addChild(const std::string& name, const std::string& birthday, const std::string& picture = {}) {
        return run("INSERT INTO baby (name, birthday, weight, size, picture) VALUES (?, ?, 'Gewicht:', 'Größe:', ?)",
                   {name, birthday, picture});
    }
    // The child's id is not checked here, so a test can add a milestone of a child that has no
    // row.
    std::int64_t addMilestone(std::int64_t baby, const std::string& category, const std::string& type,
                              const std::string& date, const std::string& description = {},
                              const std::string& picture = {}) {
        return run("INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (?, ?, ?, ?, ?, ?)",
                   {std::to_string(baby), category, type, date, description, picture});
    }
    // Returns the name of the stored file. The pictures share one colour, so tests tell them apart
    // by their proportions.
    std::string picture(int width, int height) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        return App::STORAGE->saveImage(platform::Bitmap(img, width, height));
    }
    std::vector<Row> rows(const std::string& sql) { return f.dbRows(sql); }
};
