/*
 * Turns a line-based page markup into blocks and hands them to a builder that makes the nodes. A
 * line's opening characters choose its block kind, and a line may continue the block still open
 * before it. Loading has two steps: the worker reads and parses the file, then the completion it
 * returns logs ignored options, builds the nodes and calls back.
 */
#include "platform/PageEngine.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <sstream>

#include "platform/services/Log.h"

namespace platform {

namespace {

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

bool isNumbered(const std::string& s) {
    static const QRegularExpression re("^\\d+\\.\\s");
    return re.match(QString::fromStdString(s)).hasMatch();
}

std::vector<std::string> tableCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string t = trim(line);
    // Only one bar goes from each end, so "| a || b |" keeps its empty middle cell.
    if (startsWith(t, "|")) t = t.substr(1);
    if (!t.empty() && t.back() == '|') t.pop_back();
    std::stringstream ss(t);
    std::string cell;
    while (std::getline(ss, cell, '|')) cells.push_back(trim(cell));
    return cells;
}

}  // namespace

// Drops the ** marks and notes what they enclosed as start and end, in UTF-16 units of the text
// left, not bytes: "a **bc** d" gives "a bc d" and {2, 4}. A mark left open runs to the end of the
// text.
std::pair<std::string, std::vector<std::pair<int, int>>> parseInline(const std::string& text) {
    const QString in = QString::fromStdString(text);
    QString out;
    std::vector<std::pair<int, int>> ranges;
    int open = -1;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '*' && i + 1 < in.size() && in[i + 1] == '*') {
            if (open < 0) {
                open = static_cast<int>(out.size());
            } else {
                ranges.emplace_back(open, static_cast<int>(out.size()));
                open = -1;
            }
            ++i;
            continue;
        }
        out += in[i];
    }
    if (open >= 0) ranges.emplace_back(open, static_cast<int>(out.size()));
    return {out.toStdString(), ranges};
}

std::optional<double> optionNumber(const std::string& text) {
    bool ok = false;
    const double n = QString::fromStdString(text).toDouble(&ok);
    if (!ok || !std::isfinite(n) || n < 0) return std::nullopt;
    return n;
}

namespace {

// Leaves a numeric option out when it does not read as one.
void keepNumeric(PageBlock& block, const char* key, std::vector<std::string>* ignored) {
    auto it = block.options.find(key);
    if (it == block.options.end() || optionNumber(it->second)) return;
    if (ignored) ignored->push_back("page option ignored: " + it->first + "=" + it->second);
    block.options.erase(it);
}

}  // namespace

