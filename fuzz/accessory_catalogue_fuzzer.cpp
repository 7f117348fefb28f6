// The accessory catalogue's parser and checks, fed arbitrary bytes as accessories.json. A rejected
// file must get a message naming the file and the problem; an accepted one must hold what the
// dressing code relies on.
#include "content/catalogue/accessory_catalogue.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = content::parseAccessoryCatalogue(text, "accessories.json");
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        fuzz::expectClearMessage(*error, "accessories.json: ");
        return 0;
    }
    const auto& catalogue = std::get<content::AccessoryCatalogue>(parsed);
    if (catalogue.types.size() != size_t(content::accessoryTypeCount))
        fuzz::fail("an accepted catalogue has every type", "");
    for (size_t i = 0; i < catalogue.types.size(); ++i) {
        const auto& type = catalogue.types[i];
        if (type.index != int(i) || type.items.size() < size_t(content::minRealItemsPerType) + 1)
            fuzz::fail("an accepted type is in place with its items", type.name);
        for (size_t j = 1; j < type.items.size(); ++j)
            if (type.items[j].price < 0) fuzz::fail("a real item has a price", type.items[j].name);
        for (const auto& item : type.items)
            for (const auto& part : item.parts)
                for (int k = 0; k < 3; ++k)
                    if (!std::isfinite(part.position[k]) || !std::isfinite(part.scale[k]) ||
                        !std::isfinite(part.rotationDegrees[k]))
                        fuzz::fail("an accepted part has finite numbers", item.name);
    }
    return 0;
}
