#pragma once
// The Insert menu's page parts: head, title, meta tags, headers, style block, list, comment, rule,
// colour value, link-target entries, sound, Flash movie, page transition and the Flash text wizard.
class CommandRegistry;
struct CommandServices;

void RegisterInsertCommands(CommandRegistry &registry, const CommandServices &services);
