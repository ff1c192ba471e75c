/*
 * Turns a style and density into the parts of a percussion roll, and tests sounds against them. A
 * style with a spec gets a kind list and a rule for each row its density admits; the others take a
 * built-in recipe, which has kind lists but no rules. Empty rules therefore switch the tests to
 * kinds alone and rule out loops. Part numbers wrap around the lists, so count may be larger than
 * the number of lists.
 */
#include "processor/PercussionPlan.h"
#include "grooves/PercussionStyles.h"

#include <algorithm>

namespace dusker
{
namespace
{
using K = SoundKind;
using Kinds = std::vector<SoundKind>;

bool contains (const Kinds& list, SoundKind kind) { return std::find (list.begin(), list.end(), kind) != list.end(); }

// A sound long enough to be a bed is no click, bell or drum part unless its kind is one.
bool familyAllows (const PercussionPartRule& rule, SoundKind kind, double seconds, bool reversedLane)
{
    // Direction separates the two long families: a riser part needs a lane that plays reversed, a
    // part of the family other one that plays forward. In the remaining parts a 2 second
    // texture-like sound of the family other fails, while a 0.5 second one passes.
    switch (rule.family)
    {
        case PercussionFamily::risers: return reversedLane && seconds >= rule.minLength;
        case PercussionFamily::other:  return ! reversedLane && seconds >= rule.minLength;
        default:                       return seconds < 1.2 || percussionFamily (kind) != PercussionFamily::other;
    }
}

PercussionPlan recipe (int style, float density)
{
    const float d = juce::jlimit (0.0f, 1.0f, density);
    // A density of 0.5 gives single 2, mixed 4 and pair 1; 0.9 gives 3, 5 and 2.
    const int single = d < 0.35f ? 1 : (d < 0.8f ? 2 : 3);
    const int mixed = d < 0.35f ? 3 : (d < 0.8f ? 4 : 5);
    const int pair = d < 0.55f ? 1 : 2;
    // The order inside each list matters: picking tries the kinds from front to back.
    const Kinds sh { K::shaker, K::maracas, K::cabasa, K::rattle, K::guiro, K::tambourine };
    const Kinds hd { K::conga, K::bongo, K::djembe, K::tabla, K::cajon, K::timbale, K::perc };
    const Kinds cl { K::clave, K::woodblock, K::stick, K::rim };
    const Kinds be { K::cowbell, K::agogo, K::rideBell, K::triangle, K::bell };

    PercussionPlan plan;
    const auto set = [&plan] (std::vector<Kinds> lists, int count, bool reversed = false)
    {
        plan.parts = std::move (lists);
        plan.count = count;
        plan.reversed = reversed;
    };
    switch (style)
    {
        case 1:  set ({ sh }, single); break;
        case 2:  set ({ { K::tambourine, K::cabasa, K::rattle, K::shaker, K::maracas } }, single); break;
        case 3:  set ({ hd }, single); break;
        case 4:  set ({ { K::bongo, K::conga, K::tabla, K::djembe, K::perc } }, single); break;
        // At density 0.9 this asks for 4 parts from three lists, so part 3 uses the first list
        // again.
        case 5:  set ({ hd, { K::bongo, K::tabla, K::conga, K::djembe, K::perc }, { K::cajon, K::djembe, K::timbale, K::conga, K::perc } },
                      single + 1); break;
        case 6:  set ({ cl }, single); break;
        case 7:  set ({ { K::woodblock, K::clave, K::stick, K::rim } }, single); break;
        case 8:  set ({ be }, single); break;
        case 9:  set ({ { K::bell, K::triangle, K::agogo, K::rideBell, K::chimes } }, single); break;
        case 10: set ({ { K::tom, K::floorTom, K::timbale, K::conga, K::djembe } }, single); break;
        case 11: set ({ { K::clap, K::snap } }, single); break;
        case 12: set ({ be, { K::triangle, K::bell, K::chimes }, { K::bell, K::rideBell, K::chimes, K::cowbell } }, single + 1); break;
        case 13: set ({ { K::sfx, K::perc, K::woodblock, K::clave, K::stick, K::rim }, cl, { K::vinyl, K::texture, K::sfx, K::chimes }, be },
                      mixed); break;
        case 14: set ({ { K::sfx, K::perc, K::woodblock, K::rim, K::stick }, { K::woodblock, K::clave, K::snap, K::perc },
                        { K::vinyl, K::sfx, K::texture, K::rattle } }, mixed); break;
        case 15: set ({ { K::texture, K::vinyl, K::sfx, K::chimes }, { K::vinyl, K::texture, K::chimes, K::sfx } }, pair); break;
        // The one recipe that sets reversed, which laneFitsPlan checks for kinds other than riser
        // and reverse.
        case 16: set ({ { K::riser, K::reverse, K::texture, K::chimes, K::sfx } }, pair, true); break;
        case 17: set ({ { K::impact, K::chimes, K::bell, K::triangle, K::sfx, K::texture } }, pair); break;
        // Also catches unknown and negative styles. With 5 parts from four lists, the last part
        // returns to the first list.
        default: set ({ sh, hd, cl, be }, mixed); break;
    }
    return plan;
}
} // namespace

bool PercussionPlan::allowsLoops() const noexcept
{
    return std::any_of (rules.begin(), rules.end(), [] (const PercussionPartRule& r) { return r.acceptsLoops; });
}

bool PercussionPlan::hasKind (SoundKind kind) const noexcept
{
    return std::any_of (parts.begin(), parts.end(), [kind] (const Kinds& list) { return contains (list, kind); });
}

const std::vector<SoundKind>& PercussionPlan::kindsOf (int part) const noexcept
{
    // The static empty list gives the returned reference something lasting to point to when the
    // plan has no parts. The part number must not be negative, as the cast would turn it into a
    // huge index before the modulo.
    static const Kinds none;
    return parts.empty() ? none : parts[(size_t) part % parts.size()];
}

const PercussionPartRule* PercussionPlan::ruleOf (int part) const noexcept
{
    return rules.empty() ? nullptr : &rules[(size_t) part % rules.size()];
}

bool PercussionPlan::partAccepts (int part, SoundKind kind, bool loop, double seconds, bool reversedLane) const noexcept
{
    const auto* rule = ruleOf (part);
    if (rule == nullptr)
        return ! loop && contains (kindsOf (part), kind);
    // For a loop the rule's flag is the whole answer; kind, length and direction are not looked
    // at.
    if (loop)
        return rule->acceptsLoops;
    return contains (kindsOf (part), kind) && familyAllows (*rule, kind, seconds, reversedLane);
}

PercussionPlan buildPercussionPlan (int style, float density)
{
    // Styles outside 0 to 255 are not looked up and go straight to the recipe.
    const auto* spec = style >= 0 && style < 256 ? percussionStyleSpec (style) : nullptr;
    if (spec == nullptr)
        return recipe (style, density);
    PercussionPlan plan;
    for (const auto& row : spec->parts)
    {
        // The small tolerance keeps a row whose minDensity equals the density in spite of float
        // rounding. At density 0.5 a row at 0.5 stays and one at 0.6 is dropped.
        if (row.minDensity > density + 0.0001f)
            continue;
        // List and rule are added together, so that the same part number wraps to a matching pair
        // in kindsOf and ruleOf.
        plan.parts.push_back (row.kinds);
        plan.rules.push_back ({ static_cast<PercussionFamily> (row.voice), row.minSeconds, row.onLoops });
    }
    // When the density admits no row, the count is 0 and no lane fits the plan.
    plan.count = (std::int32_t) plan.parts.size();
    return plan;
}

bool laneFitsPlan (const PercussionPlan& plan, const Lane& lane, SoundKind kind, bool loop, double seconds)
{
    if (plan.rules.empty())
    {
        if (loop || ! plan.hasKind (kind))
            return false;
        // In a reversed plan a riser or reverse sound fits as it is; other listed kinds fit only
        // while their lane plays reversed.
        return ! plan.reversed || kind == SoundKind::riser || kind == SoundKind::reverse || isReversedLane (lane);
    }
    for (int i = 0; i < (int) plan.parts.size(); ++i)
        if (plan.partAccepts (i, kind, loop, seconds, isReversedLane (lane)))
            return true;
    return false;
}
} // namespace dusker
