/*
 * Holds the current analytics receiver, not owned, and returns to the built-in one when set to
 * null.
 */
#include "game/state/StateAnalytics.h"

namespace {
IStateAnalytics g_silent;
IStateAnalytics* g_receiver = &g_silent;
}  // namespace

IStateAnalytics& StateAnalytics::Get() { return *g_receiver; }
void StateAnalytics::Set(IStateAnalytics* receiver) { g_receiver = receiver ? receiver : &g_silent; }
