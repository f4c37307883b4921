#pragma once
// Texts of the welcome page (step 1), the title-page form (step 2) and the
// closing page (step 18).
#include <array>
#include <string>

#include "content/placeholders.h"

namespace content {

const std::u16string& WelcomeTitle();
const std::u16string& WelcomeDescription();

const std::u16string& TitleDataTitle();
const std::u16string& TitleDataDescription();
// The label of each title-page row, row 1 first.
const std::array<std::u16string, kTitlePageRows>& TitleDataLabels();

const std::u16string& FinalTitle();
const std::u16string& FinalDescription();
const std::u16string& FinalButtonCaption();

}  // namespace content
