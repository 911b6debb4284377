// The cave keeps the rain out: inside, the rain stops falling and its sound
// fades away; outside again, both come back. Without rain it changes nothing.

#include "game/sim_manager.h"
#include "scenery/sky.h"

void SimManager::EnteredCave() { sky().KeepRainOut(); }

void SimManager::ExitCave() { sky().LetRainIn(); }
