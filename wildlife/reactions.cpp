// How the wildlife answers the bear's roar.

#include "game/sim_manager.h"
#include "player/skill_button.h"

void SimManager::MakeAllEnemiesReact(float coolTime) {
    roarCooldownSprite->Fire(coolTime);
    // The roar costs half a second of energy drain.
    LoseEnergy();
    Invoke(&SimManager::StopLosingEnergy, 0.5f);
}
