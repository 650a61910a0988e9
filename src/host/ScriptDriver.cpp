/*
 * Runs a script line by line: a line is split into words, the first word is looked up in a table,
 * and the function found there gets the rest. Set-up commands can run before the app is up; the
 * first other command starts it. Bad lines and failed expectations do not end the run but are
 * gathered in the session, from which status makes the exit code; only the app's own exit stops it
 * early. The usage text is built from the same tables, so a new row is both runnable and
 * documented.
 */
#include "host/ScriptDriver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "host/ScriptCommands.h"

namespace {

constexpr bool SETUP = true;

// `expect WHAT ...`
const ScriptCommand EXPECTATIONS[] = {
    {"screen", "NAME", "the current screen", script::expectScreen},
    {"history", "[NAME,...]", "the screens behind the current one, oldest first (none when left out)", script::expectHistory},
    {"text", "\"TEXT\"", "TEXT is visible", script::expectText},
    {"no-text", "\"TEXT\"", "TEXT is not visible", script::expectNoText},
    {"log", "\"TEXT\"", "the debug log has the line TEXT", script::expectLog},
    {"url", "[\"URL\"]", "an address was opened (the last one URL)", script::expectUrl},
    {"no-url", "", "no address was opened", script::expectNoUrl},
    {"alerts", "N", "N alert dialogs were shown", script::expectAlerts},
};

// A row holds the name, the form of its arguments, the summary, the function, the set-up flag and
// a table of sub-commands. expect has no function of its own, so execute has to go through its
// sub-table and must not call run on it.
const ScriptCommand COMMANDS[] = {
    {"size", "WIDTHxHEIGHT", "the display area in pixels, before the app starts", script::size, SETUP},
    {"clock", "YYYY-MM-DD HH:MM", "the clock's local time", script::clock, SETUP},
    {"camera", "PICTURE|cancel|error|none", "what the camera gives: that picture (from the script's folder), a cancel, an error, or no camera at all", script::camera, SETUP},
    {"alert", "N|cancel|none", "how alert dialogs answer: button N, cancel, or no dialog at all", script::alert, SETUP},
    {"mail", "on|off", "whether mail can be sent", script::mail, SETUP},
    {"file", "PATH|cancel", "the file dialog's answer: a path (from the working folder) or cancel", script::file, SETUP},
    {"start", "", "starts the app (any command but the ones above starts it first)", script::start},
    {"tap", "X Y | \"TEXT\" | #NAME", "a tap at a point, on the topmost visible TEXT, or on the node of that name", script::tap},
    {"wheel", "X Y DX DY [units]", "a mouse wheel at X Y turned DX DY notches (at most 1000), one a frame (positive DY: the content moves down, as a finger dragging it; DX the same sideways, Shift+wheel), or with units one touchpad scroll of DX DY design units", script::wheel},
    {"press", "X Y", "a finger down", script::press},
    {"move", "X Y", "the finger moves there", script::move},
    {"release", "X Y", "the finger lifts there", script::release},
    {"drag", "X1 Y1 X2 Y2 [STEPS]", "down, STEPS moves (10, at most 1000) a frame apart, up", script::drag},
    {"key", "[MOD+]NAME|CHAR", "a key: back, backspace, enter, escape, tab, left, right, up, down, home, end, delete, space, or one character; each MOD (shift, ctrl, alt, meta) followed by +, e.g. shift+tab, ctrl+a", script::key},
    {"type", "\"TEXT\"", "a key per character (\\n as enter)", script::type},
    {"paste", "\"TEXT\"", "TEXT on the clipboard, then Ctrl+V", script::paste},
    {"tick", "[N]", "N frames (1, at most 36000)", script::tick},
    {"idle", "", "frames until nothing moves and no job is outstanding", script::idle},
    {"jobs", "", "no frame: the outstanding jobs delivered (what shows once a save is done, before it fades)", script::jobs},
    {"show", "SCREEN [VALUE]", "goes straight to a screen (handing it VALUE), as a request from the current one would", script::show},
    {"expect", "WHAT ...", "a FAIL line (exit status 1) when it does not hold:", nullptr, false, EXPECTATIONS},
    {"shot", "FILE", "the display as a PNG", script::shot},
    {"tree", "FILE", "the visible display tree as JSON lines, with where each text's glyphs lie", script::tree},
    {"dialog", "FILE", "the last alert dialog as the desktop shows it over a window of the display's size, as a PNG", script::dialog},
    {"echo", "WORDS", "the words as a line on standard output, at once", script::echo},
};

// Gives null for an unknown name. The pointer leads into the table itself, which is fine to keep
// as both tables last as long as the program.
const ScriptCommand* find(std::span<const ScriptCommand> table, const std::string& name) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const ScriptCommand& c) { return name == c.name; });
    return it == table.end() ? nullptr : &*it;
}

// The usage's column of forms, as wide as its widest.
size_t formWidth() {
    size_t width = 0;
    for (const auto& c : COMMANDS) {
        width = std::max(width, c.form().size());
        for (const auto& s : c.sub) width = std::max(width, 2 + c.form().size() + s.form().size());
    }
    return width;
}

