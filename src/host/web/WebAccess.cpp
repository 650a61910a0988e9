/*
 * Mirrors the stage's accessibility description into the web page and carries the page's presses,
 * steps and focus moves back to the nodes. Nothing is sent until the page turns the layer on. From
 * then on an update compares the stage with what was last read, describes it anew if something
 * differs, and sends just the differences as JSON. Actions from the page name an element by id and
 * share one path, which updates before and after the work. The exported C functions reach the
 * layer through a single pointer.
 */
#include "host/web/WebAccess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <emscripten.h>

#include "host/Host.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace ax = platform::access;

namespace {

// Not owned. While it is null the exported functions do nothing, so it must be reset before the
// connected layer is destroyed.
web::AccessLayer* layer = nullptr;

// clang-format off
EM_JS(void, mimbelo_access_apply, (const char* changes), {
    if (globalThis.mimbeloAccess) globalThis.mimbeloAccess.apply(JSON.parse(UTF8ToString(changes)));
});
// clang-format on

// The ARIA role of an item; empty: a text, read from its content.
const char* ariaRole(platform::AccessRole role) {
    switch (role) {
    case platform::AccessRole::Heading: return "heading";
    case platform::AccessRole::Button: return "button";
    case platform::AccessRole::Link: return "link";
    case platform::AccessRole::EditableText: return "textbox";
    case platform::AccessRole::List: return "list";
    case platform::AccessRole::ListItem: return "listitem";
    case platform::AccessRole::TabList: return "tablist";
    case platform::AccessRole::Tab: return "tab";
    case platform::AccessRole::Wheel: return "slider";
    case platform::AccessRole::Image: return "img";
    case platform::AccessRole::Dialog: return "dialog";
    case platform::AccessRole::None:
    case platform::AccessRole::Text: return "";
    }
    return "";
}

// Two decimals: 100 stage pixels at ratio 3 give 33.33. Differences lost in the rounding do not
// cause an element to be sent again.
double css(double stagePixels, double ratio) { return std::round(stagePixels / ratio * 100) / 100; }

// An element as the page shows it: its box in CSS pixels from its parent's.
QJsonObject element(const ax::Tree& tree, const ax::Item& item, double ratio) {
    // Item boxes share one origin, so the parent's corner is taken off: with the parent at x 100,
    // the item at 130 and ratio 2, the page gets 15. Children that move along with their parent
    // keep their values and need no resending.
    platform::Rect box = item.box;
    if (item.parent != ax::NONE) {
        box.x -= tree.items[item.parent].box.x;
        box.y -= tree.items[item.parent].box.y;
    }
    // Numbers in JSON and JavaScript are doubles, which hold whole ids exactly up to 2^53.
    return QJsonObject{{"id", static_cast<double>(item.id)},
                       {"role", ariaRole(item.role)},
                       {"name", QString::fromStdString(item.name)},
                       {"description", QString::fromStdString(item.description)},
                       {"value", QString::fromStdString(item.value)},
                       {"states", static_cast<double>(item.states)},
                       {"actions", static_cast<double>(item.actions)},
                       {"x", css(box.x, ratio)},
                       {"y", css(box.y, ratio)},
                       {"w", css(item.box.w, ratio)},
                       {"h", css(item.box.h, ratio)}};
}

// Serials are compared instead of pointers, since a new node may get the address of one that has
// gone. 0 stands for no node.
std::uint64_t serialOf(const platform::Node* n) { return n ? n->serial() : 0; }

}  // namespace

// Called by web/access.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void mimbelo_access_on() {
    if (layer) layer->turnOn();
}
EMSCRIPTEN_KEEPALIVE void mimbelo_access_press(double id) {
    if (layer) layer->press(static_cast<std::uint64_t>(id));
}
// Milliseconds spent reading and sending the description so far, for the browser test's measure.
EMSCRIPTEN_KEEPALIVE double mimbelo_access_spent() { return layer ? layer->spent() : 0; }
EMSCRIPTEN_KEEPALIVE void mimbelo_access_step(double id, int step) {
    if (layer) layer->step(static_cast<std::uint64_t>(id), step);
}
EMSCRIPTEN_KEEPALIVE void mimbelo_access_focus(double id) {
    if (layer) layer->focus(static_cast<std::uint64_t>(id));
}
}

