// The hook scan: every std::function member that a struct or class of the interface declares
// (widget callbacks and the hook structs the editor fills alike) must be assigned somewhere in
// the sources, or carry a default, or be named below with the reason it may stay empty. An
// assignment counts for a member when what it assigns through is of the member's type, a type
// derived from it, or of a type the scan cannot tell (the runtime callback scan then checks the
// widgets); so a hook of one struct is not taken for assigned because another struct's hook of
// the same name is.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <map>
#include <string>
#include <set>

namespace
{
struct Hook
{
    juce::String header, type, name; // type: the enclosing types joined with "::"
};

// The sources are read as plain bytes: indexing a juce::String walks its UTF-8 from the start.
struct Text
{
    std::string s;
    int length() const { return (int) s.size(); }
    char operator[] (int i) const { return i >= 0 && i < length() ? s[(size_t) i] : '\0'; }
    juce::String substring (int from, int to) const
    {
        from = juce::jlimit (0, length(), from);
        to = juce::jlimit (from, length(), to);
        return juce::String (s.substr ((size_t) from, (size_t) (to - from)));
    }
    int indexOfChar (int from, char c) const
    {
        const auto at = s.find (c, (size_t) juce::jmax (0, from));
        return at == std::string::npos ? -1 : (int) at;
    }
    int indexOfChar (char c) const { return indexOfChar (0, c); }
};

bool isIdentifierChar (char c) { return std::isalnum ((unsigned char) c) != 0 || c == '_'; }
bool isSpace (char c) { return std::isspace ((unsigned char) c) != 0; }

juce::String identifierAt (const Text& text, int& i)
{
    const int start = i;
    while (i < text.length() && isIdentifierChar (text[i]))
        ++i;
    return text.substring (start, i);
}

int skipSpace (const Text& text, int i)
{
    while (i < text.length() && isSpace (text[i]))
        ++i;
    return i;
}

// The std::function members a header declares, with the types they sit in; members with a
// default are left out (they are never empty unless someone empties them).
std::vector<Hook> declaredHooks (const juce::String& header, const Text& text)
{
    std::vector<Hook> hooks;
    std::vector<std::pair<juce::String, int>> types; // name, brace depth of its body
    int depth = 0;
    juce::String pendingType;
    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        if (c == '/' && text[i + 1] == '/')
        {
            i = text.indexOfChar (i, '\n');
            if (i < 0)
                break;
            continue;
        }
        if (isIdentifierChar (c) && (i == 0 || ! isIdentifierChar (text[i - 1])))
        {
            int end = i;
            const auto word = identifierAt (text, end);
            if (word == "struct" || word == "class")
            {
                int at = skipSpace (text, end);
                pendingType = identifierAt (text, at);
                // A declaration ends before a body opens: not a type that holds members.
                const int brace = text.indexOfChar (at, '{'), semi = text.indexOfChar (at, ';');
                if (brace < 0 || (semi >= 0 && semi < brace) || text.substring (at, brace).containsChar ('('))
                    pendingType.clear();
            }
            else if (word == "std" && text.substring (i, i + 14) == "std::function<" && ! types.empty())
            {
                int lineStart = i;
                while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t'))
                    --lineStart;
                int j = i + 14;
                for (int angle = 1; angle > 0 && j < text.length(); ++j)
                    angle += text[j] == '<' ? 1 : text[j] == '>' ? -1 : 0;
                const int semi = text.indexOfChar (j, ';');
                const auto declaration = text.substring (j, semi);
                const bool parameter = declaration.containsChar (')')
                                       && declaration.indexOfChar (')') < (declaration.containsChar ('(') ? declaration.indexOfChar ('(') : declaration.length());
                if ((lineStart > 0 && text[lineStart - 1] != '\n') || parameter)
                {
                    i = j - 1; // a parameter or a local: read on after its type
                    continue;
                }
                i = semi;
                juce::StringArray path;
                for (const auto& t : types)
                    path.add (t.first);
                for (auto part : juce::StringArray::fromTokens (declaration, ",", "(){}"))
                {
                    const bool withDefault = part.containsAnyOf ("={");
                    part = part.upToFirstOccurrenceOf ("=", false, false).upToFirstOccurrenceOf ("{", false, false).trim();
                    if (! withDefault && part.isNotEmpty() && part.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
                        hooks.push_back ({ header, path.joinIntoString ("::"), part });
                }
                continue;
            }
            i = end - 1;
            continue;
        }
        if (c == '{')
        {
            ++depth;
            if (pendingType.isNotEmpty())
                types.emplace_back (pendingType, depth);
            pendingType.clear();
        }
        else if (c == '}')
        {
            if (! types.empty() && types.back().second == depth)
                types.pop_back();
            --depth;
        }
        else if (c == ';')
            pendingType.clear();
    }
    return hooks;
}

// What each file says about the names it uses: "Type name" declarations (a pointer, reference
// or smart pointer of the type too), "auto& name = a.b" bindings, a type's bases, and every
// assignment "receiver.member = " or "member = ".
struct Sources
{
    struct Assignment
    {
        juce::String file, receiver; // receiver empty: the member assigned from inside its type
    };
    std::map<juce::String, std::map<juce::String, std::set<juce::String>>> names; // file, name, types or "@bound"
    std::map<juce::String, std::set<juce::String>> everywhere;                   // name, types or "@bound"
    std::map<juce::String, std::set<juce::String>> bases;
    std::map<juce::String, std::vector<Assignment>> assigned; // member name

