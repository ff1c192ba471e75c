#pragma once
// Kits the phone app sends: a name, a producer, a picture and takes meant for columns, built
// into a kit folder beside the other built kits. The folder is assembled under a staging name
// and moved into place in one step, so a kit folder either holds a whole project or is absent.
#include "kitbuilder/BuiltSoundAudio.h"
#include "kitbuilder/KitNaming.h"
#include "kitbuilder/KitProject.h"

namespace dusker::kit
{
struct TakeKitRequest
{
    struct Take
    {
        juce::File file;
        juce::String name;
        juce::String category;
    };

    juce::String id;   // the phone's id of the kit; letters, digits, "-" and "_" only
    juce::String name;
    juce::String producer;
    std::vector<Take> takes;
    juce::File art;
};

// The renderer prints sounds whose first layer is normalised; out, when given, receives the
// built (or already built) project.
juce::Result buildKitFromTakes (const juce::File& builtKitsFolder, const TakeKitRequest& request,
                                const NameTaken& isTaken, KitProject* out, const SoundRenderer& render);

// The names of the kits in use (user kit files and built kits), sorted, without repeats.
juce::StringArray existingKitNames (const juce::File& userKitsFolder, const juce::File& builtKitsFolder,
                                    const juce::String& excludeId);

// A phone id that can safely become part of a folder name.
bool isValidPhoneKitId (const juce::String& id);
} // namespace dusker::kit
