/*
 * Drives the running app through Qt's accessibility interfaces, as a screen reader would, and
 * compares the roles, names, states and events it gets with what the app shows. The fixture starts
 * the app, builds an AccessibleTree on its stage and hands it a check for active clients and a
 * sink that logs events in one list for the whole file. Tests find nodes by walking down from the
 * window's interface, run an action on one, then let the app settle and update the tree before
 * they look again. An update can end the life of interfaces, so nodes are looked up afresh after
 * steps that may replace them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "host/AccessibleTree.h"
#include "platform/Keys.h"
#include "support/AppFixture.h"

namespace {

// The name is stored as a copy because the interface it came from may be gone when a test looks at
// the log.
struct Seen {
    QAccessible::Event type;
    std::string name;
};
// Shared by all tests of the process, as record is a free function that cannot reach the fixture.
std::vector<Seen> seen;

// The name is read during the call, while the interface of an ObjectDestroyed event can still
// answer; afterwards it would be too late. An event without an interface is logged with an empty
// name instead of being dropped.
void record(QAccessibleEvent* e) {
    QAccessibleInterface* iface = e->accessibleInterface();
    seen.push_back({e->type(), iface ? iface->text(QAccessible::Name).toStdString() : std::string()});
}

// The whole app with the window's accessible object, as a client reads it.
struct AccessibleApp : public ::testing::Test {
    // Members are destroyed in reverse order, so the tree goes before the window and the app it
    // was built on. Keep it declared after them.
    AppFixture f;
    QWidget window;
    std::unique_ptr<AccessibleTree> tree;
    // The tree asks for this through a lambda, so a test can send the clients away midway by
    // setting it to false; the next update then sees it.
    bool active = true;

    void SetUp() override {
        f.start();
        f.idle();
        // Widget sizes are in logical pixels, so the stage's size is divided by the pixel ratio:
        // at a ratio of 2 a stage 1080 wide gets a window 540 wide. The casts cut off fractions.
        window.resize(static_cast<int>(f.stage().stageWidth() / window.devicePixelRatioF()),
                      static_cast<int>(f.stage().stageHeight() / window.devicePixelRatioF()));
        tree = std::make_unique<AccessibleTree>(
            window, f.stage(), [this](const platform::Bitmap& b) { return f.host->assets().description(b); },
            AccessibleTree::Clients{[this] { return active; }, record});
        // Drops what an earlier test or the set-up itself has logged, so that a test sees its own
        // events.
        seen.clear();
    }

    QAccessibleInterface* root() { return QAccessible::queryAccessibleInterface(&window); }

    // Walks depth first and puts a parent before its children, which gives the reading order that
    // comparisons with START rely on. The node passed in is not added, so a root without children
    // yields an empty list.
    static void collect(QAccessibleInterface* n, std::vector<QAccessibleInterface*>& out) {
        for (int i = 0; i < n->childCount(); ++i) {
            QAccessibleInterface* c = n->child(i);
            out.push_back(c);
            collect(c, out);
        }
    }
    // The walk also stands for a client that reads the screen; some tests call it for that alone,
    // before they expect events about the nodes.
    std::vector<QAccessibleInterface*> all() {
        std::vector<QAccessibleInterface*> out;
        collect(root(), out);
        return out;
    }
    // Keeps tree order and duplicates, so comparing the result with a list also catches a button
    // that is moved, doubled or added.
    std::vector<std::string> names(QAccessible::Role role) {
        std::vector<std::string> out;
        for (auto* n : all())
            if (n->role() == role) out.push_back(n->text(QAccessible::Name).toStdString());
        return out;
    }
    // Returns the first exact match in reading order, or null. The caller does not own the
    // interface and must not use it after an update that drops its node.
    QAccessibleInterface* find(QAccessible::Role role, const std::string& name) {
        for (auto* n : all())
            if (n->role() == role && n->text(QAccessible::Name).toStdString() == name) return n;
        return nullptr;
    }
    // For names that end in a changing value, such as "Temperatur: " and the reading. Searching
    // backwards from position 0 can match only there, so the test for 0 means "starts with".
    QAccessibleInterface* findPrefix(QAccessible::Role role, const std::string& prefix) {
        for (auto* n : all())
            if (n->role() == role && n->text(QAccessible::Name).toStdString().rfind(prefix, 0) == 0) return n;
        return nullptr;
    }
    // The app's turn after a client's call: the queued action, the frames, the events.
    void settle() {
        // The order is needed: before the queued action has run, idle would find nothing to wait
        // for, and an update before idle would read a screen still in transition.
        QCoreApplication::processEvents();
        f.idle();
        tree->update();
    }
    // Checks that the action is on offer before running it, so an action missing from a node fails
    // here and not as a call without effect. A failed assertion leaves only this helper; the
    // calling test goes on. The node may be gone on return, because settle updates the tree.
    void act(QAccessibleInterface* n, const QString& action) {
        ASSERT_TRUE(n);
        ASSERT_TRUE(n->actionInterface());
        ASSERT_TRUE(n->actionInterface()->actionNames().contains(action));
        n->actionInterface()->doAction(action);
        settle();
    }
    void press(QAccessible::Role role, const std::string& name) {
        auto* n = find(role, name);
        ASSERT_TRUE(n) << name;
        act(n, QAccessibleActionInterface::pressAction());
    }
    // Searches everything logged since the last clear, whatever the order or number of events. A
    // test that means only the events of its next step has to clear the list first.
    bool sawEvent(QAccessible::Event type, const std::string& name) {
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.type == type && s.name == name; });
    }
};

// Compared as a whole with names(), so the order here is part of the expectation.
const std::vector<std::string> START = {"Mein Baby", "Tagesplaner", "Gesundheitsratgeber", "Tagebuch",
                                        "Produkte",  "Melodien & Geräusche", "Pflichtangaben", "Info & Kontakt"};

}  // namespace

TEST_F(AccessibleApp, TheStartScreenIsItsButtonsAndTextsInReadingOrderAsVirtualChildren) {
    QAccessibleInterface* r = root();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(QAccessible::Name), window.windowTitle());
    EXPECT_EQ(names(QAccessible::Button), START);
    EXPECT_TRUE(names(QAccessible::Graphic).empty()) << "decoration and the buttons' own pictures are no images";
    EXPECT_TRUE(findPrefix(QAccessible::StaticText, "für Kinder bei Fieber"));
    for (int i = 0; i < r->childCount(); ++i) {
        QAccessibleInterface* c = r->child(i);
        EXPECT_EQ(c->object(), nullptr) << "virtual: Qt's cache maps an object to one interface";
        EXPECT_EQ(c->parent(), r);
        // indexOfChild has to be the inverse of child(i), or a client that steps from one sibling
        // to the next would lose its place.
        EXPECT_EQ(r->indexOfChild(c), i);
        EXPECT_EQ(c->window(), window.windowHandle());
    }
    auto* diary = find(QAccessible::Button, "Tagebuch");
    ASSERT_TRUE(diary);
    EXPECT_TRUE(diary->state().focusable);
    // Both rect and childAt use screen coordinates, so the centre goes in without conversion.
    EXPECT_EQ(r->childAt(diary->rect().center().x(), diary->rect().center().y()), diary) << "hit test";
    const QRect screen(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_TRUE(screen.contains(diary->rect())) << "screen coordinates of the window";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window), r) << "the window keeps its own interface";
}

TEST_F(AccessibleApp, PressingAButtonChangesTheScreenAndNoInterfaceOfTheOldOneIsLeft) {
    auto* diary = find(QAccessible::Button, "Tagebuch");
    ASSERT_TRUE(diary);
    // Taken before the press, because the pointer may not be touched once the screen has changed.
    // Looking up the id afterwards shows that the interface is gone without using it.
    const QAccessible::Id oldId = QAccessible::uniqueId(diary);
    act(diary, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f.current(), "diary");
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr) << "the start screen's interfaces are gone";
    EXPECT_TRUE(sawEvent(QAccessible::ObjectDestroyed, "Tagebuch"));
    EXPECT_TRUE(names(QAccessible::Button) == std::vector<std::string>{"Zurück"});
    EXPECT_EQ(names(QAccessible::Heading), std::vector<std::string>{"Gesundheitstagebuch"});
    EXPECT_TRUE(sawEvent(QAccessible::ObjectCreated, "Gesundheitstagebuch"));
    EXPECT_TRUE(sawEvent(QAccessible::Focus, "Gesundheitstagebuch")) << "the reader starts at the new title";
    EXPECT_EQ(root()->focusChild(), find(QAccessible::Heading, "Gesundheitstagebuch"));
    // Tabs: one per section, the diary's chosen.
    auto* tab = find(QAccessible::PageTab, "Tagebuch");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->state().checked);
    EXPECT_EQ(tab->parent()->role(), QAccessible::PageTabList);
    EXPECT_FALSE(find(QAccessible::PageTab, "Produkte")->state().checked);
    EXPECT_EQ(names(QAccessible::PageTab).size(), 6u);
    // Back by the header's picture button.
    press(QAccessible::Button, "Zurück");
    EXPECT_EQ(f.current(), "welcome");
    EXPECT_EQ(names(QAccessible::Button), START);
}

TEST_F(AccessibleApp, TheLeavingScreenIsGoneAtOnceWhileItFades) {
    auto* diary = find(QAccessible::Button, "Tagebuch");
    // Calls doAction directly because act would settle and let the fade run out. Only the queued
    // action is run, and the assertion below makes sure that the update really falls within the
    // fade.
    diary->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    ASSERT_FALSE(f.manager().idle()) << "the fade runs";
    tree->update();
    EXPECT_FALSE(find(QAccessible::Button, "Mein Baby")) << "nothing of a screen that fades out";
    EXPECT_TRUE(find(QAccessible::Heading, "Gesundheitstagebuch"));
}

TEST_F(AccessibleApp, ASheetIsAModalDialogAndHidesWhatLiesBehindIt) {
    press(QAccessible::Button, "Tagebuch");
    ASSERT_FALSE(all().empty());  // a client has read the screen
    seen.clear();
    press(QAccessible::ListItem, "Neuen Eintrag erstellen");
    EXPECT_TRUE(sawEvent(QAccessible::ObjectCreated, "Art des Eintrags"));
    EXPECT_TRUE(sawEvent(QAccessible::ObjectDestroyed, "Tagebuch")) << "the tab behind the sheet";
    QAccessibleInterface* r = root();
    ASSERT_EQ(r->childCount(), 1);
    QAccessibleInterface* sheet = r->child(0);
    EXPECT_EQ(sheet->role(), QAccessible::Dialog);
    EXPECT_EQ(sheet->text(QAccessible::Name), "Art des Eintrags");
    EXPECT_TRUE(sheet->state().modal);
    EXPECT_FALSE(find(QAccessible::PageTab, "Tagebuch")) << "the tab bar lies behind the sheet";
    EXPECT_TRUE(find(QAccessible::ListItem, "Fieber"));
    ASSERT_FALSE(all().empty());
    // Cleared again so that the ObjectDestroyed found below comes from closing the sheet.
    seen.clear();
    press(QAccessible::Button, "Abbrechen");
    EXPECT_TRUE(sawEvent(QAccessible::ObjectDestroyed, "Art des Eintrags"));
    EXPECT_FALSE(find(QAccessible::Dialog, "Art des Eintrags"));
    EXPECT_TRUE(find(QAccessible::PageTab, "Tagebuch"));
}

TEST_F(AccessibleApp, AFeverReadingIsSetByTheWheelsActionsAndTheRowReadsAsItShows) {
    press(QAccessible::Button, "Tagebuch");
    press(QAccessible::ListItem, "Neuen Eintrag erstellen");
    press(QAccessible::ListItem, "Fieber");
    auto* row = findPrefix(QAccessible::ListItem, "Temperatur");
    ASSERT_TRUE(row);
    act(row, QAccessibleActionInterface::pressAction());
    auto* wheel = findPrefix(QAccessible::Slider, "Temperatur: ");
    ASSERT_TRUE(wheel);
    const QString before = wheel->text(QAccessible::Name);
    // The wheel is changed in steps and has nothing to press, so it must not offer that action.
    EXPECT_FALSE(wheel->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    act(wheel, QAccessibleActionInterface::increaseAction());
    act(wheel, QAccessibleActionInterface::increaseAction());
    // Looked up by its prefix, as the two steps have changed the rest of the name.
    wheel = findPrefix(QAccessible::Slider, "Temperatur: ");
    const std::string shown = wheel->text(QAccessible::Value).toStdString();
    EXPECT_NE(wheel->text(QAccessible::Name), before);
    EXPECT_EQ(wheel->text(QAccessible::Name).toStdString(), "Temperatur: " + shown) << "named by what it shows";
    EXPECT_TRUE(sawEvent(QAccessible::NameChanged, "Temperatur: " + shown));
    // One step down and one up must lead back to the value reached by the two increases, so both
    // actions have to move by the same amount.
    act(wheel, QAccessibleActionInterface::decreaseAction());
    act(findPrefix(QAccessible::Slider, "Temperatur: "), QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(findPrefix(QAccessible::Slider, "Temperatur: ")->text(QAccessible::Value).toStdString(), shown);
    press(QAccessible::Button, "OK");
    row = findPrefix(QAccessible::ListItem, "Temperatur");
    ASSERT_TRUE(row);
    // The reading must start right behind "Temperatur: ", at offset 12. Whatever follows it in the
    // name is left open.
    EXPECT_EQ(row->text(QAccessible::Name).toStdString().find(shown), std::string("Temperatur: ").size())
        << row->text(QAccessible::Name).toStdString();
    EXPECT_EQ(row->text(QAccessible::Description), "Fieber") << "the row's sign";
}

TEST_F(AccessibleApp, AFieldIsNamedByItsCaptionAndTypedIntoThroughItsEditableText) {
    press(QAccessible::Button, "Tagebuch");
    press(QAccessible::ListItem, "Neuen Eintrag erstellen");
    press(QAccessible::ListItem, "Fieber");
    auto* field = find(QAccessible::EditableText, "Beschreibung:");
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->editableTextInterface());
    ASSERT_TRUE(field->textInterface());
    EXPECT_TRUE(field->state().editable);
    field->editableTextInterface()->insertText(0, "Hustet");
    settle();
    field = find(QAccessible::EditableText, "Beschreibung:");
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), "Hustet");
    EXPECT_EQ(field->text(QAccessible::Value), "Hustet");
    // Offset 6 is the end of "Hustet", so this appends and gives "Hustet seit gestern". Replacing
    // 0 to 6 makes it "Niest seit gestern", and deleting 5 to 10 takes out " seit", which leaves
    // "Niest gestern". End offsets are exclusive.
    field->editableTextInterface()->insertText(6, " seit gestern");
    settle();
    field->editableTextInterface()->replaceText(0, 6, "Niest");
    settle();
    field->editableTextInterface()->deleteText(5, 10);
    settle();
    field = find(QAccessible::EditableText, "Beschreibung:");
    EXPECT_EQ(field->text(QAccessible::Value), "Niest gestern");
    // Either event will do, as the test does not fix how the tree reports an edit.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) {
        return s.type == QAccessible::TextUpdated || s.type == QAccessible::TextInserted;
    }));
    press(QAccessible::ListItem, "Speichern");
    EXPECT_EQ(f.current(), "diary");
    // Reads the table itself, which shows that text typed through the interface reaches the saved
    // entry and not just the field on screen.
    const auto rows = f.dbRows("SELECT description FROM diary");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("description"), "Niest gestern");
}

TEST_F(AccessibleApp, NothingIsBuiltOrToldWhileNoAssistiveTechnologyIsActive) {
    ASSERT_FALSE(all().empty());
    ASSERT_GT(tree->interfaceCount(), 0u);
    active = false;
    tree->update();
    EXPECT_EQ(tree->interfaceCount(), 0u) << "the interfaces go when the clients go";
    // Dropping the interfaces may itself be reported, so the silence is checked from here on,
    // across a change of screen that an active client would be told about.
    seen.clear();
    f.go("diary", true);
    tree->update();
    EXPECT_EQ(tree->interfaceCount(), 0u);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AccessibleApp, TheKeyboardFocusIsTheFocusedChild) {
    ASSERT_EQ(names(QAccessible::Button), START);  // a client has read the screen
    // The key goes to the app and not through a client's action, so the test has to update the
    // tree itself before the focus can be seen there.
    f.key(platform::keys::TAB);
    tree->update();
    auto* focused = root()->focusChild();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->text(QAccessible::Name), "Mein Baby");
    EXPECT_TRUE(sawEvent(QAccessible::Focus, "Mein Baby"));
    // The client moves it.
    act(find(QAccessible::Button, "Produkte"), QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(root()->focusChild()->text(QAccessible::Name), "Produkte");
    EXPECT_TRUE(f.stage().focusShown());
}

TEST_F(AccessibleApp, ScrolledRowsMoveAndKeepTheirInterfaces) {
    press(QAccessible::Button, "Tagebuch");
    press(QAccessible::ListItem, "Alle Einträge ansehen");
    press(QAccessible::Button, "Zurück");
    // The diary's long list reaches below the tab bar's edge of the window.
    auto* last = find(QAccessible::ListItem, "Sonstige Erkrankungen");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->parent()->role(), QAccessible::List);
    const QRect before = last->rect();
    const QAccessible::Id id = QAccessible::uniqueId(last);
    // Events from building the screen would spoil the checks below that scrolling neither destroys
    // nor renames the row.
    seen.clear();
    // A negative distance moves the rows up, so the row's y must shrink. Only the direction is
    // checked, not the distance.
    f.manager().scrollBy(-400);
    f.idle();
    tree->update();
    last = find(QAccessible::ListItem, "Sonstige Erkrankungen");
    ASSERT_TRUE(last);
    EXPECT_LT(last->rect().y(), before.y()) << "the rectangle follows the scrolling";
    EXPECT_EQ(QAccessible::uniqueId(last), id) << "a row that stays keeps its interface";
    EXPECT_FALSE(sawEvent(QAccessible::ObjectDestroyed, "Sonstige Erkrankungen"));
    EXPECT_FALSE(sawEvent(QAccessible::NameChanged, "Sonstige Erkrankungen"));
}
