#pragma once
// The naming rules of built kits: unique numbered names, singular column names, title case,
// and the lookups of the default columns by id or plural name.
#include "core/SoundKind.h"
#include <functional>
#include <juce_core/juce_core.h>

namespace dusker::kit
{
using NameTaken = std::function<bool (const juce::String&)>;

// The trimmed base when free, else the first free "ROOT nn" (01..9999), else the base.
juce::String numberedName (const juce::String& base, const NameTaken& isTaken);
// "UNTITLED KIT" for a blank base; the base, or "BASE n" (2..999) when it is taken.
juce::String newKitName (const juce::String& base, const NameTaken& isTaken);
juce::String singular (const juce::String& text);
juce::String splitTrailingNumber (const juce::String& text);
juce::String titleCase (const juce::String& text);
// At least two digits: 1 -> "01", 100 -> "100".
juce::String twoDigits (int n);

bool lookupCategory (const juce::String& id, SoundKind& kind, juce::String* label = nullptr);
bool lookupCategoryLabel (const juce::String& label, SoundKind& kind);

// A fresh random (version 4) id: 32 lower-case hexadecimal digits.
juce::String newHexId();
} // namespace dusker::kit
