/*
 * Gives tests named references to the fields of a live processor. fieldsOf() picks the const or
 * the plain version from its argument and returns a small object whose constructor binds each
 * reference to the field of the same name. Nothing is copied, so a write through the object
 * changes the processor at once, and the processor has to outlive the object and whatever was
 * taken from it. A field takes two entries, one in the constructor's list and one among the
 * members.
 */
#pragma once
// The processor's fields as the tests see them: a test sets up a state, or looks into one, the
// way the processor's own operations do, without the operations the window goes through; a
// const processor's fields are const.
#include "processor/DuskerProcessor.h"
#include <utility>

namespace dusker
{
// Processor is DuskerProcessor or const DuskerProcessor. The constness travels in this one
// parameter, so a single list of members serves both kinds of view.
template <typename Processor>
struct ProcessorFields
{
    // Binding references is all that happens here, which is why it can be noexcept. A member
    // declared below but left out of this list does not compile, because a reference cannot stay
    // unbound. The references are bound in the order of the declarations below, whatever the order
    // here, so keep both lists in the same order to avoid compiler warnings.
    explicit ProcessorFields (Processor& p) noexcept
        : packPreviewFile (p.packPreviewFile),
          packPreviewToken (p.packPreviewToken),
          takePackBuilder (p.takePackBuilder),
          takePackShelf (p.takePackShelf),
          freeSpace (p.freeSpace),
          coverAdoptions (p.coverAdoptions),
          soundMeasures (p.soundMeasures),
          rollPools (p.rollPools),
          ambianceBeds (p.ambianceBeds),
          kitChosen (p.kitChosen),
          masterValues (p.masterValues),
          bpmValue (p.bpmValue),
          bounceCount (p.bounceCount),
          lastBounceHash (p.lastBounceHash),
          hashedParameters (p.hashedParameters),
          exportService (p.exportService),
          meterFocusWord (p.meterFocusWord),
          onSessionReplaced (p.onSessionReplaced),
          takes (p.takes),
          hostDirtyNotice (p.hostDirtyNotice),
          pattern (p.pattern),
          undoHistory (p.undoHistory),
          applyingState (p.applyingState),
          pendingSnapshot (p.pendingSnapshot),
          editCount (p.editCount),
          modelRevision (p.modelRevision),
          copyImportedSamples (p.copyImportedSamples),
          parameters (p.parameters),
          snapshots (p.snapshots),
          clock (p.clock),
          soundBank (p.soundBank),
          reloadSamples (p.reloadSamples),
          library (p.library),
          identityWorker (p.identityWorker),
          identitiesFile (p.identitiesFile),
          savedSounds (p.savedSounds),
          groovePresets (p.groovePresets),
          kitPackId (p.kitPackId),
          kitId (p.kitId),
          peakCache (p.peakCache),
          takeName (p.takeName),
          favourites (p.favourites),
          activeTakeIndex (p.activeTakeIndex),
          keptAutoMix (p.keptAutoMix),
          autoMixTask (p.autoMixTask),
          rollNumber (p.rollNumber),
          syncTempo (p.syncTempo),
          varySounds (p.varySounds),
          rollWith (p.rollWith),
          varyPercent (p.varyPercent),
          rollRecipe (p.rollRecipe),
          padMap (p.padMap),
          padReverb (p.padReverb),
          uiScale (p.uiScale),
          pageBars (p.pageBars),
          padInput (p.padInput),
          recorder (p.recorder),
          metronome (p.metronome),
          playRequest (p.playRequest),
          resetRequest (p.resetRequest),
          sessionOpened (p.sessionOpened),
          humanizeSeed (p.humanizeSeed),
          probSeed (p.probSeed),
          midiLearn (p.midiLearn),
          kitBuilder (p.kitBuilder),
          kitImport (p.kitImport),
          kitBuilderSilence (p.kitBuilderSilence),
          editorFade (p.editorFade),
          outputSilent (p.outputSilent),
          mixCapture (p.mixCapture),
          hostRunning (p.hostRunning),
          liveBpm (p.liveBpm),
          hostBpm (p.hostBpm),
          auditionWord (p.auditionWord),
          meters (p.meters),
          padReverbShared (p.padReverbShared),
          engine (p.engine),
          masterFx (p.masterFx),
          masterStrip (p.masterStrip),
          colourStage (p.colourStage),
          auditionPlayer (p.auditionPlayer),
          packPreviewPlayer (p.packPreviewPlayer),
          samplePreview (p.samplePreview),
          chopVoices (p.chopVoices),
          hostTap (p.hostTap),
          ambianceWatch (p.ambianceWatch)
    {
    }

