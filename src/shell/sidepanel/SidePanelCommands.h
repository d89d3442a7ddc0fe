#pragma once
// The commands that act on the side panel: the View items that show its pages, the tree pop-up
// (insert the selected item, open its file) and the file pop-up of the Files and Projects pages
// (open, insert, convert a picture, the snippet items and the list's views).
class CommandRegistry;
struct CommandServices;

void RegisterSidePanelCommands(CommandRegistry &registry, const CommandServices &);
