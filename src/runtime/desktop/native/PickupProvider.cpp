/*
 * Records a hand-off in the shared object "pickup", creating its list when there is none yet.
 */
#include "runtime/desktop/native/PickupProvider.h"

#include "runtime/data/SharedObject.h"

namespace runtime {

namespace {

constexpr std::string_view HAND_OFFS = "handOffs";
constexpr std::size_t MOST_HAND_OFFS = 100;

} // namespace

void storePickup(const Value& handOff)
{
    const auto store = SharedObject::open("pickup");
    if (!store)
        return;
    if (!store->data()[HAND_OFFS].isList())
        store->data().set(HAND_OFFS, Value::list());

    const auto handOffs = store->data()[HAND_OFFS].asList();
    // Removing the earlier entry and appending the new one keeps the list ordered by age, so the
    // front is the oldest.
    std::erase_if(*handOffs, [&](const Value& earlier) {
        return earlier["provider"] == handOff["provider"] && earlier["playlist"] == handOff["playlist"];
    });
    handOffs->push_back(handOff);
    if (handOffs->size() > MOST_HAND_OFFS)
        handOffs->erase(handOffs->begin());
}

} // namespace runtime
