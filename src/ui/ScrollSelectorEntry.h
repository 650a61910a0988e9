#pragma once
#include <memory>
#include <string>

namespace ui {

// One choice of a scroll selector: the text shown and the text handed back.
// Entries are compared by identity, so owners keep the objects they added.
struct ScrollSelectorEntry {
    ScrollSelectorEntry(std::string caption, std::string value) : caption(std::move(caption)), value(std::move(value)) {}
    // An entry whose value is its caption.
    explicit ScrollSelectorEntry(const std::string& captionAndValue) : caption(captionAndValue), value(captionAndValue) {}

    std::string caption;
    std::string value;
};

using ScrollSelectorEntryPtr = std::shared_ptr<const ScrollSelectorEntry>;

}  // namespace ui
