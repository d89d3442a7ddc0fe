#pragma once
// Image Map... (and its launcher entry): runs the image-map editor and puts the map it hands back
// into the active document.
class CommandRegistry;
struct CommandServices;

void RegisterImageMapCommands(CommandRegistry &registry, const CommandServices &services);
