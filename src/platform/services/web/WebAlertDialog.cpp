/*
 * Shows an alert as a modal dialog element built in the page and brings the chosen button back to
 * C++. The caller's callback is first registered with the bridge, and the number it gets there
 * travels to the JavaScript together with the texts. A click or Escape removes the element and
 * sends that number back with the button's index. Showing does not wait for this: the call returns
 * while the dialog is still open.
 */
#include <emscripten.h>

#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebDevices.h"

namespace {

// clang-format off
EM_JS(void, mimbelo_alert_show, (int id, const char* titleText, const char* messageText, const char* labelsText), {
    const dialog = document.createElement("dialog");
    dialog.className = "mimbelo-alert";
    dialog.setAttribute("aria-labelledby", "mimbelo-alert-title");
    dialog.style.cssText = "max-width:min(30em,88vw);border:none;border-radius:12px;padding:1.2em 1.2em 0.8em;" +
        "font:18px/1.45 sans-serif;color:#002072;box-shadow:0 6px 30px rgba(0,0,0,.35)";
    const title = document.createElement("h2");
    title.id = "mimbelo-alert-title";
    title.style.cssText = "font-size:1.1em;margin:0 0 .5em";
    title.textContent = UTF8ToString(titleText);
    const message = document.createElement("p");
    message.style.cssText = "margin:0 0 1em;white-space:pre-line";
    message.textContent = UTF8ToString(messageText);
    const row = document.createElement("div");
    row.style.cssText = "display:flex;flex-wrap:wrap;justify-content:flex-end;gap:.5em";
    let answered = false;
    const answer = code => {
        if (answered) return;
        answered = true;
        dialog.close();
        dialog.remove();
        _mimbelo_web_answer(id, code);
    };
    UTF8ToString(labelsText).split("\n").forEach((label, i) => {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = label;
        button.style.cssText = "font:inherit;min-height:48px;padding:0 1em;border-radius:8px;border:1px solid #002072;" +
            (i == 0 ? "background:#fff;color:#002072" : "background:#002072;color:#fff");
        button.addEventListener("click", () => answer(i));
        row.appendChild(button);
    });
    // Escape presses the cancel button, as on the desktop.
    dialog.addEventListener("cancel", e => { e.preventDefault(); answer(0); });
    dialog.append(title, message, row);
    document.body.appendChild(dialog);
    dialog.showModal();
    row.firstChild.focus();
});
// clang-format on

}  // namespace

namespace platform::web {

void WebAlertDialog::show(int, const std::string& title, const std::string& message, const std::string& cancelLabel,
                          const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) {
    ++_shown;
    // The cancel label goes first because the page answers with a label's place in this list: with
    // the buttons "Ja" and "Später", cancel is 0, "Ja" is 1 and "Später" is 2.
    std::vector<std::string> labels{cancelLabel};
    labels.insert(labels.end(), buttons.begin(), buttons.end());
    const int id = expect([done = std::move(done)](int code) {
        // The dialog's own answers are indexes from 0 up and pass through unchanged; a negative
        // code would become the result {true, 0}. An empty done is allowed and simply gets no
        // call.
        if (done) done(code < 0 ? AlertResult{true, 0} : AlertResult{false, code});
    });
    // The pointers, also the one into the joined temporary, are valid only until this call
    // returns; the JavaScript turns them into strings of its own before that.
    mimbelo_alert_show(id, title.c_str(), message.c_str(), joinLines(labels).c_str());
}

}  // namespace platform::web

namespace platform {

// The page draws its alerts as elements of its own, outside the canvas.
QImage alertPicture(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&,
                    QSize) {
    return {};
}

}  // namespace platform
