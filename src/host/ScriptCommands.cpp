/*
 * Carries out script commands on a host: it sets the scripted devices, sends pointer and key input
 * to the stage, compares the app's state with what a script expects, and writes pictures and a
 * dump of the display tree. Script coordinates are design units and pass through toStage before
 * the stage gets them. Commands that feed the stage directly drain the queue afterwards, so that
 * work queued by the input is done before the next line looks at the app. A failed expectation
 * goes to fail, a request that cannot be met to bad; both still return true.
 */
#include "host/ScriptCommands.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "app/ScreenEvent.h"
#include "host/AppRoot.h"
#include "host/ScriptSession.h"
#include "platform/BitmapNode.h"
#include "platform/Focus.h"
#include "platform/Fonts.h"
#include "platform/Keys.h"
#include "platform/TextField.h"
#include "platform/Wheel.h"
#include "platform/services/AlertDialog.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "ui/Style.h"

namespace script {
namespace {

// The mark is what makes a word text, not its content: an empty quoted word is the mark alone and
// still counts as text.
bool isText(const std::string& w) { return !w.empty() && w[0] == QUOTED; }
std::string textOf(const std::string& w) { return isText(w) ? w.substr(1) : w; }

// A script runs headless to its end: what one line may ask for is bounded.
constexpr double MAX_TICKS = 36000;  // ten minutes of frames at 60 Hz
constexpr double MAX_STEPS = 1000;

// The whole word has to be a number: strtod stops at the first character it cannot use, so 12px
// leaves px over and is refused. It also reads inf and nan, which is why wheel tests its values
// with isfinite. v is overwritten even when the word is refused.
bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0;
}

// A finger at X Y (design units): down, moved and/or lifted.
bool pointer(ScriptSession& s, const Words& a, bool down, bool move, bool up) {
    double x, y;
    if (a.size() != 2 || !number(a[0], x) || !number(a[1], y)) return false;
    auto& stage = s.host().stage();
    const platform::Point p = s.toStage(x, y);
    // The order matters for tap, which asks for down and up in one call: both land on the same
    // point with no frame between them.
    if (down) stage.pointerDown(p.x, p.y);
    if (move) stage.pointerMove(p.x, p.y);
    if (up) stage.pointerUp(p.x, p.y);
    s.host().queue().drain();
    return true;
}

// Words as one line, quotes taken off.
std::string joined(const Words& a) {
    std::string line;
    // The blank goes in only once the line holds something, so empty words at the front leave no
    // gap.
    for (const auto& word : a) line += (line.empty() ? "" : " ") + textOf(word);
    return line;
}

}  // namespace

// --- Set-up ---------------------------------------------------------------

