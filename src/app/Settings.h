#pragma once

// The app's three settings.
namespace settings {

// The survey form, opened from the start screen's survey prompt.
constexpr const char* SURVEY_URL = "https://umfrage.mimbelo.example/app";
// Mail links of the contact page and the imprint page.
constexpr const char* CONTACT_ADDRESS = "kontakt@mimbelo.example";
constexpr const char* IMPRINT_ADDRESS = "impressum@mimbelo.example";

}  // namespace settings
