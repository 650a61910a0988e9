// The desktop window's part of text editing: Qt's input method events and
// queries, modifiers of keys, the middle button and double clicks reach the
// focused field through the stage.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "host/DesktopWindow.h"
#include "host/Host.h"
#include "platform/TextField.h"

namespace {

// A real window over a host with one text field on its stage. Members are destroyed in reverse
// order, so the temporary folder outlives the host that has its files there, and the host outlives
// the window that refers to it.
struct DesktopTextInput : public ::testing::Test {
    QTemporaryDir temp;
    std::unique_ptr<Host> host;
    std::unique_ptr<DesktopWindow> window;
    std::shared_ptr<platform::TextField> field = std::make_shared<platform::TextField>();

    DesktopTextInput() {
        HostOptions o;
        o.scripted = true;
        o.dataDir = temp.path().toStdString() + "/data";
        o.documentsDir = temp.path().toStdString() + "/documents";
        o.logFile = temp.path().toStdString() + "/log.txt";
        host = std::make_unique<Host>(o);
        window = std::make_unique<DesktopWindow>(*host);
        field->setEditable(true);
        field->setSize(40);
        field->setWidth(800);
        field->setText("Grüße");
        field->setPosition(100, 300);
        host->stage().addChild(field);
    }
    ~DesktopTextInput() override {
        // The window goes first, while the stage and the field it passes events to still exist.
        window.reset();
        host->stage().removeChild(field.get());
    }
    // Turns a point in the field into the window's units, which Qt's events use: first to stage
    // pixels, then divided by the pixel ratio. At a ratio of 2, the field's corner at (100, 300)
    // becomes (50, 150).
    QPointF inWindow(platform::Point local) {
        const platform::Point p = field->localToGlobal(local);
        return QPointF(p.x, p.y) / window->devicePixelRatioF();
    }
    void mouse(QEvent::Type type, Qt::MouseButton button, QPointF at) {
        // Qt's buttons() holds the state after the event, so a release names its button as the
        // cause but no longer as held. sendEvent delivers at once, which lets a test check the
        // field on the next line.
        QMouseEvent e(type, at, at, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &e);
    }
    void key(int code, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(window.get(), &e);
    }
};

}  // namespace

TEST_F(DesktopTextInput, InputMethodEventsComposeIntoTheFocusedField) {
    // Without this attribute Qt sends a widget no input method events.
    EXPECT_TRUE(window->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent outside(QStringLiteral("x"), {});
    QCoreApplication::sendEvent(window.get(), &outside);
    // Qt's events start out accepted, so the window has to refuse this one explicitly.
    EXPECT_FALSE(outside.isAccepted()) << "no field has the focus";

    host->stage().setFocus(field.get());
    // An accent waiting for its letter. The attribute puts the cursor after this one character,
    // and its length of 1, not 0, makes the cursor visible.
    QInputMethodEvent preedit(QString::fromUtf8("\u00b4"), {{QInputMethodEvent::Cursor, 1, 1}});
    QCoreApplication::sendEvent(window.get(), &preedit);
    EXPECT_EQ(field->preedit(), "\u00b4");
    // Text being composed is kept apart and enters text() only with a commit.
    EXPECT_EQ(field->text(), "Grüße");
    // The input method's window goes where the caret is, in the window's units.
    const QRect caret = static_cast<QWidget&>(*window).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const platform::Rect r = field->caretRect();
    // A tolerance of one unit, because toRect() gives whole numbers while the caret's place may be
    // a fraction.
    EXPECT_NEAR(caret.x(), inWindow({r.x, r.y}).x(), 1);
    EXPECT_NEAR(caret.y(), inWindow({r.x, r.y}).y(), 1);
    EXPECT_NEAR(caret.height(), r.h / window->devicePixelRatioF(), 1);
    EXPECT_TRUE(static_cast<QWidget&>(*window).inputMethodQuery(Qt::ImEnabled).toBool());

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("é 😀"));
    QCoreApplication::sendEvent(window.get(), &commit);
    EXPECT_EQ(field->text(), "Grüßeé 😀");
    // A commit also ends the composition, so the accent must not stay behind.
    EXPECT_EQ(field->preedit(), "");
    // A commit that replaces the character before the cursor.
    QInputMethodEvent replace;
    // Qt counts in UTF-16 units. The emoji before the cursor takes two of them, so going back 2
    // and replacing 2 removes exactly that one character and keeps the space before it.
    replace.setCommitString(QString::fromUtf8("👩‍👧"), -2, 2);
    QCoreApplication::sendEvent(window.get(), &replace);
    EXPECT_EQ(field->text(), "Grüßeé 👩‍👧");
}

