/*
 * Renders queued sounds one after another on a low-priority thread, and separately hashes a
 * sound's content and reads a kit's identity from its build file. A job goes from enqueue through
 * the queue to run, which loads the raw layers, renders, writes the WAV and files a result for
 * takeResults. The queue, the results and the busy flag share one lock, held only for these
 * hand-overs, so callers never wait for a render.
 */
#include "kitbuilder/KitPrinter.h"
#include "core/OutsideNames.h"
#include "core/SessionState.h"
#include "core/SessionWriter.h"
#include "core/XmlText.h"
#include "kitbuilder/KitProject.h"

namespace dusker::kit
{
Printer::Printer (RawLoader loader, SoundRenderer renderer)
    : juce::Thread ("Tolva printer"), rawSample (std::move (loader)), render (std::move (renderer))
{
    startThread (juce::Thread::Priority::low);
}

Printer::~Printer()
{
    // The exit flag is set before the wake-up, so a thread idling in wait (-1) finds it when it
    // tests the loop again.
    signalThreadShouldExit();
    notify();
    if (! waitForThreadToExit (6000))
        waitForThreadToExit (-1);
}

void Printer::enqueue (const PrintJob& job)
{
    {
        const juce::ScopedLock sl (lock);
        // Only waiting jobs are replaced. A job run has already taken still finishes, so one sound
        // can yield two results.
        auto waiting = std::find_if (queue.begin(), queue.end(), [&] (const PrintJob& j) { return j.soundId == job.soundId; });
        if (waiting != queue.end())
            *waiting = job;
        else
            queue.push_back (job);
    }
    notify();
}

bool Printer::isBusy() const
{
    const juce::ScopedLock sl (lock);
    return ! queue.empty() || busy;
}

std::vector<PrintResult> Printer::takeResults()
{
    const juce::ScopedLock sl (lock);
    return std::exchange (results, {});
}

void Printer::run()
{
    while (! threadShouldExit())
    {
        PrintJob job;
        {
            const juce::ScopedLock sl (lock);
            if (! queue.empty())
            {
                job = std::move (queue.front());
                queue.erase (queue.begin());
                // Set under the same lock that empties the slot, so isBusy can't report idle
                // between the two.
                busy = true;
            }
        }
        if (job.soundId.isEmpty())
        {
            wait (-1); // enqueue and the destructor wake it
            continue;
        }
        for (size_t i = 0; i < 3; ++i)
            if (job.rawFiles[i] != juce::File())
                job.input.layers[i] = rawSample != nullptr ? rawSample (job.rawFiles[i]) : Sample();

        PrintResult result;
        result.soundId = job.soundId;
        result.jobNumber = job.jobNumber;
        result.outputFile = job.outputFile;
        result.fingerprint = job.fingerprint;
        result.memoryOnly = job.memoryOnly;
        result.sample = render != nullptr ? render (job.input) : Sample();
        // A null sample leaves ok false, but the result is still filed, so a failed job is
        // reported too.
        if (result.sample != nullptr)
            result.ok = job.memoryOnly || writeWav (*result.sample, job.outputFile, 24, {});

        const juce::ScopedLock sl (lock);
        results.push_back (std::move (result));
        busy = false;
    }
}

std::int64_t BuiltSound::fingerprint() const
{
    SessionState session;
    session.pattern.lanes.assign (1, lane);
    session.pattern.bars = 1;
    auto text = writeSession (session).toXmlString (juce::XmlElement::TextFormat().singleLine());
    // The bars keep the slots apart: a file "a" in slot 0 gives "|a|||0", in slot 1 "||a||0".
    text << "|" << raw[0] << "|" << raw[1] << "|" << raw[2] << "|" << (asIs ? "1" : "0");
    return text.hashCode64();
}

bool peekBuiltKit (const juce::File& buildFile, BuiltKitPeek& out)
{
    const auto element = readXmlFile (buildFile, maxKitXmlBytes, true);
    if (element == nullptr || ! element->hasTagName ("BUILT_KIT"))
        return false;
    const auto id = element->getStringAttribute ("id");
    if (! id.startsWith ("user.built."))
        return false;
    out.id = id;
    out.name = element->hasAttribute ("name") ? element->getStringAttribute ("name") : juce::String ("UNTITLED KIT");
    juce::ValueTree attributes ("BUILT_KIT");
    for (int i = 0; i < element->getNumAttributes(); ++i)
        attributes.setProperty (element->getAttributeName (i), element->getAttributeValue (i), nullptr);
    out.cover = readCoverFields (attributes);
    const auto art = element->getStringAttribute ("art");
    // A picture that is missing or not plainly named only empties art; the peek still succeeds.
    out.art = outside::isPlainFileName (art) ? outside::fileInside (buildFile.getSiblingFile ("art"), art) : juce::File();
    if (! out.art.existsAsFile())
        out.art = juce::File();
    return true;
}
} // namespace dusker::kit
