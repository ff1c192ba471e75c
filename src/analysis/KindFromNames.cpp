/*
 * Reads a sound's kind, tempo and loop flag from its file name and the folders around it.
 * nameWords cuts text into lower-case words, scoreWords turns them into weighted candidates and
 * mark bits through the tables, pickCandidate chooses one candidate and refineKind lets the marks
 * narrow it. kindFromName does this for the folders first, because their role helps choose between
 * weak words in the name and their kind stands in when the name has none. The only lasting state
 * is the lookup indexes, built from the constant tables at first use.
 */
#include "analysis/KindFromNames.h"

#include "analysis/NameCharacters.h"
#include "core/RoleTables.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace dusker::analysis
{
namespace
{
using K = SoundKind;
namespace m = wordmark;

// One vocabulary word. A conf of 0.6 or more makes it a strong candidate in pickCandidate. A row
// of unknown kind with conf 0 is a pure modifier: it adds its marks and never becomes a candidate.
struct WordRow
{
    const char* word;
    SoundKind kind;
    float conf;
    int marks;
};

// Two neighbouring words in this exact order. There is no conf or marks column: scoreWords gives a
// phrase the full weight of 1, and the marks of its two words are not collected.
struct PhraseRow
{
    const char* first;
    const char* second;
    SoundKind kind;
};

const WordRow wordTable[] = {
    { "kick", K::kick, 1.0f, 0 }, { "kicks", K::kick, 1.0f, 0 }, { "bassdrum", K::kick, 1.0f, 0 },
    { "kickdrum", K::kick, 1.0f, 0 }, { "kik", K::kick, 0.9f, 0 }, { "kck", K::kick, 0.8f, 0 },
    { "bd", K::kick, 0.8f, 0 }, { "kd", K::kick, 0.8f, 0 },
    { "808", K::kick808, 0.45f, m::eightOhEight }, { "sub", K::kick808, 0.4f, m::sub },
    { "snare", K::snare, 1.0f, 0 }, { "snares", K::snare, 1.0f, 0 }, { "snr", K::snare, 0.9f, 0 },
    { "sd", K::snare, 0.8f, 0 }, { "sn", K::snare, 0.8f, 0 },
    { "clap", K::clap, 1.0f, 0 }, { "claps", K::clap, 1.0f, 0 }, { "handclap", K::clap, 1.0f, 0 },
    { "clp", K::clap, 0.8f, 0 }, { "cp", K::clap, 0.7f, 0 },
    { "snap", K::snap, 0.4f, 0 }, { "snaps", K::snap, 0.4f, 0 }, { "fingersnap", K::snap, 1.0f, 0 },
    { "rim", K::rim, 1.0f, 0 }, { "rims", K::rim, 1.0f, 0 }, { "rimshot", K::rim, 1.0f, 0 },
    { "rimshots", K::rim, 1.0f, 0 }, { "rimclick", K::rim, 1.0f, 0 }, { "sidestick", K::rim, 1.0f, 0 },
    { "crossstick", K::rim, 1.0f, 0 }, { "xstick", K::rim, 0.9f, 0 }, { "rs", K::rim, 0.6f, 0 },
    { "stick", K::stick, 0.6f, 0 }, { "sticks", K::stick, 0.6f, 0 }, { "click", K::stick, 0.35f, 0 },
    { "clicks", K::stick, 0.35f, 0 },
    { "hat", K::closedHat, 1.0f, 0 }, { "hats", K::closedHat, 1.0f, 0 }, { "hihat", K::closedHat, 1.0f, 0 },
    { "hihats", K::closedHat, 1.0f, 0 }, { "closedhat", K::closedHat, 1.0f, 0 }, { "hh", K::closedHat, 0.8f, 0 },
    { "chh", K::closedHat, 0.8f, 0 }, { "ch", K::closedHat, 0.6f, 0 },
    { "openhat", K::openHat, 1.0f, 0 }, { "openhats", K::openHat, 1.0f, 0 }, { "ohh", K::openHat, 0.8f, 0 },
    { "oh", K::openHat, 0.45f, m::open }, { "open", K::openHat, 0.4f, m::open },
    { "ride", K::ride, 1.0f, 0 }, { "rides", K::ride, 1.0f, 0 }, { "rd", K::ride, 0.7f, 0 },
    { "crash", K::crash, 1.0f, 0 }, { "crashes", K::crash, 1.0f, 0 }, { "cymbal", K::crash, 0.7f, 0 },
    { "cymbals", K::crash, 0.7f, 0 }, { "cym", K::crash, 0.6f, 0 }, { "cy", K::crash, 0.6f, 0 },
    { "cr", K::crash, 0.45f, 0 },
    { "splash", K::splash, 1.0f, 0 }, { "china", K::china, 1.0f, 0 },
    { "bell", K::bell, 0.5f, m::bell }, { "bells", K::bell, 0.5f, m::bell },
    { "tom", K::tom, 1.0f, 0 }, { "toms", K::tom, 1.0f, 0 }, { "tm", K::tom, 0.6f, 0 },
    { "lt", K::tom, 0.6f, 0 }, { "mt", K::tom, 0.6f, 0 }, { "ht", K::tom, 0.6f, 0 },
    { "floortom", K::floorTom, 1.0f, 0 },
    { "shaker", K::shaker, 1.0f, 0 }, { "shakers", K::shaker, 1.0f, 0 }, { "shake", K::shaker, 0.8f, 0 },
    { "shk", K::shaker, 0.8f, 0 }, { "shkr", K::shaker, 0.8f, 0 },
    { "maracas", K::maracas, 1.0f, 0 }, { "maraca", K::maracas, 1.0f, 0 },
    { "cabasa", K::cabasa, 1.0f, 0 }, { "afuche", K::cabasa, 1.0f, 0 },
    { "tambourine", K::tambourine, 1.0f, 0 }, { "tamb", K::tambourine, 1.0f, 0 }, { "tambo", K::tambourine, 1.0f, 0 },
    { "tamborine", K::tambourine, 1.0f, 0 }, { "tambourin", K::tambourine, 1.0f, 0 }, { "tamborin", K::tambourine, 1.0f, 0 },
    { "guiro", K::guiro, 1.0f, 0 }, { "g\xc3\xbciro", K::guiro, 1.0f, 0 },
    { "seeds", K::rattle, 0.9f, 0 }, { "seed", K::rattle, 0.9f, 0 }, { "rattle", K::rattle, 1.0f, 0 },
    { "rattles", K::rattle, 1.0f, 0 },
    { "conga", K::conga, 1.0f, 0 }, { "congas", K::conga, 1.0f, 0 }, { "tumba", K::conga, 1.0f, 0 },
    { "quinto", K::conga, 1.0f, 0 }, { "cga", K::conga, 0.8f, 0 }, { "cg", K::conga, 0.6f, 0 },
    { "bongo", K::bongo, 1.0f, 0 }, { "bongos", K::bongo, 1.0f, 0 }, { "bgo", K::bongo, 0.8f, 0 },
    { "djembe", K::djembe, 1.0f, 0 },
    { "timbale", K::timbale, 1.0f, 0 }, { "timbales", K::timbale, 1.0f, 0 }, { "timbal", K::timbale, 1.0f, 0 },
    { "tabla", K::tabla, 1.0f, 0 }, { "tablas", K::tabla, 1.0f, 0 },
    { "cajon", K::cajon, 1.0f, 0 }, { "caj\xc3\xb3n", K::cajon, 1.0f, 0 },
    { "perc", K::perc, 0.4f, 0 }, { "percs", K::perc, 0.4f, 0 }, { "percussion", K::perc, 0.4f, 0 },
    { "prc", K::perc, 0.4f, 0 }, { "knock", K::perc, 0.35f, 0 }, { "tap", K::perc, 0.35f, 0 },
    { "taps", K::perc, 0.35f, 0 },
    { "cowbell", K::cowbell, 1.0f, 0 }, { "cowbells", K::cowbell, 1.0f, 0 }, { "cb", K::cowbell, 0.7f, 0 },
    { "woodblock", K::woodblock, 1.0f, 0 }, { "woodblocks", K::woodblock, 1.0f, 0 }, { "wb", K::woodblock, 0.7f, 0 },
    { "wood", K::woodblock, 0.5f, 0 }, { "block", K::woodblock, 0.4f, 0 },
    { "clave", K::clave, 1.0f, 0 }, { "claves", K::clave, 1.0f, 0 }, { "clv", K::clave, 0.7f, 0 },
    { "clav", K::clave, 0.4f, 0 },
    { "agogo", K::agogo, 1.0f, 0 },
    { "triangle", K::triangle, 1.0f, 0 }, { "triangles", K::triangle, 1.0f, 0 }, { "tri", K::triangle, 0.6f, 0 },
    { "chime", K::chimes, 1.0f, 0 }, { "chimes", K::chimes, 1.0f, 0 }, { "windchime", K::chimes, 1.0f, 0 },
    { "windchimes", K::chimes, 1.0f, 0 }, { "belltree", K::chimes, 1.0f, 0 },
    { "riser", K::riser, 1.0f, 0 }, { "risers", K::riser, 1.0f, 0 }, { "uplifter", K::riser, 1.0f, 0 },
    { "upsweep", K::riser, 1.0f, 0 }, { "sweep", K::riser, 0.8f, 0 }, { "whoosh", K::riser, 0.8f, 0 },
    { "swoosh", K::riser, 0.8f, 0 }, { "swell", K::riser, 0.8f, 0 },
    { "impact", K::impact, 1.0f, 0 }, { "impacts", K::impact, 1.0f, 0 },
    { "laser", K::sfx, 0.9f, 0 }, { "lasers", K::sfx, 0.9f, 0 }, { "siren", K::sfx, 0.9f, 0 },
    { "zap", K::sfx, 0.9f, 0 }, { "zaps", K::sfx, 0.9f, 0 }, { "scratch", K::sfx, 0.9f, 0 },
    { "scratches", K::sfx, 0.9f, 0 }, { "sfx", K::sfx, 0.9f, 0 },
    { "vinyl", K::vinyl, 1.0f, 0 }, { "crackle", K::vinyl, 1.0f, 0 }, { "crackles", K::vinyl, 1.0f, 0 },
    { "ambient", K::texture, 0.9f, m::texture }, { "drone", K::texture, 0.9f, m::texture },
    { "texture", K::texture, 1.0f, m::texture }, { "textures", K::texture, 1.0f, m::texture },
    { "noise", K::texture, 0.5f, 0 },
    { "vox", K::vox, 1.0f, 0 }, { "vocal", K::vox, 1.0f, 0 }, { "vocals", K::vox, 1.0f, 0 },
    { "voice", K::vox, 1.0f, 0 }, { "adlib", K::vox, 1.0f, 0 }, { "chant", K::vox, 0.9f, 0 },
    { "shout", K::vox, 0.9f, 0 }, { "what", K::vox, 0.7f, 0 }, { "yeah", K::vox, 0.7f, 0 },
    { "hey", K::vox, 0.7f, 0 }, { "wah", K::vox, 0.5f, 0 },
    { "ambiance", K::ambiance, 1.0f, m::texture }, { "ambiances", K::ambiance, 1.0f, m::texture },
    { "ambience", K::ambiance, 1.0f, m::texture }, { "ambiences", K::ambiance, 1.0f, m::texture },
    { "atmos", K::ambiance, 1.0f, m::texture }, { "atmosphere", K::ambiance, 1.0f, m::texture },
    { "atmospheres", K::ambiance, 1.0f, m::texture }, { "roomtone", K::ambiance, 1.0f, 0 },
    { "rain", K::ambiance, 0.35f, 0 }, { "rainfall", K::ambiance, 0.35f, 0 }, { "storm", K::ambiance, 0.35f, 0 },
    { "thunder", K::ambiance, 0.35f, 0 }, { "cafe", K::ambiance, 0.35f, 0 }, { "caf\xc3\xa9", K::ambiance, 0.35f, 0 },
    { "coffeeshop", K::ambiance, 0.35f, 0 }, { "restaurant", K::ambiance, 0.35f, 0 }, { "crowd", K::ambiance, 0.35f, 0 },
    { "chatter", K::ambiance, 0.35f, 0 }, { "traffic", K::ambiance, 0.35f, 0 }, { "train", K::ambiance, 0.35f, 0 },
    { "subway", K::ambiance, 0.35f, 0 }, { "city", K::ambiance, 0.35f, 0 }, { "forest", K::ambiance, 0.35f, 0 },
    { "birds", K::ambiance, 0.35f, 0 }, { "birdsong", K::ambiance, 0.35f, 0 }, { "ocean", K::ambiance, 0.35f, 0 },
    { "beach", K::ambiance, 0.35f, 0 }, { "river", K::ambiance, 0.35f, 0 }, { "wind", K::ambiance, 0.35f, 0 },
    { "fireplace", K::ambiance, 0.35f, 0 }, { "crickets", K::ambiance, 0.35f, 0 }, { "nature", K::ambiance, 0.35f, 0 },
    { "bass", K::melodic, 0.8f, 0 }, { "synth", K::melodic, 0.9f, 0 }, { "keys", K::melodic, 0.9f, 0 },
    { "piano", K::melodic, 0.9f, 0 }, { "pluck", K::melodic, 0.9f, 0 }, { "chord", K::melodic, 0.9f, 0 },
    { "chords", K::melodic, 0.9f, 0 }, { "guitar", K::melodic, 0.9f, 0 }, { "organ", K::melodic, 0.9f, 0 },
    { "flute", K::melodic, 0.9f, 0 }, { "horn", K::melodic, 0.9f, 0 }, { "horns", K::melodic, 0.9f, 0 },
    { "strings", K::melodic, 0.9f, 0 }, { "melody", K::melodic, 0.9f, 0 }, { "clavinet", K::melodic, 1.0f, 0 },
    { "ghost", K::unknown, 0.0f, m::ghost }, { "ghosts", K::unknown, 0.0f, m::ghost },
    { "brush", K::unknown, 0.0f, m::brush }, { "brushes", K::unknown, 0.0f, m::brush },
    { "roll", K::unknown, 0.0f, m::roll }, { "rolls", K::unknown, 0.0f, m::roll }, { "rush", K::unknown, 0.0f, m::roll },
    { "closed", K::unknown, 0.0f, m::closed },
    { "loose", K::unknown, 0.0f, m::open }, { "half", K::unknown, 0.0f, m::open },
    { "pedal", K::unknown, 0.0f, m::pedal }, { "foot", K::unknown, 0.0f, m::pedal },
    { "floor", K::unknown, 0.0f, m::floor },
    { "rev", K::unknown, 0.0f, m::reverse }, { "reverse", K::unknown, 0.0f, m::reverse },
    { "reversed", K::unknown, 0.0f, m::reverse }, { "backwards", K::unknown, 0.0f, m::reverse },
    { "loop", K::unknown, 0.0f, m::loop }, { "loops", K::unknown, 0.0f, m::loop }, { "break", K::unknown, 0.0f, m::loop },
    { "breaks", K::unknown, 0.0f, m::loop }, { "breakbeat", K::unknown, 0.0f, m::loop },
    { "fill", K::unknown, 0.0f, m::fill }, { "fills", K::unknown, 0.0f, m::fill },
};

// Order matters, so both directions need a row where both occur, as with "open hat" and "hat
// open". A word found only here, such as "cow", still counts as known to isPhraseWord and
// isDrumWord.
const PhraseRow phraseTable[] = {
    { "bass", "drum", K::kick }, { "kick", "drum", K::kick },
    { "snare", "roll", K::snareRoll }, { "snare", "rolls", K::snareRoll }, { "snare", "rush", K::snareRoll },
    { "snare", "fill", K::snareRoll },
    { "hand", "clap", K::clap }, { "finger", "snap", K::snap },
    { "rim", "shot", K::rim }, { "rim", "click", K::rim }, { "cross", "stick", K::rim }, { "side", "stick", K::rim },
    { "hi", "hat", K::closedHat }, { "hi", "hats", K::closedHat }, { "high", "hat", K::closedHat },
    { "closed", "hat", K::closedHat }, { "hat", "closed", K::closedHat }, { "closed", "hihat", K::closedHat },
    { "cl", "hat", K::closedHat },
    { "op", "hat", K::openHat }, { "open", "hat", K::openHat }, { "open", "hats", K::openHat },
    { "open", "hihat", K::openHat }, { "open", "hihats", K::openHat }, { "hat", "open", K::openHat },
    { "hihat", "open", K::openHat },
    { "pedal", "hat", K::pedalHat }, { "foot", "hat", K::pedalHat },
    { "ride", "bell", K::rideBell }, { "bell", "ride", K::rideBell },
    { "ride", "cymbal", K::ride }, { "crash", "cymbal", K::crash }, { "splash", "cymbal", K::splash },
    { "china", "cymbal", K::china }, { "reverse", "cymbal", K::reverse },
    { "floor", "tom", K::floorTom },
    { "wood", "block", K::woodblock }, { "wood", "blocks", K::woodblock }, { "temple", "block", K::woodblock },
    { "cow", "bell", K::cowbell },
    { "wind", "chime", K::chimes }, { "wind", "chimes", K::chimes }, { "bell", "tree", K::chimes },
    { "vinyl", "crackle", K::vinyl },
    { "room", "tone", K::ambiance }, { "field", "recording", K::ambiance }, { "field", "recordings", K::ambiance },
    { "field", "rec", K::ambiance },
};

// Word orders that real kits use where the words alone read plainly wrong: a hat named
// before "op" or after "o" and "op", and a drum stroke called "bass". Kept apart from the
// vocabulary's phrases.
const PhraseRow kitOrderPhrases[] = {
    { "hat", "op", K::openHat }, { "hihat", "op", K::openHat }, { "hh", "op", K::openHat },
    { "o", "hat", K::openHat }, { "o", "hihat", K::openHat }, { "op", "hh", K::openHat },
    { "op", "hihat", K::openHat },
    { "drum", "bass", K::kick }, { "kick", "bass", K::kick },
    { "djembe", "bass", K::djembe }, { "conga", "bass", K::conga }, { "tabla", "bass", K::tabla },
};

// Forms that producers write for words of the vocabulary ("hihat_opened", "close hat").
const std::pair<const char*, const char*> wordForms[] = {
    { "opened", "open" }, { "close", "closed" },
};

// Returns a pointer into wordTable, valid for the whole run, or null for a word without a row. The
// word must already be in lower case.
const WordRow* findWord (const juce::String& word)
{
    // Glued words are looked up part by part, so the table is searched through an index.
    static const auto index = [] {
        std::map<juce::String, const WordRow*> rows;
        // The accented rows are UTF-8, which has to be stated when the String is made. If a word
        // were listed twice, emplace would keep the first row.
        for (const auto& row : wordTable)
            rows.emplace (juce::String::fromUTF8 (row.word), &row);
        return rows;
    }();
    const auto found = index.find (word);
    return found != index.end() ? found->second : nullptr;
}

// Looks through the vocabulary's phrases before the kit orders, so a pair present in both would
// read as the vocabulary has it. Null means that the two words form no phrase.
const PhraseRow* findPhrase (const juce::String& first, const juce::String& second)
{
    for (const auto& row : phraseTable)
        if (first == row.first && second == row.second)
            return &row;
    for (const auto& row : kitOrderPhrases)
        if (first == row.first && second == row.second)
            return &row;
    return nullptr;
}

// Knows the words that mean something only in a pair, such as "hi" or "cow", which findWord does
// not. The set is built once, at the first call.
bool isPhraseWord (const juce::String& word)
{
    static const auto words = [] {
        std::set<juce::String> all;
        const auto add = [&all] (const auto& table) {
            for (const auto& row : table)
            {
                all.insert (row.first);
                all.insert (row.second);
            }
        };
        add (phraseTable);
        add (kitOrderPhrases);
        return all;
    }();
    return words.count (word) != 0;
}

// Gives back the word itself when it is not a listed form, so callers recognise a form by
// comparing the result with what they passed in.
juce::String vocabularyForm (const juce::String& word)
{
    for (const auto& [form, base] : wordForms)
        if (word == form)
            return base;
    return word;
}

// A word glued from vocabulary words without separators ("hhclosed", "closehihat", "ohat"),
// split into the fewest such words, or nothing. Every part must be a vocabulary word or form.
// A part shorter than three letters must make a phrase with a neighbour, or be an abbreviation
// next to a modifier ("hh" + "closed"), so that everyday words stay whole ("hatch", "chop").
juce::StringArray gluedParts (const juce::String& word)
{
    // Raise this when a longer word joins the tables, or it will not be found inside a glued one.
    constexpr int longestPart = 11; // "atmospheres"
    const int n = word.length();
    // Digits and accented letters also end the attempt, so a word containing them stays whole.
    if (n < 4 || n > 4 * longestPart || ! word.containsOnly ("abcdefghijklmnopqrstuvwxyz"))
        return {};

    // fewest[i]: the fewest parts the letters from i on split into, and the end of the first.
    constexpr int none = 1 << 20;
    std::vector<int> fewest ((size_t) n + 1, none), firstEnd ((size_t) n + 1, n);
    fewest[(size_t) n] = 0;
    // Works from the end of the word, so the best split of every later remainder is known when it
    // is needed. Longer parts are tried first and only a strictly smaller count replaces an
    // earlier choice, so a tie keeps the longer first part. "closehihat" becomes "closed" and
    // "hihat", two parts, rather than three with "hi" and "hat".
    for (int i = n - 1; i >= 0; --i)
        for (int j = std::min (n, i + longestPart); j > i; --j)
        {
            const auto part = vocabularyForm (word.substring (i, j));
            const bool known = findWord (part) != nullptr || isPhraseWord (part);
            if (known && fewest[(size_t) j] + 1 < fewest[(size_t) i])
            {
                fewest[(size_t) i] = fewest[(size_t) j] + 1;
                firstEnd[(size_t) i] = j;
            }
        }
    // A single part means that the word was not glued at all, and none means that some letters fit
    // no vocabulary word.
    if (fewest[0] < 2 || fewest[0] >= none)
        return {};

    juce::StringArray parts;
    // Follows the chosen ends from the first letter. Each lies beyond its start, so the walk
    // reaches n.
    for (int i = 0; i < n; i = firstEnd[(size_t) i])
        parts.add (vocabularyForm (word.substring (i, firstEnd[(size_t) i])));
    // Neighbours outside the list count as having no marks, so the first and last part need no
    // special case.
    const auto marks = [&parts] (int i) {
        const auto* row = i >= 0 && i < parts.size() ? findWord (parts[i]) : nullptr;
        return row != nullptr && row->marks != 0;
    };
    const auto phrase = [&parts] (int i) {
        return i >= 0 && i + 1 < parts.size() && findPhrase (parts[i], parts[i + 1]) != nullptr;
    };
    for (int i = 0; i < parts.size(); ++i)
    {
        // In "ohat" the part "o" has no row of its own but forms the phrase "o hat", so the split
        // holds.
        if (parts[i].length() >= 3 || phrase (i - 1) || phrase (i))
            continue;
        // In "hatch" the part "ch" does have a row, but "hat" carries no mark, so the whole split
        // is dropped and the word stays as it is.
        if (findWord (parts[i]) == nullptr || ! (marks (i - 1) || marks (i + 1)))
            return {};
    }
    return parts;
}

// The words as the vocabulary reads them: known words stay, forms become their vocabulary
// word, and glued words come apart.
juce::StringArray vocabularyWords (const juce::StringArray& words)
{
    // The order of the tests protects whole words: "openhat" has its own row and is never taken
    // apart. The result can be longer than the input, so the positions in scoreWords refer to this
    // list and not to the words handed in.
    juce::StringArray out;
    for (const auto& w : words)
    {
        if (findWord (w) != nullptr || isPhraseWord (w))
            out.add (w);
        else if (const auto base = vocabularyForm (w); base != w)
            out.add (base);
        else if (const auto parts = gluedParts (w); ! parts.isEmpty())
            out.addArray (parts);
        else
            out.add (w);
    }
    return out;
}

bool isPlainNumber (const juce::String& word)
{
    return word.isNotEmpty() && word.containsOnly ("0123456789");
}

bool sameRoleId (SoundKind kind, const juce::String& roleId)
{
    return roleId == soundKindRow (kind).roleId;
}
} // namespace

int nameWordRowCount() { return (int) std::size (wordTable); }
// Counts the vocabulary's phrases; those in kitOrderPhrases are not included.
int namePhraseRowCount() { return (int) std::size (phraseTable); }

// Splits at everything that is neither a letter nor an ASCII digit, between letters and digits,
// and at capitals. "OpenHat808" gives "open", "hat" and "808".
juce::StringArray nameWords (const juce::String& text)
{
    juce::StringArray words;
    juce::String current;
    auto finish = [&]
    {
        // Lowered only when the word is complete, because the splitting rules below compare the
        // case of the letters gathered so far.
        if (current.isNotEmpty())
            words.add (namechars::toLowerCase (current));
        current.clear();
    };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        // This moves p on, so *p below is the character after c. At the end of the text that is
        // the terminator, which is not a lower-case letter.
        const auto c = p.getAndAdvance();
        const bool isLetter = namechars::isLetter (c);
        if (! isLetter && ! (c >= '0' && c <= '9'))
        {
            finish();
            continue;
        }
        if (current.isNotEmpty())
        {
            const auto previous = current.getLastCharacter();
            const bool previousIsLetter = namechars::isLetter (previous);
            const bool upper = namechars::isUpperCase (c);
            // The last case ends a run of capitals one letter early: in "HHClosed" the C follows a
            // capital but precedes a small letter, so the words are "hh" and "closed".
            const bool splits = isLetter != previousIsLetter
                             || (upper && namechars::isLowerCase (previous))
                             || (upper && namechars::isUpperCase (previous)
                                 && namechars::isLowerCase (*p));
            if (splits)
                finish();
        }
        current += juce::String::charToString (c);
    }
    finish();
    return words;
}

