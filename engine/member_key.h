#pragma once
// Identifies a member function by its pointer, so that a timed call written as
// Invoke(&SimManager::StartLosingHunger, ...) finds the name that the class's
// method table gives that function.

#include <array>
#include <cstring>

namespace engine {

struct MemberKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    const void* type = nullptr;
    friend bool operator==(const MemberKey& a, const MemberKey& b) {
        return a.type == b.type && a.bytes == b.bytes;
    }
};

template <class P>
const void* MemberTypeTag() {
    static const char tag = 0;
    return &tag;
}

template <class P>
MemberKey KeyOf(P member) {
    static_assert(sizeof(P) <= sizeof(MemberKey::bytes), "unexpected member pointer size");
    MemberKey key;
    std::memcpy(key.bytes.data(), &member, sizeof(P));
    key.type = MemberTypeTag<P>();
    return key;
}

}  // namespace engine
