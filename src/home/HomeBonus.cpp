// The daily bonus over the menu.
#include "home/Home.h"

void Home::CreateReward() {
    Bonus.Build(this, Holds, MenuButtons(), Dim,
                {[this](const char* sound) { PlayEffect(sound); }, [this](int gems) { Gems = gems; },
                 [this] { ShowNotSaved(); }});
}
