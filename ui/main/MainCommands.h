#pragma once
// The commands of the main window: its menus, their items and the tool buttons that give the
// same commands. The handlers are bound in TFMain; a command without a handler is shown
// disabled.

namespace horalis {

struct MainMenu {
    const char* name;    // objectName of the menu
    const char* caption; // UTF-8
};

struct MainCommand {
    int menu;             // index into MainMenus()
    const char* name;     // objectName of the action; its handler is name + "Click"
    const char* caption;  // UTF-8
    const char* shortcut; // a key sequence, or nullptr
    bool separatorBefore;
};

struct ToolButtonCommand {
    const char* name;    // objectName of the button
    const char* command; // the action it triggers
    const char* hint;    // UTF-8, the tool tip
};

constexpr int kMainMenuCount = 6;
constexpr int kMainCommandCount = 39;
constexpr int kToolButtonCount = 13;

const MainMenu (&MainMenus())[kMainMenuCount];
const MainCommand (&MainCommands())[kMainCommandCount];
// In the order of the tool bar and of the view record's button flags.
const ToolButtonCommand (&ToolButtons())[kToolButtonCount];

} // namespace horalis
