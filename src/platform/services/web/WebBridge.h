#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {
class MainQueue;
}

// The way back from the page's JavaScript: a call waiting for the page gets a
// number, the page answers it with that number and one code
// (mimbelo_web_answer), and the answer runs from the app's queue.
namespace platform::web {

void setQueue(MainQueue* queue);
// Registers an answer; the number to hand to the page.
int expect(std::function<void(int code)> answer);
// How many calls wait for the page's answer now.
std::size_t pendingAnswers();
// A list of texts for the page: joined by line feeds, none of which they hold.
std::string joinLines(const std::vector<std::string>& texts);

}  // namespace platform::web
