// The experience display and the locks that levels lift.

#include <string>

#include "game/sim_manager.h"

void SimManager::UpdateExperienceDisplay() {
    experienceSlider->value = static_cast<float>(curExperience) / static_cast<float>(experienceToNextLevel);
    experienceLabel->text = GetCommaString(curExperience) + "/" + GetCommaString(experienceToNextLevel);
}

std::string SimManager::GetCommaString(int intAmount) const {
    std::string digits = std::to_string(intAmount);
    // The minus sign stays in front of the groups ("-1,234"), so a negative
    // hit-point count after a killing blow reads as a number.
    size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    size_t count = digits.size() - first;
    if (count < 4) return digits;
    std::string out(digits, 0, first);
    out.reserve(digits.size() + count / 3);
    size_t lead = count % 3 == 0 ? 3 : count % 3;
    out.append(digits, first, lead);
    for (size_t i = first + lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

void SimManager::UnlockAttack2() { lockedAttack2Button->SetActive(false); }
void SimManager::UnlockAttack3() { lockedAttack3Button->SetActive(false); }