std::vector<PageBlock> parsePage(const std::string& text, std::vector<std::string>* ignored) {
    std::vector<PageBlock> blocks;
    std::stringstream ss(text);
    std::string raw;
    PageBlock* open = nullptr;  // the block that following lines may continue
    auto make = [](PageBlock::Kind kind, std::vector<std::string> lines = {}) {
        PageBlock b;
        b.kind = kind;
        b.lines = std::move(lines);
        return b;
    };
    // The pointer goes into the vector, and a later push may move the blocks. So each branch that
    // pushes either sets open to the new block or has cleared it first; a new branch has to do the
    // same.
    auto push = [&](PageBlock b) -> PageBlock* {
        blocks.push_back(std::move(b));
        return &blocks.back();
    };
    while (std::getline(ss, raw)) {
        const std::string line = trim(raw);
        if (line.empty()) {
            open = nullptr;
            continue;
        }
        // Unlike an empty line, this leaves the open block open: a remark between two bullets does
        // not split the list.
        if (startsWith(line, "//")) continue;
        using K = PageBlock::Kind;
        if (startsWith(line, "## ")) {
            open = nullptr;
            push(make(K::Subheading, {trim(line.substr(3))}));
        } else if (startsWith(line, "# ")) {
            open = nullptr;
            push(make(K::Headline, {trim(line.substr(2))}));
        } else if (startsWith(line, "- ")) {
            if (!open || open->kind != K::Bullets) open = push(make(K::Bullets));
            open->lines.push_back(trim(line.substr(2)));
        } else if (isNumbered(line)) {
            if (!open || open->kind != K::Numbers) open = push(make(K::Numbers));
            open->lines.push_back(trim(line.substr(line.find('.') + 1)));
        } else if (startsWith(line, "! ") || line == "!") {
            // Trimming takes the space off a mark with no text, hence the second test above; such
            // a line adds an empty line to the note.
            if (!open || open->kind != K::Note) open = push(make(K::Note));
            open->lines.push_back(trim(line.substr(1)));
        } else if (startsWith(line, "|")) {
            if (!open || open->kind != K::Table) open = push(make(K::Table));
            open->rows.push_back(tableCells(line));
        } else if (startsWith(line, "@picture ")) {
            open = nullptr;
            PageBlock b = make(K::Picture);
            std::stringstream words(line.substr(9));
            std::string w;
            words >> b.asset;
            while (words >> w) {
                // Values cannot hold spaces, since words end at them. "width=120" sets width to
                // 120, a word without = is skipped, and a repeated key keeps its last value.
                const auto eq = w.find('=');
                if (eq != std::string::npos) b.options[w.substr(0, eq)] = w.substr(eq + 1);
            }
            keepNumeric(b, "width", ignored);
            push(std::move(b));
        } else if (startsWith(line, "@button ")) {
            open = nullptr;
            PageBlock b = make(K::Button);
            const std::string rest = trim(line.substr(8));
            // "next Go on" gives the asset "next" and the line "Go on"; a single word serves as
            // both.
            const auto sp = rest.find(' ');
            b.asset = rest.substr(0, sp);
            b.lines.push_back(sp == std::string::npos ? rest : trim(rest.substr(sp + 1)));
            push(std::move(b));
        } else if (startsWith(line, "@space ")) {
            open = nullptr;
            PageBlock b = make(K::Space);
            b.options["height"] = trim(line.substr(7));
            keepNumeric(b, "height", ignored);
            push(std::move(b));
        } else {
            // Also takes lines whose mark is incomplete, such as "#Title" without the space.
            if (!open || open->kind != K::Paragraph) open = push(make(K::Paragraph));
            open->lines.push_back(line);
        }
    }
    return blocks;
}

PageLoader::PageLoader(MainQueue& queue, Assets& assets, PageBuilder build, Log* log)
    : _assets(assets), _build(std::move(build)), _log(log), _worker(queue) {}

// A name with a slash, a dot or a space fails the pattern, so a lookup does not leave the pages
// folder.
bool PageLoader::exists(const std::string& name) {
    static const QRegularExpression valid("^[A-Za-z0-9_-]+$");
    const QString n = QString::fromStdString(name);
    return valid.match(n).hasMatch() && QFile::exists(":/pages/" + n);
}

// The job may outlive this call, so name and done are copied into it. The loader is not: it must
// exist until the completion has run.
void PageLoader::load(const std::string& name, std::function<void(NodePtr)> done) {
    _worker.submit([this, name, done]() -> Worker::Completion {
        std::vector<PageBlock> blocks;
        std::vector<std::string> ignored;
        bool found = exists(name);
        if (found) {
            QFile f(":/pages/" + QString::fromStdString(name));
            // A page that cannot be opened counts as missing, and done gets null; an empty file is
            // found and built from no blocks.
            found = f.open(QIODevice::ReadOnly);
            if (found) blocks = parsePage(f.readAll().toStdString(), &ignored);
        }
        return [this, name, done, found, blocks = std::move(blocks), ignored = std::move(ignored)] {
            if (_log)
                for (const auto& line : ignored) _log->write(name + ": " + line);
            done(found ? _build(name, blocks, _assets) : nullptr);
        };
    });
}

}  // namespace platform
