#include "core/BusTree.h"
#include "core/ModuleTree.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include "core/LaneFactory.h"

namespace dusker
{
namespace
{
using namespace sessionvalue;

bool choiceIsEmpty (const mixpreset::Choice& c)
{
    return c.modulesOn == 0 && ! c.flagA && ! c.flagB && c.id.isEmpty();
}

bool isNeutralMaster (const Lane& master)
{
    const auto fresh = makeMasterLane();
    return writeSoundModules (master.modules).isEquivalentTo (writeSoundModules (fresh.modules))
           && ! master.eq.isShaping() && ! (master.saturate > 0.0f) && ! (master.dust > 0.0f)
           && choiceIsEmpty (master.assist) && ! master.fxOff && ! master.dress.isActive();
}
} // namespace

void writeBus (const Lane& master, juce::ValueTree& root)
{
    if (isNeutralMaster (master))
        return;

    juce::ValueTree bus (ids::busType);
    bus.appendChild (writeSoundModules (master.modules), nullptr);
    bus.setProperty (ids::saturate, (double) master.saturate, nullptr);
    bus.setProperty (ids::dust, (double) master.dust, nullptr);
    writeLaneEq (master.eq, bus);
    if (! choiceIsEmpty (master.assist))
        bus.setProperty (ids::assist, mixpreset::choiceText (master.assist), nullptr);
    if (master.assist.name.isNotEmpty())
    {
        bus.setProperty (ids::presetName, master.assist.name, nullptr);
        bus.setProperty (ids::presetColour, master.assist.index, nullptr);
    }
    if (master.fxOff)
        bus.setProperty (ids::fxOff, true, nullptr);
    if (master.dress.isActive())
        bus.appendChild (writeDress (master.dress), nullptr);
    root.appendChild (bus, nullptr);
}

void readBus (const juce::ValueTree& bus, Lane& master)
{
    if (const auto modules = bus.getChildWithName (ids::soundModulesType); modules.isValid())
        readSoundModules (modules, master.modules);
    master.saturate = readFloat (bus, ids::saturate, 0.0f, 0.0, 1.0);
    master.dust = readFloat (bus, ids::dust, 0.0f, 0.0, 1.0);

    // A bus without slopes reads the gentlest slope, not the factory one.
    master.eq = readLaneEq (bus, eqlimit::minSlope, eqlimit::minSlope, eqlimit::maxSlope);

    master.assist = mixpreset::parseMixChoice (readText (bus, ids::assist));
    master.assist.name = readText (bus, ids::presetName);
    master.assist.index = readInt32 (bus, ids::presetColour, -1, INT32_MIN, INT32_MAX);
    master.fxOff = readBool (bus, ids::fxOff, false);
    master.dress = readDress (bus.getChildWithName (ids::dressType));
}
} // namespace dusker
