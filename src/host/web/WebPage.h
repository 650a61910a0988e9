#pragma once
#include <string>

class WebWindow;

// The page around the app (web/index.html, web/loader.js): its input element
// for the on-screen keyboard, its history for the back button, its address.
namespace web {

// The page's input element over the focused field (CSS pixels on the canvas): the
// phone shows its keyboard, and what is typed and composed there reaches the field.
void showKeyboardAt(double x, double y, double width, double height);
void hideKeyboard();
// The page's back button and keyboard go to this window from now on.
void connect(WebWindow* window);
// The script given in the page's address (?script=...), or empty.
std::string scriptFromAddress();
// Tells the page: the first frame is shown; a script ended with this status.
void reportFirstFrame();
// Tells the page how far the start has come (its console keeps the times).
void reportStartStep(const char* step);
void reportScriptStatus(int status);

}  // namespace web
