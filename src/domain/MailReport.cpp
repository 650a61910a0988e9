/*
 * Builds the table of a mail from label and value pairs, and cuts a row's text into such a pair.
 * html() does the escaping itself, so fields go in raw; text escaped beforehand would show its
 * entities to the reader.
 */
#include "domain/MailReport.h"

namespace mail_report {

std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersands of the entities added here are not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string html(const std::vector<Field>& fields) {
    std::string out = "<table border='0'>";
    for (const auto& [label, value] : fields) {
        out += "<tr><td valign='top' style='font-family:Arial;'><b>";
        out += escapeHtml(label);
        out += "</b></td><td valign='top' style='font-family:Arial;'>";
        out += escapeHtml(value);
        out += "</td></tr>";
    }
    return out + "</table>";
}

Field splitChoice(const std::string& rowText) {
    const auto colon = rowText.find(':');
    // Without a colon the whole text is the label: "Dauer" gives "Dauer:" and an empty value.
    if (colon == std::string::npos) return {rowText + ":", ""};
    std::string value = rowText.substr(colon + 1);
    // Entry values hold no colon; anything after a second colon is not part of it.
    if (const auto next = value.find(':'); next != std::string::npos) value = value.substr(0, next);
    return {rowText.substr(0, colon) + ":", value};
}

}  // namespace mail_report
