// The cave keeps the rain out: inside, the rain stops falling and its sound
// fades away; outside again, both come back. Without rain it changes nothing.

#include "game/sim_manager.h"

void SimManager::EnteredCave() {
    if (!isRaining) return;
    rainParticles->Stop();
    StopCoroutine(&SimManager::SoftStartAudio);
    StartCoroutine(&SimManager::SoftStopAudio, rainAudio);
}

void SimManager::ExitCave() {
    if (!isRaining) return;
    rainParticles->Play();
    StopCoroutine(&SimManager::SoftStopAudio);
    rainAudio->Play();
    StartCoroutine(&SimManager::SoftStartAudio, rainAudio);
}
