#pragma once
#include <memory>
#include <string>

#include "platform/TextField.h"

// An editable field with the focus, at text size 20: the editing tests' subject.
inline std::shared_ptr<platform::TextField> editable(const std::string& text, bool multiline = false,
                                                     double width = 300) {
    auto f = std::make_shared<platform::TextField>();
    f->setEditable(true);
    f->setMultiline(multiline);
    f->setAcceptsNewlines(multiline);
    f->setSize(20);
    f->setWidth(width);
    f->setText(text);
    f->focusGained();
    return f;
}
