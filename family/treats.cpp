// The family's treats in stock.

#include <string>

#include "game/sim_manager.h"

void SimManager::GainTreat(int treatIndex) {
    if (treatIndex < 0 || static_cast<size_t>(treatIndex) >= treatCounts.size()) return;
    int count = ++treatCounts[static_cast<size_t>(treatIndex)];
    if (static_cast<size_t>(treatIndex) < treatCountLabels.size() && treatCountLabels[static_cast<size_t>(treatIndex)])
        treatCountLabels[static_cast<size_t>(treatIndex)]->text = std::to_string(count) + "x";
    store().SetInt("TreatCount" + std::to_string(treatIndex), count);
}