bool size(ScriptSession& s, const Words& a) {
    if (s.host().started()) {
        // True is returned although nothing is set: the line is reported here already, and false
        // would make the driver report it again with the usage.
        s.bad("size after start");
        return true;
    }
    int w = 0, h = 0;
    // Both numbers have to be filled in: 1280x720 makes sscanf return 2, while 1280 alone returns
    // 1 and is refused.
    if (a.size() != 1 || std::sscanf(a[0].c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return false;
    s.host().stage().setStageSize(w, h);
    return true;
}

bool clock(ScriptSession& s, const Words& a) {
    if (a.size() != 2) return false;
    const QDate d = QDate::fromString(QString::fromStdString(a[0]), "yyyy-MM-dd");
    const QTime t = QTime::fromString(QString::fromStdString(a[1]), "HH:mm");
    // A date that fits the pattern but does not exist, such as 2023-02-30, comes back invalid and
    // leaves the clock as it was.
    if (!d.isValid() || !t.isValid()) return false;
    s.host().manualClock()->setLocal({d.year(), d.month(), d.day(), t.hour(), t.minute(), 0});
    return true;
}

bool camera(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    using Mode = platform::ScriptedCamera::Mode;
    auto* camera = s.host().scriptedCamera();
    const std::string m = textOf(a[0]);
    // The three words count with or without quotes, as textOf has taken the mark off. A picture
    // that bears one of these names needs a path such as ./none.
    if (m == "cancel") camera->setMode(Mode::Cancel);
    else if (m == "error") camera->setMode(Mode::Error);
    else if (m == "none") camera->setMode(Mode::Absent);
    else {
        QFileInfo file(QString::fromStdString(m));
        // A relative path starts from the session's base folder; when there is none,
        // absoluteFilePath below resolves it against the working directory.
        if (file.isRelative() && !s.baseDir().empty()) file = QFileInfo(QDir(QString::fromStdString(s.baseDir())), file.filePath());
        camera->setPicture(file.absoluteFilePath().toStdString());
    }
    return true;
}

bool alert(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    auto* alert = s.host().scriptedAlert();
    double n;
    // The words are compared with their mark still on, so a quoted cancel does not fit here,
    // unlike in camera. An answer says first whether the dialog was cancelled and then which
    // button was chosen: the word 1 gives {false, 1}.
    if (a[0] == "cancel") alert->setAnswer({true, 0});
    else if (a[0] == "none") alert->setAbsent();
    else if (number(a[0], n)) alert->setAnswer({false, static_cast<int>(n)});
    else return false;
    return true;
}

bool mail(ScriptSession& s, const Words& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
    s.host().outbox()->setAvailable(a[0] == "on");
    return true;
}

bool file(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    const std::string f = textOf(a[0]);
    // nullopt stands for a dialog closed without a choice. A relative path is resolved against the
    // working directory, not against the base folder that camera uses.
    if (f == "cancel") s.host().scriptedFiles()->setAnswer(std::nullopt);
    else s.host().scriptedFiles()->setAnswer(QFileInfo(QString::fromStdString(f)).absoluteFilePath().toStdString());
    return true;
}

bool start(ScriptSession&, const Words& a) { return a.empty(); }  // the driver has started the app

// --- Input and time -------------------------------------------------------

bool tap(ScriptSession& s, const Words& a) {
    // Any other number of words is left to pointer, which takes exactly two numbers and refuses
    // the rest.
    if (a.size() != 1) return pointer(s, a, true, false, true);
    // A bare # word with at least one more character names a node. A quoted text that begins with
    // # is still searched as text, because its first character is the mark.
    const bool byName = !isText(a[0]) && a[0].size() > 1 && a[0][0] == '#';
    if (!isText(a[0]) && !byName) return false;
    platform::Node* node = s.findVisible(byName ? a[0].substr(1) : textOf(a[0]), byName);
    // A node that is not there counts as a bad line and not as a failed expectation, so the exit
    // status becomes 2; the script goes on with its next line.
    if (node) s.tapNode(*node);
    else s.bad("no visible node " + textOf(a[0]));
    return true;
}

// Together with move and release this spreads one gesture over several lines, so that tick lines
// between them let time pass while the finger is down.
bool press(ScriptSession& s, const Words& a) { return pointer(s, a, true, false, false); }
bool move(ScriptSession& s, const Words& a) { return pointer(s, a, false, true, false); }
bool release(ScriptSession& s, const Words& a) { return pointer(s, a, false, false, true); }

bool drag(ScriptSession& s, const Words& a) {
    double v[4];
    if (a.size() < 4 || a.size() > 5) return false;
    for (int i = 0; i < 4; ++i)
        if (!number(a[i], v[i])) return false;
    double steps = 10;
    if (a.size() == 5 && (!number(a[4], steps) || steps < 1 || steps > MAX_STEPS)) return false;
    auto& stage = s.host().stage();
    const platform::Point from = s.toStage(v[0], v[1]);
    stage.pointerDown(from.x, from.y);
    for (int i = 1; i <= static_cast<int>(steps); ++i) {
        // t is the share of the way covered. With 10 steps from 0 to 200 it runs from 0.1 to 1 and
        // the moves land at 20, 40 and so on up to 200; the starting point is not repeated, as the
        // finger went down there.
        const double t = i / steps;
        const platform::Point p = s.toStage(v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t);
        stage.pointerMove(p.x, p.y);
        // A frame after each move spreads the drag over time; without it the whole way would be
        // covered within one frame.
        s.tick(1);
    }
    // The lift is placed by the given end point and not by the last move, so it is exact whatever
    // rounding the steps bring.
    const platform::Point to = s.toStage(v[2], v[3]);
    stage.pointerUp(to.x, to.y);
    s.host().queue().drain();
    return true;
}

// Notches come one click a frame, as from a mouse wheel; `units` is one
// touchpad scroll of that many design units.
bool wheel(ScriptSession& s, const Words& a) {
    double v[4];
    if (a.size() < 4 || a.size() > 5 || (a.size() == 5 && a[4] != "units")) return false;
    for (int i = 0; i < 4; ++i)
        if (!number(a[i], v[i]) || !std::isfinite(v[i])) return false;
    constexpr double MAX_NOTCHES = 1000;
    // Only notches are bounded, since they turn into the frames of the loop below; a scroll in
    // units is a single event however far it goes.
    if (a.size() == 4 && std::max(std::abs(v[2]), std::abs(v[3])) > MAX_NOTCHES) return false;
    auto& stage = s.host().stage();
    const platform::Point at = s.toStage(v[0], v[1]);
    if (a.size() == 5) {
        // DX and DY are a distance, not a point, so the stage position of the origin is taken off
        // again. If toStage scaled by 2 and shifted by 30, 10 units would become 50 - 30 = 20.
        const platform::Point o = s.toStage(0, 0), d = s.toStage(v[2], v[3]);
        stage.wheel(at.x, at.y, {{}, {d.x - o.x, d.y - o.y}});
    } else {
        // The longer axis sets the number of clicks and both axes are shared out evenly over them:
        // 3 by 1.5 notches make 3 clicks of 1 by 0.5. A fraction rounds up, so 2.5 notches make 3
        // smaller clicks, and 0 by 0 still sends one event.
        const int clicks = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(v[2]), std::abs(v[3])))));
        for (int i = 0; i < clicks; ++i) {
            // The first click comes at once, so 3 clicks take 2 frames.
            if (i > 0) s.tick(1);
            stage.wheel(at.x, at.y, {{v[2] / clicks, v[3] / clicks}, {}});
        }
    }
    s.host().queue().drain();
    return true;
}

