#pragma once
// Every component class that the world data may name.

#include "engine/reflection.h"

void RegisterGameClasses(engine::ComponentRegistry& registry);
