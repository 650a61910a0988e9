#pragma once

// In what order the browser reads the app's pictures (web/svg.js): a start
// reads first what the last one drew, and the rest after its first frame.
namespace platform::web {

// Every picture before the first frame (a scripted start).
void readAllPicturesFirst();
// The pictures held back for the first frame, from now on.
void readRestOfPictures();
// Once SvgDocument::whenPreloaded answers after readRestOfPictures(): keeps
// what was drawn for the next start; true when a picture was drawn before it
// was read (its art must be drawn again).
bool finishReadingPictures();

}  // namespace platform::web