// Turns one word into a key code, the text the key types and a set of modifier bits, and sends
// them as a single key down. No key up follows.
bool key(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    static const std::pair<const char*, int> NAMED[] = {
        {"back", platform::keys::BACK},   {"backspace", platform::keys::BACKSPACE},
        {"enter", platform::keys::RETURN}, {"escape", platform::keys::ESCAPE},
        {"tab", platform::keys::TAB},     {"left", platform::keys::LEFT},
        {"right", platform::keys::RIGHT}, {"home", platform::keys::HOME},
        {"end", platform::keys::END},     {"delete", platform::keys::DELETE_KEY},
        {"up", platform::keys::UP},       {"down", platform::keys::DOWN},
        {"space", platform::keys::SPACE},
    };
    static const std::pair<const char*, int> MODIFIERS[] = {
        {"shift", platform::keys::SHIFT}, {"ctrl", platform::keys::CTRL},
        {"alt", platform::keys::ALT},     {"meta", platform::keys::META},
    };
    std::string k = textOf(a[0]);
    int modifiers = 0;
    // Modifiers come first, each followed by "+": "shift+tab", "ctrl+a".
    for (std::size_t plus; k.size() > 1 && (plus = k.find('+')) != std::string::npos && plus + 1 < k.size();) {
        // The loop condition asks for something after the plus sign, so + can be the key itself:
        // ctrl++ gives ctrl here and leaves +, which is too short for another round.
        const std::string m = k.substr(0, plus);
        const auto mod = std::find_if(std::begin(MODIFIERS), std::end(MODIFIERS), [&](const auto& n) { return m == n.first; });
        if (mod == std::end(MODIFIERS)) return false;
        modifiers |= mod->second;
        k = k.substr(plus + 1);
    }
    int code = 0;
    std::string text;
    const auto named = std::find_if(std::begin(NAMED), std::end(NAMED), [&](const auto& n) { return k == n.first; });
    // A character beyond the 16-bit range takes two units in a QString, so the length in whole
    // code points is tried as well; an emoji of one code point counts as one key.
    if (named != std::end(NAMED)) code = named->second;
    else if (QString::fromStdString(k).size() == 1 || QString::fromStdString(k).toUcs4().size() == 1) text = k;
    else return false;
    // A letter gets the code of its capital, as in Qt's key codes: a and A both give 65, and only
    // the text tells them apart.
    if (!text.empty()) code = QString::fromStdString(text).toUpper().toUcs4().value(0);
    // Of the named keys only space types something; the others go out with an empty text.
    if (code == platform::keys::SPACE) text = " ";
    // shift+a therefore sends the code 65, the text A and the shift bit.
    if (modifiers & platform::keys::SHIFT) text = QString::fromStdString(text).toUpper().toStdString();
    // A shortcut types nothing.
    if (modifiers & (platform::keys::CTRL | platform::keys::ALT | platform::keys::META)) text.clear();
    s.host().stage().keyDown(code, text, modifiers);
    s.host().queue().drain();
    return true;
}