    // The double parentheses matter: decltype of a parenthesised member access gives a reference
    // to the field, const when Processor is const. With single parentheses it would give the
    // field's declared type, and the view would hold copies. The & inside declval matters too:
    // without it the type would be an rvalue reference, which cannot bind to the field of a living
    // processor.
    decltype ((std::declval<Processor&>().packPreviewFile)) packPreviewFile;
    decltype ((std::declval<Processor&>().packPreviewToken)) packPreviewToken;
    decltype ((std::declval<Processor&>().takePackBuilder)) takePackBuilder;
    decltype ((std::declval<Processor&>().takePackShelf)) takePackShelf;
    decltype ((std::declval<Processor&>().freeSpace)) freeSpace;
    decltype ((std::declval<Processor&>().coverAdoptions)) coverAdoptions;
    decltype ((std::declval<Processor&>().soundMeasures)) soundMeasures;
    decltype ((std::declval<Processor&>().rollPools)) rollPools;
    // These types are worked out as soon as a view type is instantiated, which the two functions
    // at the end do. A field renamed or removed in the processor therefore stops the build in each
    // source that includes this header, not just where a test uses the field.
    decltype ((std::declval<Processor&>().ambianceBeds)) ambianceBeds;
    decltype ((std::declval<Processor&>().kitChosen)) kitChosen;
    decltype ((std::declval<Processor&>().masterValues)) masterValues;
    decltype ((std::declval<Processor&>().bpmValue)) bpmValue;
    decltype ((std::declval<Processor&>().bounceCount)) bounceCount;
    decltype ((std::declval<Processor&>().lastBounceHash)) lastBounceHash;
    decltype ((std::declval<Processor&>().hashedParameters)) hashedParameters;
    decltype ((std::declval<Processor&>().exportService)) exportService;
    decltype ((std::declval<Processor&>().meterFocusWord)) meterFocusWord;
    decltype ((std::declval<Processor&>().onSessionReplaced)) onSessionReplaced;
    // The view does not keep fields in step with one another. Assigning to takes, for example,
    // leaves activeTakeIndex alone, so a test that needs the two to agree sets both.
    decltype ((std::declval<Processor&>().takes)) takes;
    decltype ((std::declval<Processor&>().hostDirtyNotice)) hostDirtyNotice;
    // Writing "auto x = fieldsOf (p).pattern" makes a copy, because auto drops the reference;
    // "auto& x" reaches the processor's own field.
    decltype ((std::declval<Processor&>().pattern)) pattern;
    decltype ((std::declval<Processor&>().undoHistory)) undoHistory;
    decltype ((std::declval<Processor&>().applyingState)) applyingState;
    decltype ((std::declval<Processor&>().pendingSnapshot)) pendingSnapshot;
    decltype ((std::declval<Processor&>().editCount)) editCount;
    decltype ((std::declval<Processor&>().modelRevision)) modelRevision;
    decltype ((std::declval<Processor&>().copyImportedSamples)) copyImportedSamples;
    decltype ((std::declval<Processor&>().parameters)) parameters;
    decltype ((std::declval<Processor&>().snapshots)) snapshots;
    decltype ((std::declval<Processor&>().clock)) clock;
    // In a const view the const applies to the field itself. If a field is a pointer, the object
    // it points to can still be changed through it.
    decltype ((std::declval<Processor&>().soundBank)) soundBank;
    decltype ((std::declval<Processor&>().reloadSamples)) reloadSamples;
    decltype ((std::declval<Processor&>().library)) library;
    decltype ((std::declval<Processor&>().identityWorker)) identityWorker;
    decltype ((std::declval<Processor&>().identitiesFile)) identitiesFile;
    decltype ((std::declval<Processor&>().savedSounds)) savedSounds;
    decltype ((std::declval<Processor&>().groovePresets)) groovePresets;
    decltype ((std::declval<Processor&>().kitPackId)) kitPackId;
    decltype ((std::declval<Processor&>().kitId)) kitId;
    decltype ((std::declval<Processor&>().peakCache)) peakCache;
    decltype ((std::declval<Processor&>().takeName)) takeName;
    decltype ((std::declval<Processor&>().favourites)) favourites;
    // The view restores nothing when it goes away. A value that a test writes stays in the
    // processor until something else replaces it.
    decltype ((std::declval<Processor&>().activeTakeIndex)) activeTakeIndex;
    decltype ((std::declval<Processor&>().keptAutoMix)) keptAutoMix;
    decltype ((std::declval<Processor&>().autoMixTask)) autoMixTask;
    decltype ((std::declval<Processor&>().rollNumber)) rollNumber;
    decltype ((std::declval<Processor&>().syncTempo)) syncTempo;
    decltype ((std::declval<Processor&>().varySounds)) varySounds;
    decltype ((std::declval<Processor&>().rollWith)) rollWith;
    decltype ((std::declval<Processor&>().varyPercent)) varyPercent;
    decltype ((std::declval<Processor&>().rollRecipe)) rollRecipe;
    decltype ((std::declval<Processor&>().padMap)) padMap;
    decltype ((std::declval<Processor&>().padReverb)) padReverb;
    decltype ((std::declval<Processor&>().uiScale)) uiScale;
    decltype ((std::declval<Processor&>().pageBars)) pageBars;
    // The access check applies to the type expression here as well as to the constructor's list,
    // so a field has to be accessible to this struct in both places.
    decltype ((std::declval<Processor&>().padInput)) padInput;
    decltype ((std::declval<Processor&>().recorder)) recorder;
    decltype ((std::declval<Processor&>().metronome)) metronome;
    decltype ((std::declval<Processor&>().playRequest)) playRequest;
    decltype ((std::declval<Processor&>().resetRequest)) resetRequest;
    decltype ((std::declval<Processor&>().sessionOpened)) sessionOpened;
    decltype ((std::declval<Processor&>().humanizeSeed)) humanizeSeed;
    decltype ((std::declval<Processor&>().probSeed)) probSeed;
    decltype ((std::declval<Processor&>().midiLearn)) midiLearn;
    decltype ((std::declval<Processor&>().kitBuilder)) kitBuilder;
    decltype ((std::declval<Processor&>().kitImport)) kitImport;
    decltype ((std::declval<Processor&>().kitBuilderSilence)) kitBuilderSilence;
    decltype ((std::declval<Processor&>().editorFade)) editorFade;
    decltype ((std::declval<Processor&>().outputSilent)) outputSilent;
    decltype ((std::declval<Processor&>().mixCapture)) mixCapture;
    // Going through the view adds no lock. Whether a field may be touched while another thread
    // uses it depends on the field's own type, just as inside the processor.
    decltype ((std::declval<Processor&>().hostRunning)) hostRunning;
    decltype ((std::declval<Processor&>().liveBpm)) liveBpm;
    decltype ((std::declval<Processor&>().hostBpm)) hostBpm;
    decltype ((std::declval<Processor&>().auditionWord)) auditionWord;
    decltype ((std::declval<Processor&>().meters)) meters;
    decltype ((std::declval<Processor&>().padReverbShared)) padReverbShared;
    // Since this is a reference, the field's type does not have to be copyable, and calls made
    // through the view act on the processor's own object.
    decltype ((std::declval<Processor&>().engine)) engine;
    decltype ((std::declval<Processor&>().masterFx)) masterFx;
    decltype ((std::declval<Processor&>().masterStrip)) masterStrip;
    decltype ((std::declval<Processor&>().colourStage)) colourStage;
    decltype ((std::declval<Processor&>().auditionPlayer)) auditionPlayer;
    decltype ((std::declval<Processor&>().packPreviewPlayer)) packPreviewPlayer;
    decltype ((std::declval<Processor&>().samplePreview)) samplePreview;
    decltype ((std::declval<Processor&>().chopVoices)) chopVoices;
    decltype ((std::declval<Processor&>().hostTap)) hostTap;
    decltype ((std::declval<Processor&>().ambianceWatch)) ambianceWatch;
};

// The template argument is deduced from p, so this overload yields the writable view. The view is
// a temporary, but a reference taken from one of its members stays valid after the view is gone,
// because it refers into the processor.
inline ProcessorFields<DuskerProcessor> fieldsOf (DuskerProcessor& p) noexcept { return ProcessorFields (p); }
// Chosen for a const processor: Processor is deduced as const DuskerProcessor, so assigning to an
// ordinary field through this view does not compile.
inline ProcessorFields<const DuskerProcessor> fieldsOf (const DuskerProcessor& p) noexcept { return ProcessorFields (p); }
} // namespace dusker