// Modifiers such as "loop" and halves of vocabulary phrases such as "hi" count as well. Forms,
// glued words and words found only in kitOrderPhrases, such as "o", do not.
bool isDrumWord (const juce::String& word)
{
    const auto w = namechars::toLowerCase (word);
    if (findWord (w) != nullptr)
        return true;
    for (const auto& row : phraseTable)
        if (w == row.first || w == row.second)
            return true;
    return false;
}

// Works in three passes: tempo, then phrases, then the single words no phrase has claimed. Phrases
// have to come first, or "hi hat" would leave a plain "hat" candidate as well.
WordScore scoreWords (const juce::StringArray& given)
{
    const auto words = vocabularyWords (given);
    WordScore score;
    const int n = words.size();
    for (int i = 0; i < n; ++i)
    {
        if (words[i] != "bpm")
            continue;
        // The word alone marks a loop, even when no usable number stands beside it.
        score.marks |= wordmark::loop;
        // The number before is tried first, so "120 bpm 90" gives 120. If it is out of range, the
        // one after gets its turn.
        for (int j : { i - 1, i + 1 })
            if (j >= 0 && j < n && isPlainNumber (words[j]))
            {
                // Leading zeros go first and more than three digits are refused before conversion,
                // so a long serial number cannot overflow: "0120" gives 120, while "1234567" gives
                // 0 and fails the range.
                const auto digits = words[j].trimCharactersAtStart ("0");
                const int value = digits.length() <= 3 ? digits.getIntValue() : 0;
                if (value >= 40 && value <= 250)
                {
                    score.bpm = value;
                    break;
                }
            }
    }

    // Marks the words a phrase has taken. In "closed hat open" the first pair takes "hat", so "hat
    // open" is not read as a second phrase and "open" counts alone.
    std::vector<bool> used ((size_t) n, false);
    for (int i = 0; i + 1 < n; ++i)
        if (! used[(size_t) i] && ! used[(size_t) i + 1])
            if (const auto* phrase = findPhrase (words[i], words[i + 1]))
            {
                // A phrase stands at the position of its second word, which is what counts when
                // pickCandidate looks for the latest.
                score.candidates.push_back ({ phrase->kind, 1.0f, i + 1 });
                used[(size_t) i] = used[(size_t) i + 1] = true;
            }

    for (int i = 0; i < n; ++i)
        if (! used[(size_t) i])
            if (const auto* row = findWord (words[i]))
            {
                // Marks are gathered from every unclaimed word, including those whose own
                // candidate loses. In "808 kick" the kick is chosen, and the mark from "808" then
                // lets refineKind make it a kick808.
                score.marks |= row->marks;
                if (row->kind != SoundKind::unknown && row->conf > 0.0f)
                    score.candidates.push_back ({ row->kind, row->conf, i });
            }
    return score;
}

