/*
 * Runs the started app for a test and drives it through its screen manager, its events and its
 * database. The helpers that navigate, tap or write call idle() before they return, so a test can
 * look at the outcome on its next line. Writes go through the app's own database object, while
 * rows() reads the file over a separate connection and so sees only what has been committed.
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

#include "Database.h"
#include "Storage.h"
#include "screens/FormScreen.h"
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
    template <class T>
    T* screen(const char* name) {
        // The cast is unchecked, so T must be the class of the screen with that name. The pointer
        // doesn't own the screen.
        return static_cast<T*>(f.manager().screenByName(name).get());
    }
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
        f.idle();
    }
    void press(FormScreen& form, const std::string& key) {
        ListEvent e(key);
        // The form must have a row for this key, as the result is dereferenced at once.
        form.listRow(key)->dispatchEvent(e);
        f.idle();
    }
    void tapRow(ListItem& row) {
        ListEvent e(row.value());
        row.dispatchEvent(e);
        f.idle();
    }
    // The open scroll selector, or null.
    std::shared_ptr<ScrollSelector> selector() {
        const auto& c = f.manager().container();
        if (c->numChildren() == 0) return nullptr;
        // Only the last child, the one painted on top, is looked at; if it is something else the
        // cast gives null.
        return std::dynamic_pointer_cast<ScrollSelector>(c->childAt(c->numChildren() - 1));
    }
    std::vector<std::pair<std::string, std::string>> offered() {
        std::vector<std::pair<std::string, std::string>> out;
        // With no selector open the list stays empty, just as for a selector without entries.
        if (auto s = selector())
            for (const auto& e : s->entries()) out.emplace_back(e->caption, e->value);
        return out;
    }
    // Chooses the entry with the value in the open selector.
    void choose(const std::string& value) {
        auto s = selector();
        // A failed ASSERT returns from choose() alone, and the calling test goes on.
        ASSERT_TRUE(s) << value;
        auto it = std::find_if(s->entries().begin(), s->entries().end(), [&](const auto& e) { return e->value == value; });
        ASSERT_NE(it, s->entries().end()) << value;
        s->setSelectedEntry(*it);
        // Setting the entry comes first, so that listeners to the event find the new choice.
        platform::Event e(ScrollSelector::EVENT_SELECTED);
        s->dispatchEvent(e);
        f.idle();
        // Choosing must also have closed the selector; one still on top fails the test here.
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
        // Parameters count from 0 here, so values[0] fills the first question mark.
        for (size_t i = 0; i < values.size(); ++i) st->setParameter(static_cast<int>(i), values[i]);
        std::int64_t id = 0;
        // The callback writes to a local variable, so it has to run before run() returns; idle()
        // stands in between for that. Without a callback the id stays 0.
        App::DB->executeStatement(st, [&id](const SqlStatement& done) { id = done.lastInsertRowId(); });
        f.idle();
        return id;
    }
    std::int64_t addChild(const std::string& name, const std::string& birthday, const std::string& picture = {}) {
        // Weight and size hold bare captions without a figure, the same for every child added
        // here.
        return run("INSERT INTO baby (name, birthday, weight, size, picture) VALUES (?, ?, 'Gewicht:', 'Größe:', ?)",
                   {name, birthday, picture});
    }
    std::int64_t addMilestone(std::int64_t baby, const std::string& category, const std::string& type,
                              const std::string& date, const std::string& description = {},
                              const std::string& picture = {}) {
        return run("INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (?, ?, ?, ?, ?, ?)",
                   {std::to_string(baby), category, type, date, description, picture});
    }
    std::string picture(int width, int height) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        return App::STORAGE->saveImage(platform::Bitmap(img, width, height));
    }
    std::vector<Row> rows(const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<Row> out;
        // Read-only, so a query can't change the data under test or create a missing database
        // file.
        sqlite3_open_v2((f.tempPath() + "/data/app.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = sqlite3_column_text(st, i);
                // NULL becomes an empty string, so a test can't tell the two apart. Columns of the
                // same name share one key and the last wins; give them aliases in a join.
                r[sqlite3_column_name(st, i)] = t ? reinterpret_cast<const char*>(t) : "";
            }
            out.push_back(r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};
