#pragma once
// The EXPLORE page laid out: the home view's sections (featured pair, trending, genres, new
// releases, collabs, producers) and the full views' grids, as lists of kit indices with their
// rectangles in list coordinates (the content column runs from x 222, 846 wide).
#include "ui/browsers/ExploreLists.h"

namespace dusker::soundbrowser
{
struct ExploreHeader
{
    juce::String title;
    int top = 0;
    int target = 0; // the view its "SEE ALL ›" opens, 0 for none
    bool arrows = false;
};

struct ExploreCard
{
    int kit = -1;
    int rank = 0; // ranked cards: 1 for the top
    juce::Rectangle<int> bounds;
};

struct GenreCard
{
    juce::String genre;
    int count = 0;
    int kits[3] { -1, -1, -1 };
    juce::Rectangle<int> bounds;
};

// A maker's name under a card: a click shows every kit of that maker.
struct MakerLink
{
    juce::String maker;
    juce::Rectangle<int> bounds;
};

struct ExploreLayout
{
    std::vector<ExploreHeader> headers;
    std::vector<ExploreCard> featured, ranked, grid;
    std::vector<GenreCard> genres;
    std::vector<ProducerCard> producers;
    std::vector<MakerLink> makers;
    juce::String title, subtitle;
    int featuredPage = 0, featuredPages = 0;
    int height = 0;
    // The period chip (trending) or the order chip (kinds of SoundBrowserModel::chipChoices), -1 none.
    int chipKind = -1;
};

// "SEE ALL ›" of a header: its area in list coordinates.
juce::Rectangle<int> seeAllBounds (const ExploreHeader& header);
// The featured carousel's halves: 0 back, 1 forward.
juce::Rectangle<int> arrowBounds (const ExploreHeader& header, int half);
// A featured card's action button.
juce::Rectangle<int> featuredButtonBounds (const ExploreCard& card);

// applyGenreFilter fills the genre chips of a full view's list and keeps the kits of the chosen genre.
using GenreFilter = std::function<KitList (const KitList&)>;
ExploreLayout layoutExplore (const SoundBrowserModel& model, int featuredPage, const GenreFilter& applyGenreFilter);
} // namespace dusker::soundbrowser