// Tries three levels and takes the latest word within each: strong candidates, then those that
// share the hinted role, then whatever is left. "snare clap" is therefore a clap. The hint cannot
// override a strong word; it only helps choose among weak ones.
WordCandidate pickCandidate (const WordScore& score, const juce::String& roleIdHint)
{
    auto latest = [&score] (auto&& accept)
    {
        const WordCandidate* best = nullptr;
        for (const auto& c : score.candidates)
            if (accept (c) && (best == nullptr || c.position >= best->position))
                best = &c;
        return best;
    };

    if (const auto* strong = latest ([] (const WordCandidate& c) { return c.weight >= 0.6f; }))
        return *strong;
    if (roleIdHint.isNotEmpty())
        if (const auto* hinted = latest ([&] (const WordCandidate& c) { return sameRoleId (c.kind, roleIdHint); }))
            return *hinted;
    if (const auto* any = latest ([] (const WordCandidate&) { return true; }))
        return *any;
    return {};
}

// Reverse outranks everything, even an unknown kind. The other marks act only on the kinds they
// fit, so "open" leaves a snare alone. Within a kind the first mark listed wins: a snare with both
// roll and ghost is a roll.
SoundKind refineKind (SoundKind kind, int marks)
{
    auto has = [marks] (int mark) { return (marks & mark) != 0; };
    if (has (wordmark::reverse))
        return K::reverse;
    switch (kind)
    {
        case K::unknown: return has (wordmark::roll) ? K::snareRoll : kind;
        case K::kick: return has (wordmark::eightOhEight) || has (wordmark::sub) ? K::kick808 : kind;
        case K::snare:
            return has (wordmark::roll) ? K::snareRoll
                 : has (wordmark::ghost) ? K::snareGhost
                 : has (wordmark::brush) ? K::snareBrush
                                         : kind;
        case K::closedHat:
            // "open" together with "closed" settles nothing, so the hat stays closed.
            return has (wordmark::pedal) ? K::pedalHat
                 : has (wordmark::open) && ! has (wordmark::closed) ? K::openHat
                                                                     : kind;
        case K::ride: return has (wordmark::bell) ? K::rideBell : kind;
        case K::tom: return has (wordmark::floor) ? K::floorTom : kind;
        case K::perc: return has (wordmark::texture) ? K::texture : kind;
        default: return kind;
    }
}

