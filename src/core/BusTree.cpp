#include "core/BusTree.h"
#include "core/ModuleTree.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include "processor/LaneFactory.h"

namespace dusker
{
namespace
{
using namespace sessionvalue;

bool choiceIsEmpty (const mixpreset::Choice& c)
{
    return c.modulesOn == 0 && ! c.flagA && ! c.flagB && c.id.isEmpty();
}
} // namespace

bool isNeutralMaster (const Lane& master)
{
    const auto fresh = makeMasterLane();
    return writeSoundModules (master.modules).isEquivalentTo (writeSoundModules (fresh.modules))
           && ! master.eq.isShaping() && ! (master.saturate > 0.0f) && ! (master.dust > 0.0f)
           && choiceIsEmpty (master.assist) && ! master.fxOff && ! master.dress.isActive();
}

void writeBus (const Lane& master, juce::ValueTree& root)
{
    if (isNeutralMaster (master))
        return;

    juce::ValueTree bus (ids::busType);
    bus.appendChild (writeSoundModules (master.modules), nullptr);
    bus.setProperty (ids::saturate, (double) master.saturate, nullptr);
    bus.setProperty (ids::dust, (double) master.dust, nullptr);
    bus.setProperty (ids::cutLo, (double) master.eq.cutLo, nullptr);
    bus.setProperty (ids::cutHi, (double) master.eq.cutHi, nullptr);
    bus.setProperty (ids::cutLoSlope, master.eq.cutLoSlope, nullptr);
    bus.setProperty (ids::cutHiSlope, master.eq.cutHiSlope, nullptr);
    bus.setProperty (ids::peakF1, (double) master.eq.peakF[0], nullptr);
    bus.setProperty (ids::peakG1, (double) master.eq.peakG[0], nullptr);
    bus.setProperty (ids::peakQ1, (double) master.eq.peakQ[0], nullptr);
    bus.setProperty (ids::peakF2, (double) master.eq.peakF[1], nullptr);
    bus.setProperty (ids::peakG2, (double) master.eq.peakG[1], nullptr);
    bus.setProperty (ids::peakQ2, (double) master.eq.peakQ[1], nullptr);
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

    const LaneEQ factory;
    master.eq.cutLo = readFloat (bus, ids::cutLo, 0.0f);
    master.eq.cutHi = readFloat (bus, ids::cutHi, 0.0f);
    master.eq.cutLoSlope = readInt32 (bus, ids::cutLoSlope, 1, eqlimit::minSlope, eqlimit::maxSlope);
    master.eq.cutHiSlope = readInt32 (bus, ids::cutHiSlope, 1, eqlimit::minSlope, eqlimit::maxSlope);
    master.eq.peakF[0] = readFloat (bus, ids::peakF1, factory.peakF[0]);
    master.eq.peakG[0] = readFloat (bus, ids::peakG1, 0.0f);
    master.eq.peakQ[0] = readFloat (bus, ids::peakQ1, factory.peakQ[0]);
    master.eq.peakF[1] = readFloat (bus, ids::peakF2, factory.peakF[1]);
    master.eq.peakG[1] = readFloat (bus, ids::peakG2, 0.0f);
    master.eq.peakQ[1] = readFloat (bus, ids::peakQ2, factory.peakQ[1]);

    master.assist = mixpreset::parseMixChoice (readText (bus, ids::assist));
    master.assist.name = readText (bus, ids::presetName);
    master.assist.index = readInt32 (bus, ids::presetColour, -1, INT32_MIN, INT32_MAX);
    master.fxOff = readBool (bus, ids::fxOff, false);
    master.dress = readDress (bus.getChildWithName (ids::dressType));
}
} // namespace dusker
