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
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    if (digits.size() < 4) return sign + digits;
    std::string out;
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
    return sign + out;
}

void SimManager::UnlockAttack2() { lockedAttack2Button->SetActive(false); }
void SimManager::UnlockAttack3() { lockedAttack3Button->SetActive(false); }