// The folders are taken in the order given, and the first to offer a kind or a tempo supplies it,
// so the nearest folder should come first.
NameReading kindFromName (const juce::String& name, const juce::StringArray& folderNames)
{
    // The only folder marks that may refine the folder's kind. A folder called "Reverse Snares"
    // therefore still stands for snares, and "808 Kicks" for plain kicks.
    constexpr int folderRefiners = wordmark::open | wordmark::pedal | wordmark::floor | wordmark::bell;
    SoundKind folderKind = K::unknown;
    float folderConf = 0.0f;
    double folderBpm = 0.0;
    bool folderLoop = false;

    for (const auto& folder : folderNames)
    {
        const auto score = scoreWords (nameWords (folder));
        if (score.bpm > 0.0 && folderBpm <= 0.0)
            folderBpm = score.bpm;
        if (folderKind == K::unknown)
        {
            const auto pick = pickCandidate (score, {});
            // Keeps the weakest words, such as "click" or "city" at 0.35, from giving a whole
            // folder a kind.
            if (pick.kind != K::unknown && pick.weight >= 0.4f)
            {
                folderKind = refineKind (pick.kind, score.marks & folderRefiners);
                folderConf = pick.weight;
            }
        }
        // Checked for each folder, even after a kind has been found, so a loop folder further up
        // still sets the flag.
        folderLoop = folderLoop || (score.marks & (wordmark::loop | wordmark::fill)) != 0;
    }

    const auto score = scoreWords (nameWords (name));
    const auto folderRoleId = folderKind != K::unknown ? juce::String (soundKindRow (folderKind).roleId) : juce::String();
    const auto pick = pickCandidate (score, folderRoleId);

    NameReading r;
    r.kind = refineKind (pick.kind, score.marks);
    r.conf = pick.weight;
    // A name such as "Reverse 01" has no candidate to take a weight from, so the mark itself
    // supplies the confidence.
    if ((score.marks & wordmark::reverse) != 0)
        r.conf = std::max (r.conf, 0.8f);
    r.loop = (score.marks & wordmark::loop) != 0 || folderLoop;
    // Reached when "fill" was not part of a phrase, as in "snare tight fill". A snare becomes a
    // roll; for other kinds the sound is flagged as a loop.
    if ((score.marks & wordmark::fill) != 0)
    {
        if (r.kind == K::snare)
            r.kind = K::snareRoll;
        else
            r.loop = true;
    }

    if (r.kind != K::unknown)
    {
        // A strong folder of the same role backs up a weak name: "ch 01" in a folder "Hats" rises
        // from 0.6 to 0.8.
        if (folderKind != K::unknown && folderConf >= 0.6f
            && juce::String (soundKindRow (folderKind).roleId) == soundKindRow (r.kind).roleId)
            r.conf = std::max (r.conf, 0.8f);
    }
    else if (folderKind != K::unknown)
    {
        // The folder speaks only when the name says nothing. Even a full-weight folder gives just
        // 0.6, which still lets decideKind overrule it when the sound clearly belongs to another
        // family.
        r.kind = folderKind;
        r.conf = 0.6f * folderConf;
        r.fromFolder = true;
    }
    // Loop becomes the kind only when neither name nor folder gave another; otherwise it stays a
    // flag beside the kind.
    if (r.kind == K::unknown && r.loop)
    {
        r.kind = K::loop;
        r.conf = std::max (r.conf, 0.9f);
    }
    // An unknown kind always leaves with confidence 0, whatever the steps above have set.
    r.conf = r.kind == K::unknown ? 0.0f : juce::jlimit (0.0f, 1.0f, r.conf);
    r.bpm = score.bpm > 0.0 ? score.bpm : folderBpm;
    return r;
}

// Looks at up to two folders, the nearest first. It stops at the root, whose parent is the root
// itself, and at a folder that does not exist on disk; the name is then read with the folders
// found so far.
NameReading kindFromFileName (const juce::File& file)
{
    juce::StringArray folders;
    auto folder = file.getParentDirectory();
    for (int i = 0; i < 2; ++i)
    {
        if (! folder.isDirectory() || folder.getParentDirectory() == folder)
            break;
        folders.add (folder.getFileName());
        folder = folder.getParentDirectory();
    }
    return kindFromName (file.getFileNameWithoutExtension(), folders);
}

Role roleFromName (const juce::String& name, const juce::StringArray& folderNames)
{
    return roleForKind (kindFromName (name, folderNames).kind);
}

// Reads the name alone and takes fallbackRole straight from the kind's row, where the version with
// folders goes through roleForKind.
Role roleFromName (const juce::String& name)
{
    return soundKindRow (kindFromName (name, {}).kind).fallbackRole;
}
} // namespace dusker::analysis