    void read (const juce::String& file, const Text& text)
    {
        auto& own = names[file];
        const auto note = [&] (const juce::String& name, const juce::String& type) {
            own[name].insert (type);
            everywhere[name].insert (type);
        };
        for (int i = 0; i < text.length(); ++i)
        {
            if (! isIdentifierChar (text[i]) || (i > 0 && isIdentifierChar (text[i - 1])))
                continue;
            int end = i;
            auto word = identifierAt (text, end);
            if (word.isEmpty())
                continue;
            // Type names: "A::B" taken by its last part; a template's argument stands for it.
            int at = end;
            while (text.substring (at, at + 2) == "::")
            {
                at += 2;
                word = identifierAt (text, at);
            }
            int next = skipSpace (text, at);
            if (word == "auto")
            {
                while (next < text.length() && (text[next] == '&' || text[next] == '*'))
                    next = skipSpace (text, next + 1);
                const auto bound = identifierAt (text, next);
                next = skipSpace (text, next);
                if (bound.isNotEmpty() && text[next] == '=' && text[next + 1] != '=')
                {
                    const auto expression = text.substring (next + 1, text.indexOfChar (next, ';')).trim().trimCharactersAtStart ("*");
                    if (expression.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.->()"))
                    {
                        auto last = expression.replace ("->", ".").fromLastOccurrenceOf (".", false, false);
                        note (bound, "@" + last.removeCharacters ("()") + (last.endsWith ("()") ? "()" : ""));
                    }
                    else
                        note (bound, "@?"); // bound to what the scan cannot tell
                }
                i = end - 1;
                continue;
            }
            if (text[next] == '<') // a smart pointer or container of a type: its argument
            {
                const int close = text.indexOfChar (next, '>');
                const auto inner = text.substring (next + 1, close).trim();
                if (close > 0 && inner.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:"))
                {
                    word = inner.fromLastOccurrenceOf ("::", false, false);
                    next = skipSpace (text, close + 1);
                }
            }
            if (juce::CharacterFunctions::isUpperCase (word[0]))
            {
                while (next < text.length() && (text[next] == '&' || text[next] == '*'))
                    next = skipSpace (text, next + 1);
                int after = next;
                const auto name = identifierAt (text, after);
                after = skipSpace (text, after);
                // "Type name (" is a function returning the type, or a variable built with arguments.
                if (name.isNotEmpty() && juce::String (";={),(").containsChar (text[after]))
                    note (name, word);
                if (name.isNotEmpty() && text[after] == '(')
                    note (name + "()", word);
            }
            if ((word == "struct" || word == "class"))
            {
                int n = next;
                const auto type = identifierAt (text, n);
                const int colon = skipSpace (text, n);
                if (type.isNotEmpty() && text[colon] == ':' && text[colon + 1] != ':')
                {
                    const auto list = text.substring (colon + 1, text.indexOfChar (colon, '{'));
                    for (auto base : juce::StringArray::fromTokens (list, ",", "<>"))
                        bases[type].insert (base.replace ("public", "").replace ("private", "").replace ("protected", "").trim().fromLastOccurrenceOf ("::", false, false));
                }
            }
            i = end - 1;
        }
        // A constructor's member initialisers: "member (value)" after its colon or a comma.
        for (int i = 0; i < text.length(); ++i)
        {
            if ((text[i] != ':' && text[i] != ',') || text[i + 1] == ':' || (i > 0 && text[i - 1] == ':'))
                continue;
            int at = skipSpace (text, i + 1);
            const auto member = identifierAt (text, at);
            at = skipSpace (text, at);
            if (member.isNotEmpty() && (text[at] == '(' || text[at] == '{'))
                assigned[member].push_back ({ file, {} });
        }
        // Assignments.
        for (int i = text.indexOfChar ('='); i >= 0; i = text.indexOfChar (i + 1, '='))
        {
            if (text[i + 1] == '=' || juce::String ("=!<>+-*/%&|^").containsChar (text[i - 1]))
            {
                if (text[i + 1] == '=')
                    ++i;
                continue;
            }
            int e = i;
            while (e > 0 && isSpace (text[e - 1]))
                --e;
            int s = e;
            while (s > 0 && isIdentifierChar (text[s - 1]))
                --s;
            const auto member = text.substring (s, e);
            if (member.isEmpty())
                continue;
            int r = s;
            while (r > 0 && isSpace (text[r - 1]))
                --r;
            juce::String receiver;
            if (r > 0 && (text[r - 1] == '.' || (r > 1 && text[r - 1] == '>' && text[r - 2] == '-')))
            {
                r -= text[r - 1] == '.' ? 1 : 2;
                bool call = false;
                if (r > 1 && text[r - 1] == ')' && text[r - 2] == '(')
                {
                    r -= 2;
                    call = true;
                }
                int q = r;
                while (q > 0 && isIdentifierChar (text[q - 1]))
                    --q;
                receiver = text.substring (q, r) + (call ? "()" : "");
                if (receiver.isEmpty())
                    receiver = "?";
            }
            assigned[member].push_back ({ file, receiver });
        }
    }

    std::set<juce::String> lineage (const juce::String& type) const
    {
        std::set<juce::String> out { type };
        std::vector<juce::String> open { type };
        while (! open.empty())
        {
            const auto t = open.back();
            open.pop_back();
            if (const auto b = bases.find (t); b != bases.end())
                for (const auto& base : b->second)
                    if (out.insert (base).second)
                        open.push_back (base);
        }
        return out;
    }

    // The types a receiver named in a file may have: what the file (or its header or source)
    // declares it as, else what any file does; empty when nothing tells.
    std::set<juce::String> typesOf (const juce::String& file, const juce::String& receiver, int depth = 0) const
    {
        std::set<juce::String> found, out;
        if (depth > 4 || receiver == "?")
            return out;
        const auto stem = file.upToLastOccurrenceOf (".", false, false);
        for (const auto& f : { file, stem + ".h", stem + ".cpp" })
            if (const auto n = names.find (f); n != names.end())
                if (const auto t = n->second.find (receiver); t != n->second.end())
                    found.insert (t->second.begin(), t->second.end());
        if (found.empty())
            if (const auto t = everywhere.find (receiver); t != everywhere.end())
                found = t->second;
        for (const auto& type : found)
        {
            const auto more = type.startsWith ("@") ? typesOf (file, type.substring (1), depth + 1) : lineage (type);
            out.insert (more.begin(), more.end());
        }
        return out;
    }

    bool isAssigned (const Hook& hook) const
    {
        const auto it = assigned.find (hook.name);
        if (it == assigned.end())
            return false;
        const auto own = hook.type.fromLastOccurrenceOf ("::", false, false);
        const auto headerStem = hook.header.upToLastOccurrenceOf (".", false, false);
        for (const auto& a : it->second)
        {
            if (a.receiver.isEmpty())
            {
                // From inside the type: its header or source, or a source of the same folder.
                if (a.file.upToLastOccurrenceOf (".", false, false) == headerStem)
                    return true;
                continue;
            }
            const auto types = typesOf (a.file, a.receiver);
            if (types.empty() || types.count (own) != 0)
                return true;
        }
        return false;
    }
};

juce::File sourceDir()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
}

struct Scan
{
    std::vector<Hook> hooks;
    std::vector<juce::String> unassigned; // "Type::member (header)"
};

// Reads every header and source under root/src and finds the hooks of root/src/ui nothing assigns.
Scan scanTree (const juce::File& root)
{
    Sources sources;
    Scan scan;
    const auto src = root.getChildFile ("src");
    for (const auto& entry : juce::RangedDirectoryIterator (src, true, "*.h;*.cpp"))
    {
        const auto& file = entry.getFile();
        const auto path = file.getRelativePathFrom (root).replaceCharacter ('\\', '/');
        const Text text { file.loadFileAsString().toStdString() };
        sources.read (path, text);
        if (path.startsWith ("src/ui/") && path.endsWith (".h"))
            for (auto& hook : declaredHooks (path, text))
                scan.hooks.push_back (std::move (hook));
    }
    for (const auto& hook : scan.hooks)
        if (! sources.isAssigned (hook))
            scan.unassigned.push_back (hook.type + "::" + hook.name);
    return scan;
}

// Hooks that stay empty on purpose, with the reason.
const std::map<juce::String, const char*>& exemptions()
{
    static const char* const testSeam = "tests answer in its place; unset, the real chooser or input is used";
    static const char* const builtNowhere = "no part of the window builds this widget";
    static const char* const override = "optional: set, it replaces what the page does itself, which runs while it is empty";
    static const std::map<juce::String, const char*> list {
        { "EditorBreak::captureSource", testSeam },
        { "EditorBreak::chooseFile", testSeam },
        { "LibraryImports::chooseFiles", testSeam },
        { "EditorLibrary::pickFolder", testSeam },
        { "SoundBrowserModel::onOpenKitChanged", "fired for whoever follows the open kit; no page of the window follows it" },
        { "ExtractButton::isActive", builtNowhere },
        { "ExtractButton::onHint", builtNowhere },
        { "Knob::onHover", builtNowhere },
        { "Knob::onRightClick", builtNowhere },
        { "SequencerPage::onBarMenu", override },
        { "SequencerPage::onLaneMenu", override },
        { "SequencerPage::onSeek", override },
        { "InkMenu::onHoverOutside", "optional: a menu without it keeps hovers outside to itself" },
        { "OverlayChain::Step::close", "each step is filled by aggregate initialisation, which the scan does not read" },
        { "OverlayChain::Step::isOpen", "each step is filled by aggregate initialisation, which the scan does not read" },
        { "PadCard::onShapeSound", "the card never fires it: no region of the card leads to it" },
        { "SettingsOverlay::onHelpCentre", "no help centre address is built in: while empty the row reads AVAILABLE SOON" },
        { "TransportBar::Callbacks::onTransportChanged", "no wiring row gives it a job: the tick hands the pages the processor's play state itself" },
        { "ChopPanelLink::onKitChanged", "the workbench's chop panel: its refresh after filing chops is the workbench's own work, not wired yet" },
    };
    return list;
}
} // namespace

TEST (HookScan, EveryHookOfTheInterfaceIsAssignedOrExempt)
{
    ASSERT_TRUE (sourceDir().isDirectory()) << "TOLVA_SOURCE_DIR names the source tree";
    const auto scan = scanTree (sourceDir());
    EXPECT_GT (scan.hooks.size(), 300u) << "the scan reads the interface's headers";
    std::set<juce::String> left (scan.unassigned.begin(), scan.unassigned.end());
    for (const auto& key : left)
        if (exemptions().count (key) == 0)
            ADD_FAILURE() << key << " is assigned nowhere";
    for (const auto& [key, reason] : exemptions())
    {
        EXPECT_NE (reason, nullptr);
        EXPECT_EQ (left.count (key), 1u) << key << " is assigned now: drop its exemption";
    }
}

// The scan itself, on a small tree: of two hook structs with a hook of the same name, the one
// assigned through a variable of its own type counts as assigned, the other is reported, and
// so is a widget's callback nothing assigns; a default and a constructor's initialiser count.
TEST (HookScan, AHookOfTheSameNameAsAnAssignedOneIsStillReported)
{
    const auto root = juce::File::createTempFile ("hook-scan");
    ASSERT_TRUE (root.getChildFile ("src/ui/page").createDirectory());
    root.getChildFile ("src/ui/page/Hooks.h").replaceWithText (R"(#pragma once
struct RollHooks
{
    std::function<void()> refresh;
    std::function<void()> caption = [] {};
};
struct TakeHooks
{
    std::function<void()> refresh;
};
class Pad : public Widget
{
public:
    Pad (std::function<void()> done) : onDone (std::move (done)) {}
    std::function<void()> onDone, onHint;
};
)");
    root.getChildFile ("src/ui/page/Wiring.cpp").replaceWithText (R"(#include "ui/page/Hooks.h"
void wire (Thing& thing)
{
    RollHooks& rolls = thing.rolls;
    rolls.refresh = [] {};
    TakeHooks takes;
    auto& same = takes;
    juce::ignoreUnused (same);
}
)");
    const auto scan = scanTree (root);
    root.deleteRecursively();
    EXPECT_EQ (scan.hooks.size(), 4u) << "the member with a default is left out";
    const std::set<juce::String> left (scan.unassigned.begin(), scan.unassigned.end());
    EXPECT_EQ (left, (std::set<juce::String> { "TakeHooks::refresh", "Pad::onHint" }));
}
