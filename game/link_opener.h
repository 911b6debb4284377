#pragma once
// The one way the game opens an address outside itself. Only https pages and
// the store's own scheme are handed to the platform; anything else (a file, a
// script, a mistyped setting) is refused with a log line.

#include <string>

#include "engine/scene.h"

// The store's links name an app by its id and open in the store's own app.
constexpr const char* kStoreLinkScheme = "market://";

// True for an address the game may hand to the platform.
bool IsOpenableLink(const std::string& address);

// Hands the address to the platform when it is openable; says why not otherwise.
bool OpenLink(engine::Scene& scene, const std::string& address);
