#pragma once
// A panel's body drawn once into an image and blitted on every paint; only the areas marked
// dirty are drawn again, so hover and playhead repaints elsewhere cost a blit.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
struct CachedLayer
{
    std::function<void (juce::Graphics&)> paint; // draws in logical coordinates
    juce::Image image;                           // invalid until the first render
    int width = 0, height = 0;                   // logical size, set by the owner
    float scale = 0.0f;                          // the owner's last render scale; 0 = not yet
    juce::RectangleList<int> dirty;              // logical areas to draw again

    // Changes the logical size; a change drops the image.
    void setSize (int w, int h);
    // Brings the image up to date for the given pixel scale.
    void render (float renderScale);
};
} // namespace dusker