bool type(ScriptSession& s, const Words& a) {
    if (a.size() != 1 || !isText(a[0])) return false;
    // Goes by code points and not by bytes, so that an umlaut arrives as one key. The key code is
    // 0, as the text alone carries the character; a line break goes the other way round, as the
    // return key without text.
    for (char32_t c : QString::fromStdString(textOf(a[0])).toUcs4()) {
        const std::string ch = QString::fromUcs4(&c, 1).toStdString();
        s.host().stage().keyDown(ch == "\n" ? platform::keys::RETURN : 0, ch == "\n" ? "" : ch);
    }
    s.host().queue().drain();
    return true;
}

bool paste(ScriptSession& s, const Words& a) {
    if (a.size() != 1 || !isText(a[0])) return false;
    // The clipboard has to be filled before the key arrives. The text sent with the key is the
    // control character that Ctrl+V stands for: V is 86, less 64 gives 22, which is hexadecimal
    // 16.
    s.host().scriptedClipboard()->setText(textOf(a[0]));
    s.host().stage().keyDown(Qt::Key_V, "\x16", Qt::ControlModifier);
    s.host().queue().drain();
    return true;
}

bool tick(ScriptSession& s, const Words& a) {
    double n = 1;
    if (a.size() > 1 || (a.size() == 1 && (!number(a[0], n) || n < 0 || n > MAX_TICKS))) return false;
    // A fraction is cut off: 2.7 gives 2 frames.
    s.tick(static_cast<int>(n));
    return true;
}

bool idle(ScriptSession& s, const Words& a) {
    if (!a.empty()) return false;
    s.idle();
    return true;
}

bool jobs(ScriptSession& s, const Words& a) {
    if (!a.empty()) return false;
    s.jobs();
    return true;
}

bool show(ScriptSession& s, const Words& a) {
    if (a.size() != 1 && a.size() != 2) return false;
    // Goes straight to a screen, as a navigation request from the current one would.
    std::optional<std::string> value;
    // Stays unset without a second word, which keeps a missing VALUE apart from an empty quoted
    // one.
    if (a.size() == 2) value = textOf(a[1]);
    s.host().app()->manager().gotoScreen(ScreenEvent(textOf(a[0]), true, value));
    s.host().queue().drain();
    return true;
}

// --- Expectations ---------------------------------------------------------

bool expectScreen(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    const auto& manager = s.host().app()->manager();
    // Without a current screen the name is empty, which no word of a script equals, so the
    // expectation fails with its message and no null pointer is followed.
    const std::string current = manager.currentScreen() ? manager.currentScreen()->name() : "";
    if (current != a[0]) s.fail("screen is " + current + ", expected " + a[0]);
    return true;
}

bool expectHistory(ScriptSession& s, const Words& a) {
    if (a.size() > 1) return false;
    // The names are joined by commas without blanks, since the expected list has to be a single
    // word such as First,Second. Left out, it stands for an empty history.
    std::string have;
    for (const auto& h : s.host().app()->manager().history()) have += (have.empty() ? "" : ",") + h;
    const std::string want = a.size() == 1 ? a[0] : "";
    if (have != want) s.fail("history is [" + have + "], expected [" + want + "]");
    return true;
}

namespace {
bool expectVisible(ScriptSession& s, const Words& a, bool wanted) {
    if (a.size() != 1 || !isText(a[0])) return false;
    const bool found = s.findVisible(textOf(a[0]), false) != nullptr;
    // The message tells what was found, which on a failure is the opposite of what was wanted.
    if (found != wanted) s.fail((found ? "visible: \"" : "not visible: \"") + textOf(a[0]) + "\"");
    return true;
}
}  // namespace

bool expectText(ScriptSession& s, const Words& a) { return expectVisible(s, a, true); }
bool expectNoText(ScriptSession& s, const Words& a) { return expectVisible(s, a, false); }

