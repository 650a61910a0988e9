#include "host/ScriptDriver.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTransform>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QTime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/App.h"
#include "host/AppRoot.h"
#include "screens/base/ScreenManager.h"
#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "platform/Keys.h"
#include "platform/TextField.h"
#include "platform/BitmapNode.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

// Splits a line into words; a double-quoted TEXT is one word, with \n and \".
bool tokenize(const std::string& line, std::vector<std::string>& out) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char n = line[i + 1];
                    word += n == 'n' ? '\n' : n;
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) return false;
            out.push_back("\x01" + word);  // marks a quoted TEXT
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
            out.push_back(word);
        }
    }
    return true;
}

bool isText(const std::string& w) { return !w.empty() && w[0] == '\x01'; }
std::string textOf(const std::string& w) { return isText(w) ? w.substr(1) : w; }

bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0;
}

// Shown, and not cut away by a mask at the given point (stage units).
bool effectivelyVisible(const platform::Node* n, platform::Point at) {
    for (; n; n = n->parent()) {
        if (!n->visible() || n->alpha() <= 0) return false;
        if (const auto& mask = n->mask()) {
            // The mask lies in the masked node's units.
            const platform::Point local = n->globalToLocal(at);
            const QPointF p = mask->localTransform().inverted().map(QPointF(local.x, local.y));
            if (!mask->localBounds().contains({p.x(), p.y()})) return false;
        }
    }
    return true;
}

const char* SETUP[] = {"size", "clock", "camera", "alert", "mail", "file"};

// The parts of a picture that show: cells of CELL units (in its own units)
// holding a visible pixel, as [x, y, w, h] in the units of `in`.
QJsonArray opaqueCells(const platform::BitmapNode& node, const platform::Node& in) {
    constexpr double CELL = 6;
    QJsonArray cells;
    if (!node.bitmap()) return cells;
    const QImage& image = node.bitmap()->image();
    const double perUnit = image.width() / node.bitmap()->width();
    for (double y = 0; y < node.bitmap()->height(); y += CELL) {
        for (double x = 0; x < node.bitmap()->width(); x += CELL) {
            bool shows = false;
            for (int py = static_cast<int>(y * perUnit); !shows && py < std::min<double>(image.height(), (y + CELL) * perUnit); ++py)
                for (int px = static_cast<int>(x * perUnit); !shows && px < std::min<double>(image.width(), (x + CELL) * perUnit); ++px)
                    shows = qAlpha(image.pixel(px, py)) > 48;
            if (!shows) continue;
            const platform::Point a = in.globalToLocal(node.localToGlobal({x, y}));
            const platform::Point z = in.globalToLocal(node.localToGlobal({x + CELL, y + CELL}));
            cells.append(QJsonArray{a.x, a.y, z.x - a.x, z.y - a.y});
        }
    }
    return cells;
}

}  // namespace

std::vector<std::string> ScriptDriver::readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int ScriptDriver::run(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string line = lines[i];
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> words;
        if (!tokenize(line, words) || words.empty()) {
            std::printf("BAD line %d: %s\n", lineNo, line.c_str());
            _bad = true;
            continue;
        }
        const std::string command = words[0];
        words.erase(words.begin());
        bool setup = false;
        for (const char* s : SETUP) setup = setup || command == s;
        if (command == "size" && _host.started()) {
            std::printf("BAD line %d: size after start\n", lineNo);
            _bad = true;
            continue;
        }
        if (!setup && command != "start") ensureStarted();
        if (!execute(command, words, lineNo)) {
            std::printf("BAD line %d: %s\n", lineNo, line.c_str());
            _bad = true;
        }
        std::fflush(stdout);
        if (_host.exited()) {
            std::printf("exited at line %d\n", lineNo);
            break;
        }
    }
    if (_bad) return 2;
    return _failed ? 1 : 0;
}

void ScriptDriver::ensureStarted() {
    if (_host.started()) return;
    _host.start();
    _host.queue().drain();
}

platform::Point ScriptDriver::toStage(double x, double y) const {
    AppRoot* app = _host.app();
    return app->localToGlobal({x, y});
}

void ScriptDriver::tick(int n) {
    for (int i = 0; i < n && !_host.exited(); ++i) {
        _host.queue().drain();
        _host.ticker().tick();
    }
    _host.queue().drain();
}

void ScriptDriver::idle() {
    int ticks = 0;
    // Outstanding jobs are waited for also while something animates (a playing
    // sound ticks for ever): ticks alone never let a completion arrive.
    for (int spins = 0; spins < 100000 && !_host.exited(); ++spins) {
        _host.queue().drain();
        if (_host.ticker().active() && ticks < 600) {
            _host.ticker().tick();
            ++ticks;
            if (_host.queue().busy()) _host.queue().waitForWork(1);
        } else if (_host.queue().busy()) {
            _host.queue().waitForWork(50);
        } else {
            break;
        }
    }
    _host.queue().drain();
}

