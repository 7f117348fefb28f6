// Which accessory types cannot be worn together: one hat-like or mask-like item on the head at a time,
// and masks and helmets not with glasses. Collars, pendants and flags go with everything.
//
// For the type being worn or opened, `takesOff` lists the types whose selection is cleared when it is
// worn, `hides` the types whose worn accessory the shop hides while it is open, and `reshowsOwn`
// whether the type's own worn accessory is shown again after that.
#pragma once

#include <cstdint>

namespace game::item_compatibility {

inline constexpr int kTypeCount = 18;
// Bit t set for the head group: hats, tiny, big, woman's, modern, winter, funny and office hats, head
// accessories and historical hats (types 0, 5..11, 16, 17).
inline constexpr uint32_t kHeadGroup = 0x30FE1;
inline constexpr uint32_t kMaskGroup = 0xF000; // ritual masks, helmets, horror masks, masks (12..15)
inline constexpr int kGlasses = 1;

struct Rule {
    uint32_t takesOff = 0; // bit per type
    uint32_t hides = 0;    // bit per type
    bool reshowsOwn = false;
};

// The rule of `type`; none (nothing taken off, nothing hidden) outside 0..17.
constexpr Rule ruleFor(int type) {
    if (type < 0 || type >= kTypeCount) return {};
    const uint32_t self = 1u << type;
    const uint32_t head = kHeadGroup | kMaskGroup;
    if (kHeadGroup & self) return {head, head & ~self, true};
    if (kMaskGroup & self) return {head | (1u << kGlasses), (head | (1u << kGlasses)) & ~self, true};
    if (type == kGlasses) return {kMaskGroup, kMaskGroup, true};
    return {}; // collars, pendants, flags
}

constexpr bool has(uint32_t set, int type) {
    return type >= 0 && type < kTypeCount && (set >> type) & 1u;
}

} // namespace game::item_compatibility
