#pragma once
#include <QtCore/qnamespace.h>

namespace platform::keys {

// Key codes as the platform reports them.
constexpr int BACK = Qt::Key_Back;
constexpr int BACKSPACE = Qt::Key_Backspace;
constexpr int ESCAPE = Qt::Key_Escape;
constexpr int ENTER = Qt::Key_Enter;
constexpr int RETURN = Qt::Key_Return;
constexpr int TAB = Qt::Key_Tab;
constexpr int LEFT = Qt::Key_Left;
constexpr int RIGHT = Qt::Key_Right;
constexpr int HOME = Qt::Key_Home;
constexpr int END = Qt::Key_End;
constexpr int DELETE_KEY = Qt::Key_Delete;

// The device back key, Backspace and (on the desktop) Escape all mean "back".
constexpr bool isBack(int key) { return key == BACK || key == BACKSPACE || key == ESCAPE; }

}  // namespace platform::keys
