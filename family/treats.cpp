// The family's treats in stock.

#include <string>

#include "engine/scene.h"
#include "family/family_state.h"

void FamilyState::GainTreat(int treatIndex) {
    if (treatIndex < 0 || static_cast<size_t>(treatIndex) >= treatCounts.size()) return;
    int& stock = treatCounts[static_cast<size_t>(treatIndex)];
    int count = stock = engine::SaturatingAdd(stock, 1);
    if (static_cast<size_t>(treatIndex) < treatCountLabels.size() && treatCountLabels[static_cast<size_t>(treatIndex)])
        treatCountLabels[static_cast<size_t>(treatIndex)]->text = std::to_string(count) + "x";
    scene().store().SetInt("TreatCount" + std::to_string(treatIndex), count);
}
