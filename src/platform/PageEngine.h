#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Worker.h"

namespace platform {

class Assets;
class Log;

// One block of a content page, as read from its text (see docs/pages.md).
struct PageBlock {
    enum class Kind { Headline, Subheading, Paragraph, Bullets, Numbers, Note, Table, Picture, Button, Space };
    Kind kind = Kind::Paragraph;
    std::vector<std::string> lines;              // text lines, list items, or the button's text
    std::vector<std::vector<std::string>> rows;  // table cells
    std::string asset;                           // picture asset, or the button's name
    std::map<std::string, std::string> options;  // picture options
};

// Reads the page format into blocks. Unknown directives become paragraphs.
// A numeric option that does not read as a number (width=abc, width=1e999) is
// left out, with a line for the log in `ignored`.
std::vector<PageBlock> parsePage(const std::string& text, std::vector<std::string>* ignored = nullptr);

// A numeric page option: a finite decimal number not below zero; none otherwise.
std::optional<double> optionNumber(const std::string& text);

// Splits "**bold**" markup off a text: the plain text and its bold ranges (UTF-16).
std::pair<std::string, std::vector<std::pair<int, int>>> parseInline(const std::string& text);

// Turns a page's blocks into its display node (the app's page view).
using PageBuilder = std::function<NodePtr(const std::string& name, const std::vector<PageBlock>& blocks, Assets&)>;

// Loads content pages by name from the resource folder pages/, off the UI
// thread; delivers the page built by `build`, or nullptr when there is no such page.
class PageLoader {
public:
    // Options a page leaves out are written to `log`, when given.
    PageLoader(MainQueue& queue, Assets& assets, PageBuilder build, Log* log = nullptr);
    void load(const std::string& name, std::function<void(NodePtr)> done);
    static bool exists(const std::string& name);

private:
    Assets& _assets;
    PageBuilder _build;
    Log* _log;
    Worker _worker;
};

}  // namespace platform