bool expectLog(ScriptSession& s, const Words& a) {
    if (a.size() != 1 || !isText(a[0])) return false;
    if (!s.host().streamLog()->contains(textOf(a[0]))) s.fail("log has no line \"" + textOf(a[0]) + "\"");
    return true;
}

bool expectUrl(ScriptSession& s, const Words& a) {
    const auto& opened = s.host().recordedUrls()->opened();
    if (a.empty()) {
        if (opened.empty()) s.fail("no address was opened");
    } else if (a.size() == 1 && isText(a[0])) {
        // Earlier addresses are not looked at. When none was opened, the comparison is made with
        // an empty text.
        const std::string last = opened.empty() ? "" : opened.back();
        if (last != textOf(a[0])) s.fail("last address is \"" + last + "\"");
    } else {
        return false;
    }
    return true;
}

bool expectNoUrl(ScriptSession& s, const Words& a) {
    if (!a.empty()) return expectUrl(s, a);  // with an address, the last one opened, as `url`
    const auto& opened = s.host().recordedUrls()->opened();
    if (!opened.empty()) s.fail("an address was opened: " + opened.back());
    return true;
}

bool expectAlerts(ScriptSession& s, const Words& a) {
    double n;
    if (a.size() != 1 || !number(a[0], n)) return false;
    const int shown = s.host().scriptedAlert()->shown();
    if (shown != static_cast<int>(n)) s.fail(std::to_string(shown) + " alerts shown");
    return true;
}

// --- Output ---------------------------------------------------------------

bool shot(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    const QString path = QString::fromStdString(textOf(a[0]));
    // Saving does not create missing folders, so the target's folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!s.host().renderFrame().save(path)) s.fail("could not write " + path.toStdString());
    return true;
}

bool dialog(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    const platform::ScriptedAlertDialog& alert = *s.host().scriptedAlert();
    if (alert.shown() == 0) {
        s.fail("no alert was shown");
        return true;
    }
    const QSize window(static_cast<int>(s.host().stage().stageWidth()), static_cast<int>(s.host().stage().stageHeight()));
    // The picture is drawn anew from the texts of the last alert and the size of the stage; it is
    // not cut out of the app's own frame.
    const QImage picture = platform::alertPicture(alert.lastTitle(), alert.lastMessage(), alert.lastCancel(),
                                                  alert.lastButtons(), window);
    if (picture.isNull()) {
        s.fail("this host shows its alerts outside the app's window");
        return true;
    }
    const QString path = QString::fromStdString(textOf(a[0]));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!picture.save(path)) s.fail("could not write " + path.toStdString());
    return true;
}

bool echo(ScriptSession&, const Words& a) {
    std::fprintf(stdout, "%s\n", joined(a).c_str());
    std::fflush(stdout);
    return true;
}

