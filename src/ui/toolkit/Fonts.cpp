/*
 * Hands out fonts built on typefaces that are loaded from embedded data at first use and then
 * shared by the process. The display face and the four body weights load separately, each group
 * behind its own ready flag. One lock guards loading, reading, releasing and the wrapper.
 * releaseTypefaces empties the cache and resets the flags, so the next request loads the faces
 * again.
 */
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/TypefaceWrapper.h"
#include "ui/toolkit/ProcessCaches.h"
#include <TolvaFonts.h>
#include <atomic>

namespace dusker::fonts
{
namespace
{
struct TypefaceCache
{
    std::atomic<int> displayReady { 0 };
    std::atomic<int> bodyReady { 0 };
    juce::Typeface::Ptr display, medium, semiBold, bold, extraBold;
};

TypefaceCache& typefaceCache()
{
    static TypefaceCache cache;
    return cache;
}

juce::CriticalSection& typefaceLock()
{
    static juce::CriticalSection lock;
    return lock;
}

std::function<juce::Typeface::Ptr (juce::Typeface::Ptr)>& typefaceWrapper()
{
    static std::function<juce::Typeface::Ptr (juce::Typeface::Ptr)> wrap;
    return wrap;
}

juce::Typeface::Ptr fromMemory (const char* data, int size)
{
    auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    // The wrapper is applied once, at loading, and never sees a null face.
    return typefaceWrapper() != nullptr && face != nullptr ? typefaceWrapper() (face) : face;
}

void ensureDisplay()
{
    auto& c = typefaceCache();
    if (c.displayReady.load (std::memory_order_acquire) != 0)
        return;
    const juce::ScopedLock sl (typefaceLock());
    // Checked again under the lock, since another thread may have loaded the face while this one
    // waited.
    if (c.displayReady.load (std::memory_order_acquire) != 0)
        return;
    c.display = fromMemory (TolvaFonts::BebasNeueRegular_otf, TolvaFonts::BebasNeueRegular_otfSize);
    // Set only after the face is stored: a thread that reads 1 without the lock then also sees the
    // finished load.
    c.displayReady.store (1, std::memory_order_release);
    processcaches::registerClear (&releaseTypefaces);
}

void ensureBody()
{
    auto& c = typefaceCache();
    if (c.bodyReady.load (std::memory_order_acquire) != 0)
        return;
    const juce::ScopedLock sl (typefaceLock());
    if (c.bodyReady.load (std::memory_order_acquire) != 0)
        return;
    c.medium = fromMemory (TolvaFonts::ManropeMedium_ttf, TolvaFonts::ManropeMedium_ttfSize);
    c.semiBold = fromMemory (TolvaFonts::ManropeSemiBold_ttf, TolvaFonts::ManropeSemiBold_ttfSize);
    c.bold = fromMemory (TolvaFonts::ManropeBold_ttf, TolvaFonts::ManropeBold_ttfSize);
    c.extraBold = fromMemory (TolvaFonts::ManropeExtraBold_ttf, TolvaFonts::ManropeExtraBold_ttfSize);
    // One flag covers all four weights, so it must come after the last of them.
    c.bodyReady.store (1, std::memory_order_release);
    processcaches::registerClear (&releaseTypefaces);
}

juce::Font fontOf (juce::Typeface::Ptr face, float height, float kerning)
{
    juce::Font f (face);
    f.setHeight (height);
    if (kerning != 0.0f)
        f.setExtraKerningFactor (kerning);
    return f;
}
} // namespace

juce::Typeface::Ptr displayTypeface()
{
    ensureDisplay();
    const juce::ScopedLock sl (typefaceLock());
    // The counted pointer is copied under the lock, so the caller's face outlives a later release.
    return typefaceCache().display;
}

juce::Typeface::Ptr typefaceForWeight (int weight)
{
    ensureBody();
    const juce::ScopedLock sl (typefaceLock());
    auto& c = typefaceCache();
    // Weights between the steps fall to the lighter face: 650 gives semiBold, and anything under
    // 600 medium.
    if (weight >= 800) return c.extraBold;
    if (weight >= 700) return c.bold;
    if (weight >= 600) return c.semiBold;
    return c.medium;
}

// Smaller text is spaced wider. The result is a fraction of the height, so 10 gets 1.4 units a
// letter and 12 gets 0.72.
float trackingFor (float height) noexcept
{
    if (height <= 10.0f) return 0.14f;
    if (height <= 12.0f) return 0.06f;
    return 0.02f;
}

juce::Font display (float height) { return fontOf (displayTypeface(), height, 0.02f); }
juce::Font tracked (float height, int weight) { return fontOf (typefaceForWeight (weight), height, trackingFor (height)); }
juce::Font untracked (float height, int weight) { return fontOf (typefaceForWeight (weight), height, 0.0f); }
juce::Font bold (float height) { return tracked (height, 700); }
juce::Font boldCaption (float height) { return bold (height); }

int textWidth (const juce::Font& font, const juce::String& text)
{
    // Rounded up so that a box of this whole width holds the text: 40.2 gives 41.
    return (int) std::ceil (font.getStringWidthFloat (text));
}

void releaseTypefaces()
{
    const juce::ScopedLock sl (typefaceLock());
    auto& c = typefaceCache();
    // Without resetting the flags, the next request would skip loading and return the null
    // pointers left here.
    c.displayReady.exchange (0);
    c.bodyReady.exchange (0);
    c.extraBold = nullptr;
    c.bold = nullptr;
    c.semiBold = nullptr;
    c.medium = nullptr;
    c.display = nullptr;
}

void setTypefaceWrapper (std::function<juce::Typeface::Ptr (juce::Typeface::Ptr)> wrap)
{
    const juce::ScopedLock sl (typefaceLock());
    // Faces already in the cache keep the wrapping they were loaded with; a new wrapper reaches
    // them only after a release.
    typefaceWrapper() = std::move (wrap);
}

const juce::String& captionSeparator()
{
    // The literal holds bytes beyond ASCII, so it must be read as UTF-8. Being static, it is built
    // once and can be returned by reference.
    static const juce::String s = juce::String::fromUTF8 (" \xc2\xb7 ");
    return s;
}

const juce::String& longSeparator()
{
    static const juce::String s = juce::String::fromUTF8 (" \xe2\x80\x94 ");
    return s;
}
} // namespace dusker::fonts
