#pragma once
#include <string>
#include <vector>

class ScriptSession;

// The actions of the script driver's commands, one function each (the table
// that names them lies in ScriptDriver.cpp). Each gets the words after the
// command's name and returns false when they do not fit; what it finds wrong
// with the app it reports through the session.
namespace script {

// A line's words. A word that was double-quoted (TEXT) starts with QUOTED, so
// that a command can ask for TEXT where a bare word would be read otherwise.
using Words = std::vector<std::string>;
inline constexpr char QUOTED = '\x01';

// Set-up: the display and the scripted device services.
bool size(ScriptSession& s, const Words& a);
bool clock(ScriptSession& s, const Words& a);
bool camera(ScriptSession& s, const Words& a);
bool alert(ScriptSession& s, const Words& a);
bool mail(ScriptSession& s, const Words& a);
bool file(ScriptSession& s, const Words& a);
bool start(ScriptSession& s, const Words& a);

// Input and time.
bool tap(ScriptSession& s, const Words& a);
bool press(ScriptSession& s, const Words& a);
bool move(ScriptSession& s, const Words& a);
bool release(ScriptSession& s, const Words& a);
bool drag(ScriptSession& s, const Words& a);
bool wheel(ScriptSession& s, const Words& a);
bool key(ScriptSession& s, const Words& a);
bool type(ScriptSession& s, const Words& a);
bool paste(ScriptSession& s, const Words& a);
bool tick(ScriptSession& s, const Words& a);
bool idle(ScriptSession& s, const Words& a);
bool jobs(ScriptSession& s, const Words& a);
bool show(ScriptSession& s, const Words& a);

// Expectations (`expect WHAT ...`): a FAIL line when one does not hold.
bool expectScreen(ScriptSession& s, const Words& a);
bool expectHistory(ScriptSession& s, const Words& a);
bool expectText(ScriptSession& s, const Words& a);
bool expectNoText(ScriptSession& s, const Words& a);
bool expectLog(ScriptSession& s, const Words& a);
bool expectUrl(ScriptSession& s, const Words& a);
bool expectNoUrl(ScriptSession& s, const Words& a);
bool expectAlerts(ScriptSession& s, const Words& a);

// Output.
bool shot(ScriptSession& s, const Words& a);
bool tree(ScriptSession& s, const Words& a);
bool dialog(ScriptSession& s, const Words& a);
bool echo(ScriptSession& s, const Words& a);

}  // namespace script
