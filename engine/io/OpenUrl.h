#pragma once
// Opens a web address in the player's browser (or a mailto: address in their mail program)
// without a shell: the opener (xdg-open on desktop Linux) is started with the address as one
// argument, so nothing in the address is ever interpreted as a command.
//
// Only http, https and mailto addresses are opened; anything else (file:, javascript:, a bare
// path, an address with control characters) is refused with a warning and gives false.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True when the opener was started for the address. It runs detached; whether the browser then
// shows the page is up to it.
bool OpenUrl(std::string_view url);

// True for an address OpenUrl would pass on.
bool IsOpenableUrl(std::string_view url);

// The program (and leading arguments) the address is appended to; {"xdg-open"} by default. An
// empty command only logs the address, for runs that must not start programs (offscreen tests).
void SetUrlOpenerCommand(std::vector<std::string> command);

}  // namespace engine
