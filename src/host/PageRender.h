#pragma once
#include <string>

class Host;

// Renders one content page, whole, on the general background at the host's
// device scale, for looking at pages. Returns false when the page is missing.
bool renderPage(Host& host, const std::string& name, const std::string& pngPath);