void ScriptDriver::fail(int lineNo, const std::string& what) {
    _failed = true;
    std::printf("FAIL line %d: %s\n", lineNo, what.c_str());
}

platform::Node* ScriptDriver::findVisible(const std::string& key, bool byName) {
    platform::Node* found = nullptr;
    const platform::Rect view{0, 0, _host.stage().stageWidth(), _host.stage().stageHeight()};
    std::function<void(platform::Node&)> walk = [&](platform::Node& n) {
        if (!n.visible() || n.alpha() <= 0) return;
        const std::string* text = n.textContent();
        const bool match = byName ? n.name() == key : (text && *text == key);
        if (match) {
            // Its centre, where a tap lands, must lie on the display.
            const platform::Rect b = n.boundsIn(nullptr);
            const platform::Point centre{b.x + b.w / 2, b.y + b.h / 2};
            if (view.contains(centre) && effectivelyVisible(&n, centre)) found = &n;  // later in paint order lies on top
        }
        for (const auto& c : n.children()) walk(*c);
    };
    walk(_host.stage());
    return found;
}

void ScriptDriver::tapNode(platform::Node& node) {
    const platform::Rect b = node.boundsIn(nullptr);
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    _host.stage().pointerDown(x, y);
    _host.stage().pointerUp(x, y);
    _host.queue().drain();
}