TEST_F(DesktopTextInput, ModifiersMiddleButtonAndDoubleClickReachTheField) {
    const platform::Rect box{0, 0, field->boxWidth(), field->boxHeight()};
    // Near the right edge of the box and well past the short text, so a click here puts the caret
    // at the end. That is why two steps to the left with Shift select the last two letters.
    const QPointF inside = inWindow({box.w - 10, box.h / 2});
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, inside);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inside);
    ASSERT_TRUE(field->hasFocus());
    key(Qt::Key_Left, {}, Qt::ShiftModifier);
    key(Qt::Key_Left, {}, Qt::ShiftModifier);
    EXPECT_EQ(field->selectedText(), "ße");
    // Ctrl+A arrives with the control character 0x01 as its text, which the field must not insert.
    key(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "Grüße");
    EXPECT_EQ(field->text(), "Grüße") << "Ctrl+A types nothing";

    // The selection is the primary selection; the middle button pastes it where it lands.
    EXPECT_EQ(host->scriptedClipboard()->text(platform::Clipboard::Mode::Selection), "Grüße");
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, inside);
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, inside);
    // The whole text was selected, yet it is doubled and not replaced: the paste goes to the end,
    // where the click landed.
    EXPECT_EQ(field->text(), "GrüßeGrüße");

    // Qt's double click: press, release, double-click press, release.
    field->setText("Guten Morgen");
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, inWindow({box.w - 10, box.h / 2}));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inWindow({box.w - 10, box.h / 2}));
    // The click before has put the caret at the end of the text, so 20 stage pixels to its left
    // lies within the last word, whatever the font's widths are.
    const QPointF morgen = inWindow({field->caretRect().x - 20, box.h / 2});
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, morgen);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, morgen);
    // Qt sends this in place of the second press, so a window that handled presses alone would
    // miss it.
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, morgen);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, morgen);
    EXPECT_EQ(field->selectedText(), "Morgen");
}

TEST_F(DesktopTextInput, TheInputMethodIsUpdatedWhileEditingAndResetWhenTheFieldIsLeft) {
    using Change = platform::Stage::InputMethodChange;
    std::vector<Change> told;
    window->setInputMethodHandler([&](Change c) { told.push_back(c); });
    const QPointF inside = inWindow({field->boxWidth() - 10, field->boxHeight() / 2});
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, inside);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inside);
    ASSERT_TRUE(field->hasFocus());
    key(Qt::Key_Left, {});
    key(Qt::Key_Left, {}, Qt::ShiftModifier);
    QInputMethodEvent preedit(QString::fromUtf8("´"), {});
    QCoreApplication::sendEvent(window.get(), &preedit);
    // One update for each of four steps: the click that gives the focus, the caret's move, the
    // selection and the composed accent.
    EXPECT_EQ(told, (std::vector<Change>{Change::Update, Change::Update, Change::Update, Change::Update}));
    // Cleared so that the next check sees only what Escape causes: one reset and no further
    // update, although an accent was still being composed.
    told.clear();
    key(Qt::Key_Escape, {});  // ends the editing
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(told, (std::vector<Change>{Change::Reset}));
}