namespace {

// The parts of a picture that show: cells of CELL units (in its own units)
// holding a visible pixel, as [x, y, w, h] in the units of `in`.
QJsonArray opaqueCells(const platform::BitmapNode& node, const platform::Node& in) {
    constexpr double CELL = 6;
    QJsonArray cells;
    if (!node.bitmap()) return cells;
    const QImage& image = node.bitmap()->image();
    // Image pixels to one unit of the bitmap: an image 400 pixels wide for a bitmap of 200 units
    // gives 2, so that a cell covers 12 by 12 pixels.
    const double perUnit = image.width() / node.bitmap()->width();
    for (double y = 0; y < node.bitmap()->height(); y += CELL) {
        for (double x = 0; x < node.bitmap()->width(); x += CELL) {
            // One pixel with an alpha above 48 is enough, and both loops stop at it. A cell at the
            // right or lower edge tests only the pixels the image has, but is still reported at
            // its full size.
            bool shows = false;
            for (int py = static_cast<int>(y * perUnit); !shows && py < std::min<double>(image.height(), (y + CELL) * perUnit); ++py)
                for (int px = static_cast<int>(x * perUnit); !shows && px < std::min<double>(image.width(), (x + CELL) * perUnit); ++px)
                    shows = qAlpha(image.pixel(px, py)) > 48;
            if (!shows) continue;
            // Two opposite corners are carried through global coordinates, so the size taken from
            // their difference includes the scaling between the node and the target.
            const platform::Point a = in.globalToLocal(node.localToGlobal({x, y}));
            const platform::Point z = in.globalToLocal(node.localToGlobal({x + CELL, y + CELL}));
            cells.append(QJsonArray{a.x, a.y, z.x - a.x, z.y - a.y});
        }
    }
    return cells;
}

// Where a field's glyphs lie, as opposed to its box; whether a mask cuts them
// away; and the lines broken by hand, each as wide as it is.
void describeField(const platform::TextField& field, const platform::Node& app, QJsonObject& o) {
    // The room for text is the box less a gutter on either side. With a gutter of 2, a box 104
    // wide leaves 100: a text 40 wide then starts at 2 when left-aligned, at 32 when centred and
    // at 62 when right-aligned.
    const double inner = field.boxWidth() - 2 * platform::TextField::GUTTER;
    const double tw = field.textWidth(), th = field.textHeight();
    double left = platform::TextField::GUTTER;
    if (field.align() == platform::TextAlign::Center) left += (inner - tw) / 2;
    if (field.align() == platform::TextAlign::Right) left += inner - tw;
    const platform::Point a = app.globalToLocal(field.localToGlobal({left, platform::TextField::GUTTER}));
    const platform::Point z = app.globalToLocal(field.localToGlobal({left + tw, platform::TextField::GUTTER + th}));
    o["ix"] = a.x, o["iy"] = a.y, o["iw"] = z.x - a.x, o["ih"] = z.y - a.y;
    // Cut away by a mask (a picker wheel's rows outside its window).
    const platform::Point centre = field.localToGlobal({left + tw / 2, platform::TextField::GUTTER + th / 2});
    if (!effectivelyVisible(&field, centre)) o["clipped"] = true;
    // A field of one line is fully described by the values above; lines and lineGap appear from
    // two lines on.
    if (field.numLines() <= 1) return;
    QJsonArray lines;
    for (const platform::Rect& r : field.lineBoxes()) {
        const platform::Point la = app.globalToLocal(field.localToGlobal({r.x, r.y}));
        const platform::Point lz = app.globalToLocal(field.localToGlobal({r.right(), r.bottom()}));
        lines.append(QJsonArray{la.x, la.y, lz.x - la.x, lz.y - la.y});
    }
    // The font's own room between lines, in the same units as the boxes.
    const double scale = app.globalToLocal(field.localToGlobal({0, 1})).y - app.globalToLocal(field.localToGlobal({0, 0})).y;
    const QFont font = platform::Fonts::font(field.font(), field.size(), field.bold(), field.letterSpacing());
    // scale is how far one unit down in the field reaches in the app's units, so a leading of 4 in
    // a field shown at half size is written as 2.
    o["lineGap"] = QFontMetricsF(font).leading() * scale;
    o["lines"] = lines;
}

}  // namespace

// Writes one JSON object a line, a parent before its children, with depth counted from 0 at the
// stage. Order and depth together are enough to rebuild the tree.
bool tree(ScriptSession& s, const Words& a) {
    if (a.size() != 1) return false;
    const std::string path = textOf(a[0]);
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    std::ofstream out(path);
    AppRoot* app = s.host().app();
    std::function<void(platform::Node&, int)> walk = [&](platform::Node& n, int depth) {
        // Leaving here skips the children too, so nothing below a hidden or fully transparent node
        // is written, whatever its own state.
        if (!n.visible() || n.alpha() <= 0) return;
        // Bounds are measured in the app's units although the walk starts at the stage, so they
        // can be compared with the coordinates of the fields and cells below.
        const platform::Rect b = n.boundsIn(app);
        QJsonObject o;
        o["depth"] = depth;
        o["class"] = n.className();
        o["name"] = QString::fromStdString(n.name());
        if (const std::string* t = n.textContent()) o["text"] = QString::fromStdString(*t);
        o["x"] = b.x, o["y"] = b.y, o["w"] = b.w, o["h"] = b.h;
        if (const auto* field = dynamic_cast<const platform::TextField*>(&n)) describeField(*field, *app, o);
        // The pixel scan runs only for bitmaps that bear the decoration name; other bitmaps are
        // described by their bounds alone.
        if (const auto* picture = dynamic_cast<const platform::BitmapNode*>(&n); picture && n.name() == style::DECORATION)
            o["opaque"] = opaqueCells(*picture, *app);
        out << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << "\n";
        for (const auto& c : n.children()) walk(*c, depth + 1);
    };
    walk(s.host().stage(), 0);
    return true;
}

}  // namespace script
