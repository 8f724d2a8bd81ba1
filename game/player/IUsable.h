#pragma once

// What the use button drives on a held item.
class IUsable {
public:
    virtual ~IUsable() = default;
    // True: while held, the aim check makes the use button interactable.
    virtual bool IsUsableWithButton() = 0;
    virtual void Use() = 0;
    virtual void Activate() = 0;
    virtual void DeActivate() = 0;
    // True: the next use first needs a watched rewarded advertisement.
    virtual bool IsRewardedUsable() = 0;
    virtual void SetRewardedUsable(bool value) = 0;
};
