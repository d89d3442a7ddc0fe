#pragma once
// Image Map... (and its launcher entry): runs the image-map editor and puts the map it hands back
// into the active document.
class CommandHost;
class CommandRegistry;

void RegisterImageMapCommands(CommandRegistry &registry, CommandHost &host);
