#pragma once
// The real editor on a fresh data root with user kits written to disk, a kit tile's menu key
// pressed as the user would, and presses on the kit card that opens.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
inline bool writeWav (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> buffer (1, 4410);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f) * std::exp (-(float) i / 800.0f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 24, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

struct CardKitRig : test::EditorRig
{
    CardKitRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        waitForOpeningBounce();
    }

    // A second instance bounces its take again.
    void restart()
    {
        EditorRig::restart();
        waitForOpeningBounce();
    }

    // The opening tick bounces the take, and EXPORT… opens nothing while a render runs.
    void waitForOpeningBounce()
    {
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([this] { return p().renderIdle(); }, 20000));
    }

    KitCard& card() { return ed().takesSection().kitCardComponent(); }

    UserKit addUserKit (const juce::String& id, const juce::String& name, bool keepFolder = true)
    {
        const auto folder = root.root().getChildFile ("Kits on disk").getChildFile (name);
        UserKit kit;
        if (id.isNotEmpty())
            kit.id = id;
        kit.name = name;
        kit.creator = "Ada";
        kit.folder = folder.getFullPathName();
        kit.genres.add ("lofi");
        for (const auto* sound : { "kick.wav", "snare.wav" })
        {
            UserSample s;
            s.id = juce::String (sound).upToFirstOccurrenceOf (".", false, false);
            s.name = s.id;
            s.path = folder.getChildFile (sound).getFullPathName();
            EXPECT_TRUE (writeWav (folder.getChildFile (sound)));
            kit.samples.push_back (s);
        }
        EXPECT_TRUE (fieldsOf (p()).library.putUserKit (kit));
        if (! keepFolder)
        {
            EXPECT_TRUE (folder.moveFileTo (folder.getSiblingFile (name + " moved")));
        }
        return kit;
    }

    // Right of the tile's top edge is its menu key; the press and release are the user's.
    bool pressKitMenu (const juce::String& kitId)
    {
        // A second setPanel (editor::Panel::soundBrowser) would close the browser again; a closed browser takes no clicks.
        if (ed().panelModeNow() != editor::Panel::soundBrowser)
            ed().setPanel (editor::Panel::soundBrowser);
        auto& page = ed().librarySection().soundBrowserPage();
        auto& model = ed().libraryDesk().browser();
        model.rebuild (false);
        for (int i = 0; i < (int) model.kitCards.size(); ++i)
            if (model.kits[(size_t) model.kitCards[(size_t) i].index].key.upToFirstOccurrenceOf (":", false, false) == kitId)
            {
                const auto tile = page.cardOnPage (i);
                const juce::Point<int> at (tile.getRight() - 30, tile.getY() + 12);
                page.mouseDown (test::mouseAt (page, at.x, at.y));
                page.mouseUp (test::mouseAt (page, at.x, at.y));
                return true;
            }
        return false;
    }

    void pressOnCard (juce::Rectangle<int> local)
    {
        const auto at = local.getCentre() + card().getSlab().getPosition();
        card().mouseDown (test::mouseAt (card(), at.x, at.y));
        card().mouseUp (test::mouseAt (card(), at.x, at.y));
    }
};
} // namespace dusker::test
