#pragma once

// Marks a held item the shopkeeper buys for its price.
class ISellable {
public:
    virtual ~ISellable() = default;
};