bool ScriptDriver::execute(const std::string& command, std::vector<std::string>& a, int lineNo) {
    auto& stage = _host.stage();
    if (command == "size") {
        int w = 0, h = 0;
        if (a.size() != 1 || std::sscanf(a[0].c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return false;
        stage.setStageSize(w, h);
        return true;
    }
    if (command == "clock") {
        if (a.size() != 2) return false;
        const QDate d = QDate::fromString(QString::fromStdString(a[0]), "yyyy-MM-dd");
        const QTime t = QTime::fromString(QString::fromStdString(a[1]), "HH:mm");
        if (!d.isValid() || !t.isValid()) return false;
        _host.manualClock()->setLocal({d.year(), d.month(), d.day(), t.hour(), t.minute(), 0});
        return true;
    }
    if (command == "camera") {
        if (a.size() != 1) return false;
        const std::string m = textOf(a[0]);
        if (m == "cancel") _host.scriptedCamera()->setMode(platform::ScriptedCamera::Mode::Cancel);
        else if (m == "error") _host.scriptedCamera()->setMode(platform::ScriptedCamera::Mode::Error);
        else if (m == "none") _host.scriptedCamera()->setMode(platform::ScriptedCamera::Mode::Absent);
        else {
            QFileInfo file(QString::fromStdString(m));
            if (file.isRelative() && !_baseDir.empty()) file = QFileInfo(QDir(QString::fromStdString(_baseDir)), file.filePath());
            _host.scriptedCamera()->setPicture(file.absoluteFilePath().toStdString());
        }
        return true;
    }
    if (command == "alert") {
        if (a.size() != 1) return false;
        double n;
        if (a[0] == "cancel") _host.scriptedAlert()->setAnswer({true, 0});
        else if (a[0] == "none") _host.scriptedAlert()->setAbsent();
        else if (number(a[0], n)) _host.scriptedAlert()->setAnswer({false, static_cast<int>(n)});
        else return false;
        return true;
    }
    if (command == "file") {  // the file dialog's answer: a path (from the working folder) or cancel
        if (a.size() != 1) return false;
        const std::string f = textOf(a[0]);
        if (f == "cancel") _host.scriptedFiles()->setAnswer(std::nullopt);
        else _host.scriptedFiles()->setAnswer(QFileInfo(QString::fromStdString(f)).absoluteFilePath().toStdString());
        return true;
    }
    if (command == "mail") {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
        _host.outbox()->setAvailable(a[0] == "on");
        return true;
    }
    if (command == "start") {
        ensureStarted();
        return a.empty();
    }
    if (command == "tap" && a.size() == 1) {
        const bool byName = !isText(a[0]) && a[0].size() > 1 && a[0][0] == '#';
        if (!isText(a[0]) && !byName) return false;
        platform::Node* node = findVisible(byName ? a[0].substr(1) : textOf(a[0]), byName);
        if (!node) {
            std::printf("BAD line %d: no visible node %s\n", lineNo, textOf(a[0]).c_str());
            _bad = true;
            return true;
        }
        tapNode(*node);
        return true;
    }
    double v[4];
    if (command == "tap" || command == "press" || command == "move" || command == "release") {
        if (a.size() != 2 || !number(a[0], v[0]) || !number(a[1], v[1])) return false;
        const platform::Point p = toStage(v[0], v[1]);
        if (command != "move" && command != "release") stage.pointerDown(p.x, p.y);
        if (command == "move") stage.pointerMove(p.x, p.y);
        if (command == "tap" || command == "release") stage.pointerUp(p.x, p.y);
        _host.queue().drain();
        return true;
    }
    if (command == "drag") {
        if (a.size() < 4 || a.size() > 5) return false;
        for (int i = 0; i < 4; ++i)
            if (!number(a[i], v[i])) return false;
        double steps = 10;
        if (a.size() == 5 && (!number(a[4], steps) || steps < 1)) return false;
        const platform::Point from = toStage(v[0], v[1]);
        stage.pointerDown(from.x, from.y);
        for (int i = 1; i <= static_cast<int>(steps); ++i) {
            const double t = i / steps;
            const platform::Point p = toStage(v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t);
            stage.pointerMove(p.x, p.y);
            tick(1);
        }
        const platform::Point to = toStage(v[2], v[3]);
        stage.pointerUp(to.x, to.y);
        _host.queue().drain();
        return true;
    }
    if (command == "key") {
        if (a.size() != 1) return false;
        const std::string k = textOf(a[0]);
        int code = 0;
        std::string text;
        if (k == "back") code = platform::keys::BACK;
        else if (k == "backspace") code = platform::keys::BACKSPACE;
        else if (k == "enter") code = platform::keys::RETURN;
        else if (k == "escape") code = platform::keys::ESCAPE;
        else if (k == "tab") code = platform::keys::TAB;
        else if (k == "left") code = platform::keys::LEFT;
        else if (k == "right") code = platform::keys::RIGHT;
        else if (k == "home") code = platform::keys::HOME;
        else if (k == "end") code = platform::keys::END;
        else if (k == "delete") code = platform::keys::DELETE_KEY;
        else if (QString::fromStdString(k).size() == 1 || QString::fromStdString(k).toUcs4().size() == 1) text = k;
        else return false;
        if (!text.empty()) code = QString::fromStdString(text).toUpper().toUcs4().value(0);
        stage.keyDown(code, text);
        _host.queue().drain();
        return true;
    }
    if (command == "type") {
        if (a.size() != 1 || !isText(a[0])) return false;
        for (char32_t c : QString::fromStdString(textOf(a[0])).toUcs4()) {
            const std::string ch = QString::fromUcs4(&c, 1).toStdString();
            stage.keyDown(ch == "\n" ? platform::keys::RETURN : 0, ch == "\n" ? "" : ch);
        }
        _host.queue().drain();
        return true;
    }
    if (command == "tick") {
        double n = 1;
        if (a.size() > 1 || (a.size() == 1 && (!number(a[0], n) || n < 0))) return false;
        tick(static_cast<int>(n));
        return true;
    }
    if (command == "idle") {
        if (!a.empty()) return false;
        idle();
        return true;
    }
    if (command == "expect") {
        if (a.empty()) return false;
        const std::string what = a[0];
        auto& manager = _host.app()->manager();
        if (what == "screen" && a.size() == 2) {
            const std::string current = manager.currentScreen() ? manager.currentScreen()->name() : "";
            if (current != a[1]) fail(lineNo, "screen is " + current + ", expected " + a[1]);
            return true;
        }
        if (what == "history" && a.size() <= 2) {
            std::string have;
            for (const auto& h : manager.history()) have += (have.empty() ? "" : ",") + h;
            const std::string want = a.size() == 2 ? a[1] : "";
            if (have != want) fail(lineNo, "history is [" + have + "], expected [" + want + "]");
            return true;
        }
        if ((what == "text" || what == "no-text") && a.size() == 2 && isText(a[1])) {
            const bool found = findVisible(textOf(a[1]), false) != nullptr;
            if (found != (what == "text")) fail(lineNo, (found ? "visible: \"" : "not visible: \"") + textOf(a[1]) + "\"");
            return true;
        }
        if (what == "log" && a.size() == 2 && isText(a[1])) {
            if (!_host.streamLog()->contains(textOf(a[1]))) fail(lineNo, "log has no line \"" + textOf(a[1]) + "\"");
            return true;
        }
        if (what == "url" || what == "no-url") {
            const auto& opened = _host.recordedUrls()->opened();
            if (what == "no-url" && a.size() == 1) {
                if (!opened.empty()) fail(lineNo, "an address was opened: " + opened.back());
            } else if (a.size() == 1) {
                if (opened.empty()) fail(lineNo, "no address was opened");
            } else if (a.size() == 2 && isText(a[1])) {
                const std::string last = opened.empty() ? "" : opened.back();
                if (last != textOf(a[1])) fail(lineNo, "last address is \"" + last + "\"");
            } else {
                return false;
            }
            return true;
        }
        if (what == "alerts" && a.size() == 2 && number(a[1], v[0])) {
            const int shown = _host.scriptedAlert()->shown();
            if (shown != static_cast<int>(v[0])) fail(lineNo, std::to_string(shown) + " alerts shown");
            return true;
        }
        return false;
    }
    if (command == "echo") {  // a line on standard output at once, for whoever times the script
        std::string line;
        for (const auto& word : a) line += (line.empty() ? "" : " ") + textOf(word);
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
        return true;
    }
    if (command == "shot" && a.size() == 1) {
        const QString path = QString::fromStdString(textOf(a[0]));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!_host.renderFrame().save(path)) fail(lineNo, "could not write " + path.toStdString());
        return true;
    }
    if (command == "show" && (a.size() == 1 || a.size() == 2)) {
        // Goes straight to a screen, as a navigation request from the current one would.
        std::optional<std::string> value;
        if (a.size() == 2) value = textOf(a[1]);
        _host.app()->manager().gotoScreen(ScreenEvent(textOf(a[0]), true, value));
        _host.queue().drain();
        return true;
    }
    if (command == "tree" && a.size() == 1) {
        writeTree(textOf(a[0]));
        return true;
    }
    return false;
}

void ScriptDriver::writeTree(const std::string& path) {
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    std::ofstream out(path);
    AppRoot* app = _host.app();
    std::function<void(platform::Node&, int)> walk = [&](platform::Node& n, int depth) {
        if (!n.visible() || n.alpha() <= 0) return;
        const platform::Rect b = n.boundsIn(app);
        QJsonObject o;
        o["depth"] = depth;
        o["class"] = n.className();
        o["name"] = QString::fromStdString(n.name());
        if (const std::string* t = n.textContent()) o["text"] = QString::fromStdString(*t);
        o["x"] = b.x, o["y"] = b.y, o["w"] = b.w, o["h"] = b.h;
        if (const auto* field = dynamic_cast<const platform::TextField*>(&n)) {
            // Where the glyphs lie, as opposed to the field's box.
            const double inner = field->boxWidth() - 2 * platform::TextField::GUTTER;
            const double tw = field->textWidth(), th = field->textHeight();
            double left = platform::TextField::GUTTER;
            if (field->align() == platform::TextAlign::Center) left += (inner - tw) / 2;
            if (field->align() == platform::TextAlign::Right) left += inner - tw;
            const platform::Point a = app->globalToLocal(n.localToGlobal({left, platform::TextField::GUTTER}));
            const platform::Point z = app->globalToLocal(n.localToGlobal({left + tw, platform::TextField::GUTTER + th}));
            o["ix"] = a.x, o["iy"] = a.y, o["iw"] = z.x - a.x, o["ih"] = z.y - a.y;
            // Cut away by a mask (a picker wheel's rows outside its window).
            const platform::Point centre = n.localToGlobal({left + tw / 2, platform::TextField::GUTTER + th / 2});
            if (!effectivelyVisible(&n, centre)) o["clipped"] = true;
            // Lines broken by hand, each as wide as it is.
            if (field->numLines() > 1 && field->text().find('\n') != std::string::npos) {
                const std::vector<double> widths = ui::paragraphWidths(*field);
                if (static_cast<int>(widths.size()) == field->numLines()) {
                    const double step = th / field->numLines();
                    QJsonArray lines;
                    for (size_t k = 0; k < widths.size(); ++k) {
                        double lx = platform::TextField::GUTTER;
                        if (field->align() == platform::TextAlign::Center) lx += (inner - widths[k]) / 2;
                        if (field->align() == platform::TextAlign::Right) lx += inner - widths[k];
                        const double ly = platform::TextField::GUTTER + static_cast<double>(k) * step;
                        const platform::Point la = app->globalToLocal(n.localToGlobal({lx, ly}));
                        const platform::Point lz = app->globalToLocal(n.localToGlobal({lx + widths[k], ly + step}));
                        lines.append(QJsonArray{la.x, la.y, lz.x - la.x, lz.y - la.y});
                    }
                    o["lines"] = lines;
                }
            }
        }
        if (const auto* picture = dynamic_cast<const platform::BitmapNode*>(&n); picture && n.name() == style::DECORATION)
            o["opaque"] = opaqueCells(*picture, *app);
        out << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << "\n";
        for (const auto& c : n.children()) walk(*c, depth + 1);
    };
    walk(_host.stage(), 0);
}
