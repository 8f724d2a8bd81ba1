/*
 * Clears or tests the seven clip lists of a voice together; a new list must be added to both
 * loops, or Clear would keep it and IsEmpty overlook it.
 */
#include "game/visitors/VoiceType.h"

void VoiceType::Clear() {
    for (ClipList* list : {&approvalDialogs, &rejectionDialogs, &entryDialogs, &gettingWetDialogs,
                           &gettingHitDialogs, &gettingAngryDialogs, &stripClothesDialogs}) {
        list->clear();
    }
}

bool VoiceType::IsEmpty() const {
    for (const ClipList* list :
         {&approvalDialogs, &rejectionDialogs, &entryDialogs, &gettingWetDialogs,
          &gettingHitDialogs, &gettingAngryDialogs, &stripClothesDialogs}) {
        if (!list->empty()) return false;
    }
    return true;
}