// Fills the column up to its width and adds two blanks: a form of 5 characters in a width of 20
// gets 17. The min keeps the unsigned subtraction from wrapping round when a form is longer than
// the width; such a form gets just the two blanks.
std::string usageLine(const std::string& form, const char* summary, size_t width) {
    return "  " + form + std::string(width + 2 - std::min(width, form.size()), ' ') + summary + "\n";
}

// Splits a line into words; a double-quoted TEXT is one word, with \n and \".
bool tokenize(const std::string& line, std::vector<std::string>& out) {
    // The result is false only for a quote left open; out then holds the words before it.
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
                // After a backslash the next character is taken as it stands, except that n
                // becomes a line break; a doubled backslash thus gives one.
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
            // The mark goes in front of an empty text too. The word ends at its closing quote, so
            // letters that follow without a blank begin a new word.
            out.push_back(script::QUOTED + word);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
            out.push_back(word);
        }
    }
    return true;
}

// Whether the script shows a frame first thing once the app is started at
// line `at`: its command there, or after a `start` there, the next one, is a shot.
bool shotFirst(const std::vector<std::string>& lines, size_t at) {
    for (size_t i = at; i < lines.size(); ++i) {
        std::vector<std::string> words;
        const auto first = lines[i].find_first_not_of(" \t");
        // Blank and comment lines are passed over by the same test as in runLine, so the
        // look-ahead sees the commands that will really run.
        if (first == std::string::npos || lines[i][first] == '#') continue;
        if (!tokenize(lines[i], words) || words.empty()) return false;
        // Only a start on the very line that starts the app is skipped. A start further down is an
        // ordinary next command and makes the answer false.
        if (words[0] == "start" && i == at) continue;
        return words[0] == "shot";
    }
    return false;
}

}  // namespace

std::string ScriptCommand::form() const {
    // An empty syntax adds no blank after the name, which would count towards the column's width.
    return *syntax ? std::string(name) + " " + syntax : std::string(name);
}

std::span<const ScriptCommand> ScriptDriver::commands() { return COMMANDS; }

std::string ScriptDriver::usage(const ScriptCommand& command) {
    const size_t width = formWidth();
    std::string text = usageLine(command.form(), command.summary, width);
    for (const auto& s : command.sub) text += usageLine("  " + std::string(command.name) + " " + s.form(), s.summary, width);
    return text;
}

std::string ScriptDriver::usage() {
    std::string text = "script commands, one a line (# a comment line; \"TEXT\" in double quotes, with \\n and \\\"):\n";
    for (const auto& c : COMMANDS) text += usage(c);
    return text;
}

std::vector<std::string> ScriptDriver::readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF ending in place, and it would stick to the
        // last word, so that start would no longer be found in the table.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int ScriptDriver::run(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (!runLine(i, lines[i], &lines)) break;
    return status();
}

bool ScriptDriver::runLine(size_t index, const std::string& line, const std::vector<std::string>* script) {
    // Messages count lines from 1, the index from 0.
    _session.setLineNo(static_cast<int>(index) + 1);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    std::vector<std::string> words;
    const ScriptCommand* command = nullptr;
    bool read = tokenize(line, words) && !words.empty();
    if (read) {
        command = find(COMMANDS, words[0]);
        words.erase(words.begin());
        // An unknown word starts the app as well, since only a row marked as set-up holds the
        // start back. The look-ahead needs the script's lines; without them no shot is expected.
        if ((!command || !command->setup) && !_session.host().started()) {
            // A first frame right after the start is shown before the other screens are built.
            _session.host().setScreensAfterFirstFrame(script && shotFirst(*script, index));
            _session.ensureStarted();
        }
        read = command && execute(*command, words);
    }
    if (!read) {
        _session.bad(line);
        // Standard output is flushed before the help goes to standard error, so that the two keep
        // their order where both end up in one place.
        std::fflush(stdout);
        const std::string help = command ? "usage:\n" + usage(*command) : usage();
        std::fputs(help.c_str(), stderr);
    }
    std::fflush(stdout);
    // Asked after every command, as any of them may have led the app to exit; false then keeps run
    // from sending further lines to it.
    if (_session.host().exited()) {
        std::printf("exited at line %d\n", _session.lineNo());
        return false;
    }
    return true;
}

int ScriptDriver::status() const {
    // Bad lines outrank failed expectations: a script with both gives 2.
    if (_session.anyBad()) return 2;
    return _session.failed() ? 1 : 0;
}

bool ScriptDriver::execute(const ScriptCommand& command, const std::vector<std::string>& args) {
    if (command.sub.empty()) return command.run(_session, args);
    // In expect text "OK" the word text picks the sub-command, which then gets only "OK". A
    // missing or unknown WHAT leaves sub null, which returns false and also keeps the range below
    // from starting past the end of an empty list.
    const ScriptCommand* sub = args.empty() ? nullptr : find(command.sub, args[0]);
    return sub && sub->run(_session, std::vector<std::string>(args.begin() + 1, args.end()));
}
