#pragma once
// A record that writes its persistent state to a JSON object and reads it back. The record's id is
// not part of its object: the store files the object under that id.
#include "engine/reflect.h"

namespace Market {

class IItemStorageable {
public:
    virtual ~IItemStorageable() = default;
    virtual engine::Json Node() const = 0;
    // Applies an object written by Node(); nullptr (the record is missing from the file) changes nothing.
    virtual void Parse(const engine::Json* node) = 0;
};

}  // namespace Market