namespace web {

void connectAccess(AccessLayer* l) { layer = l; }

AccessLayer::AccessLayer(Host& host, std::function<double()> pixelRatio, std::function<void()> changed)
    : _host(host), _pixelRatio(std::move(pixelRatio)), _changed(std::move(changed)) {}

void AccessLayer::turnOn() {
    // Turning on again changes nothing; the first call sends the description at once, without
    // waiting for a frame.
    if (_on) return;
    _on = true;
    update();
}

bool AccessLayer::stale() const {
    const auto& stage = _host.stage();
    // The pixel ratio is compared as well, because it changes the CSS boxes even when the stage's
    // revision stays the same.
    return !_read || stage.revision() != _revision || serialOf(stage.keyFocus()) != _keyFocus ||
           serialOf(stage.focus()) != _editing || serialOf(stage.readingStart()) != _start || _pixelRatio() != _ratio;
}

ax::Tree AccessLayer::describe() const {
    return ax::describe(_host.stage(),
                        [&assets = _host.assets()](const platform::Bitmap& b) { return assets.description(b); });
}

void AccessLayer::update() {
    if (!_on) return;
    const double began = emscripten_get_now();
    send();
    _spent += emscripten_get_now() - began;
}

void AccessLayer::send() {
    if (!stale()) return;
    const auto& stage = _host.stage();
    // What was read is noted even if nothing gets sent below, so the next update can stop at the
    // stale check.
    _read = true;
    _revision = stage.revision();
    _keyFocus = serialOf(stage.keyFocus());
    _editing = serialOf(stage.focus());
    _start = serialOf(stage.readingStart());
    _ratio = _pixelRatio();
    const ax::Tree tree = describe();

    QJsonArray put, gone;
    QJsonObject order;
    // These two are filled from the new tree and then replace the remembered state, so entries of
    // vanished elements drop out by themselves.
    std::unordered_map<std::uint64_t, QJsonObject> sent;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> orders;
    // Indices hold only within this one tree; ids can be compared with those of earlier trees.
    const auto ids = [&tree](const std::vector<std::size_t>& indices) {
        std::vector<std::uint64_t> out;
        out.reserve(indices.size());
        for (std::size_t i : indices) out.push_back(tree.items[i].id);
        return out;
    };
    // Notes a parent's child list if it differs from the one last sent. From [4, 5] to [5, 4] the
    // whole list goes out. From [4] to none an empty list goes out once and the entry is dropped,
    // as a parent without an entry counts as having no children.
    const auto tell = [&](std::uint64_t parent, std::vector<std::uint64_t> children) {
        auto before = _order.find(parent);
        if (before == _order.end() ? !children.empty() : before->second != children) {
            QJsonArray list;
            for (std::uint64_t id : children) list.append(static_cast<double>(id));
            order.insert(QString::number(parent), list);
        }
        if (!children.empty()) orders.emplace(parent, std::move(children));
    };
    for (const auto& item : tree.items) {
        QJsonObject e = element(tree, item, _ratio);
        auto before = _sent.find(item.id);
        // An element is sent whole as soon as one of its values differs.
        if (before == _sent.end() || before->second != e) put.append(e);
        sent.emplace(item.id, std::move(e));
        tell(item.id, ids(item.children));
    }
    // The elements without a parent are listed under 0.
    tell(0, ids(tree.top));
    for (const auto& [id, e] : _sent)
        if (!sent.count(id)) gone.append(static_cast<double>(id));
    const std::uint64_t focused = tree.focused == ax::NONE ? 0 : tree.items[tree.focused].id;
    _sent = std::move(sent);
    _order = std::move(orders);
    // The stage's revision can change without touching the description; the page is not called
    // then.
    if (put.isEmpty() && gone.isEmpty() && order.isEmpty() && focused == _focused) return;
    _focused = focused;
    QJsonObject changes{{"put", put}, {"gone", gone}, {"order", order}, {"focus", static_cast<double>(focused)}};
    // The JSON bytes are a temporary that lives until this call returns; the page's side has
    // turned them into a string of its own by then.
    mimbelo_access_apply(QJsonDocument(changes).toJson(QJsonDocument::Compact).constData());
}

void AccessLayer::onNode(std::uint64_t id, const std::function<void(platform::Node&)>& work) {
    update();  // the element may stand for a node that has gone since the last frame
    // No tree is kept between calls, so the node is looked up in a fresh one. An id that has no
    // item any more is ignored.
    const ax::Tree tree = describe();
    const ax::Item* item = tree.find(id);
    if (!item) return;
    // Holds the node while the work runs, since a press may take it off the stage and drop its
    // last other owner.
    auto keep = item->node->weak_from_this().lock();
    work(*item->node);
    _changed();
    update();  // what it changed, before the next frame
}

void AccessLayer::press(std::uint64_t id) {
    onNode(id, [this](platform::Node& node) { ax::perform(_host.stage(), node, ax::PRESS); });
}

void AccessLayer::step(std::uint64_t id, int step) {
    onNode(id, [this, step](platform::Node& node) {
        // Only the sign counts: a step of 5 and a step of 1 both ask for one increment.
        ax::perform(_host.stage(), node, step > 0 ? ax::INCREMENT : ax::DECREMENT);
    });
}

void AccessLayer::focus(std::uint64_t id) {
    onNode(id, [this](platform::Node& node) {
        // A node that already has the key focus is left alone, so a focus the page merely reports
        // back is not set a second time.
        if (node.focusable() && _host.stage().keyFocus() != &node) _host.stage().setKeyFocus(&node, true);
    });
}

}  // namespace web
