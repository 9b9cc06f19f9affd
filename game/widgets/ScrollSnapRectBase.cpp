/*
 * Lays out the pages in a scroll view's content and keeps that content resting on one of them.
 * Start finds the parts, then computes one content position per page; these positions are what
 * jumps, glides and the nearest-page search work with. A button press or the end of a drag calls
 * the virtual LerpToPage, which can use GlideTo to set a target, and Update then moves the content
 * there frame by frame. Beginning a drag cancels the glide, so the player and Update do not both
 * move the content.
 */
#include "game/widgets/ScrollSnapRectBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace crossbar {

// The order matters: the page count and direction must be known before the positions are computed,
// and the positions before SetPage can use them. Without content the count is 0 and the later
// steps find nothing to move.
void ScrollSnapRectBase::Start() {
    _scrollRectComponent = gameObject().GetComponent<engine::ScrollView>();
    _scrollRectRect = &gameObject();
    _container = _scrollRectComponent ? _scrollRectComponent->content : nullptr;
    if (!_container)
        engine::Log::Error(ClassName() + " on " + gameObject().name +
                           " needs a scroll view with content on its object; it has no pages");
    _pageCount = _container ? static_cast<std::int32_t>(_container->ChildCount()) : 0;
    std::int32_t first = StartPage();

    bool horizontal = _scrollRectComponent && _scrollRectComponent->horizontal;
    bool vertical = _scrollRectComponent && _scrollRectComponent->vertical;
    // Exactly one of the two directions must be on to decide the layout; both or neither falls
    // back to horizontal.
    if (horizontal != vertical)
        _horizontal = horizontal;
    else {
        engine::Log::Warning(
            "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    SetPagePositions();
    SetPage(first);
    InitPageSelection();
    // Marks the first page at once, since Update touches the markers only during a glide.
    if (_showPageSelection) SetPageSelection(first);

    if (engine::Button* b = ButtonOn(nextButton)) CROSSBAR_BIND(b, this, NextScreen);
    if (engine::Button* b = ButtonOn(prevButton)) CROSSBAR_BIND(b, this, PreviousScreen);
}

engine::Button* ScrollSnapRectBase::ButtonOn(engine::GameObject* button) const {
    // Having no such button is a valid set-up, so it gives no warning.
    if (!button) return nullptr;
    auto* b = button->GetComponent<engine::Button>();
    if (!b) engine::Log::Warning(ClassName() + ": " + button->name + " has no button to click");
    return b;
}

// Fills _pagePositions with the content position that brings each page into the window. It clears
// the list first, so without content the list is empty, and code that finds a position in it can
// rely on _container.
void ScrollSnapRectBase::SetPagePositions() {
    _pagePositions.clear();
    if (!_container) return;
    // Whole units, so that pages sit exactly on the window's grid.
    const std::int32_t p = _pageCount;
    engine::Vec2 size = _scrollRectRect->Size();
    if (_horizontal) {
        const std::int32_t w = static_cast<std::int32_t>(size.x);
        // A drag as long as the window or longer is no flick; see OnEndDrag.
        _fastSwipeThresholdMaxLimit = w;
        _container->SetSize({static_cast<float>(p * w), 0});
        _container->anchoredPosition = {static_cast<float>(p * w / 2), 0};
        for (std::int32_t i = 0; i < p; ++i) {
            // Pages are placed around the content's centre. With 3 pages of width 800 they sit at
            // -800, 0 and 800.
            engine::Vec2 at{static_cast<float>(w / 2 - p * w / 2 + i * w), 0};
            _container->Child(i)->anchoredPosition = at;
            // Showing a page means moving the content the opposite way: page 0 at -800 needs the
            // content at 800.
            _pagePositions.push_back(-at);
        }
    } else {
        const std::int32_t h = static_cast<std::int32_t>(size.y);
        _fastSwipeThresholdMaxLimit = h;
        _container->SetSize({0, static_cast<float>(p * h)});
        _container->anchoredPosition = {0, static_cast<float>(p * h / 2)};
        for (std::int32_t i = 0; i < p; ++i) {
            // Page 0 is at the top, so y falls as the index grows: 3 pages of height 600 sit at
            // 600, 0 and -600.
            engine::Vec2 at{0, static_cast<float>(p * h / 2 - h / 2 - i * h)};
            _container->Child(i)->anchoredPosition = at;
            _pagePositions.push_back(-at);
        }
    }
}

void ScrollSnapRectBase::SetPage(std::int32_t aPageIndex) {
    // The page count can differ from the number of laid-out positions, so the smaller one bounds
    // the index.
    const auto count = std::min<std::int32_t>(_pageCount, _pagePositions.size());
    if (count <= 0) return;
    aPageIndex = std::clamp(aPageIndex, 0, count - 1);
    _container->anchoredPosition = _pagePositions[aPageIndex];
    _currentPage = aPageIndex;
}

std::int32_t ScrollSnapRectBase::GlideTo(std::int32_t aPageIndex, std::int32_t count) {
    // A section may claim more pages than the content holds; never go past
    // the last page that has a place.
    count = std::min<std::int32_t>(count, _pagePositions.size());
    if (count <= 0) return -1;
    aPageIndex = std::clamp(aPageIndex, 0, count - 1);
    _lerpTo = _pagePositions[aPageIndex];
    _lerp = true;
    // The target counts as the current page as soon as the glide starts. Two quick presses of next
    // on page 1 therefore lead to page 3, if there is one, even when the first glide has not
    // ended.
    _currentPage = aPageIndex;
    PlayPageSound();
    return aPageIndex;
}

void ScrollSnapRectBase::PlayPageSound() const {
    if (!sonido) return;
    if (auto* source = sonido->GetComponent<engine::AudioSource>()) source->Play();
}

// On the last page the index is one too high, and GlideTo clamps it back, so the content glides to
// the same page again. PreviousScreen does the same at page 0.
void ScrollSnapRectBase::NextScreen() {
    LerpToPage(_currentPage + 1);
}
void ScrollSnapRectBase::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

std::int32_t ScrollSnapRectBase::GetNearestPage() const {
    std::int32_t nearest = _currentPage;
    if (!_container) return nearest;
    engine::Vec2 at = _container->anchoredPosition;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        float d = (at - _pagePositions[i]).SqrMagnitude();
        // The strict comparison keeps the lower page when two are equally near.
        if (d < best) {
            best = d;
            nearest = static_cast<std::int32_t>(i);
        }
    }
    return nearest;
}

void ScrollSnapRectBase::Update() {
    if (!_lerp || !_container) return;
    // Each frame covers a share of the distance left, so the glide slows as it nears the page. At
    // rate 10, a frame of 0.02 seconds covers a fifth of it; the cap at 1 keeps a long frame from
    // overshooting.
    float t = std::min(decelerationRate * engine::Time::DeltaTime(), 1.0f);
    engine::Vec2 at = engine::Vec2::Lerp(_container->anchoredPosition, _lerpTo, t);
    _container->anchoredPosition = at;
    // Shares of a remaining distance may never add up to the whole, so within half a unit (0.25
    // squared) the content is put exactly on the page.
    if ((at - _lerpTo).SqrMagnitude() < 0.25f) {
        _container->anchoredPosition = _lerpTo;
        _lerp = false;
        // Leftover scroll speed could carry the content off the page again.
        if (_scrollRectComponent) _scrollRectComponent->velocity = {0, 0};
    }
    // During a glide the markers follow the page being passed. On the last frame the content is
    // already on its target, so the right marker stays lit.
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRectBase::OnBeginDrag(const engine::PointerEvent&) {
    // Makes the next OnDrag record a new start time and position.
    _dragging = false;
    _lerp = false;
}

void ScrollSnapRectBase::OnDrag(const engine::PointerEvent&) {
    if (!_container) return;
    if (!_dragging) {
        _dragging = true;
        // Real time, so the length of a flick does not depend on game time.
        _timeStamp = static_cast<float>(engine::Time::RealTime());
        _startPosition = _container->anchoredPosition;
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRectBase::OnEndDrag(const engine::PointerEvent&) {
    if (!_container) return;
    engine::Vec2 at = _container->anchoredPosition;
    // Positive when the content was moved toward later pages.
    float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    float elapsed = static_cast<float>(engine::Time::RealTime()) - _timeStamp;
    float size = std::fabs(d);
    // With the defaults and a window of 800, 150 units in 0.2 seconds is a flick and moves one
    // page from _currentPage, though the nearest page is still the old one. The same 150 units in
    // 1 second glide back.
    if (elapsed < fastSwipeThresholdTime && size > fastSwipeThresholdDistance &&
        size < _fastSwipeThresholdMaxLimit) {
        if (d > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

void ScrollSnapRectBase::InitPageSelection() {
    _showPageSelection = unselectedPage != nullptr && selectedPage != nullptr;
    if (!_showPageSelection) return;
    if (!pageSelectionIcons ||
        static_cast<std::int32_t>(pageSelectionIcons->ChildCount()) != _pageCount) {
        engine::Log::Warning(
            "Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    // No marker counts as lit yet, so the first SetPageSelection clears none; the others keep the
    // picture they were given.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (std::size_t i = 0; i < pageSelectionIcons->ChildCount(); ++i) {
        auto* image = pageSelectionIcons->Child(i)->GetComponent<engine::Image>();
        if (!image)
            engine::Log::Warning("Page selection icon at position " + std::to_string(i) +
                                 " is missing Image component");
        // A null is stored too, so that index i stays the marker of page i.
        _pageSelectionImages.push_back(image);
    }
}

void ScrollSnapRectBase::SetPageSelection(std::int32_t aPageIndex) {
    // Called on many frames in a row; only a change of page touches the pictures.
    if (aPageIndex == _previousPageSelectionIndex) return;
    // Gives null for -1, for a page without a marker and for a marker without an image, so both
    // steps below can skip it.
    auto marker = [this](std::int32_t i) -> engine::Image* {
        if (i < 0 || i >= static_cast<std::int32_t>(_pageSelectionImages.size())) return nullptr;
        return _pageSelectionImages[i];
    };
    if (engine::Image* before = marker(_previousPageSelectionIndex)) {
        before->picture = unselectedPage;
        // The two pictures may differ in size, so the marker is resized with each change.
        before->SetNativeSize();
    }
    if (engine::Image* now = marker(aPageIndex)) {
        now->picture = selectedPage;
        now->SetNativeSize();
    }
    _previousPageSelectionIndex = aPageIndex;
}

void ScrollSnapRectBase::Fields(engine::FieldList& f) {
    f("sonido", sonido);
    f("startingPage", startingPage);
    f("fastSwipeThresholdTime", fastSwipeThresholdTime);
    f("fastSwipeThresholdDistance", fastSwipeThresholdDistance);
    f("decelerationRate", decelerationRate);
    f("prevButton", prevButton);
    f("nextButton", nextButton);
    f("unselectedPage", unselectedPage);
    f("selectedPage", selectedPage);
    f("pageSelectionIcons", pageSelectionIcons);
    f("_fastSwipeThresholdMaxLimit", _fastSwipeThresholdMaxLimit);
    f("_scrollRectComponent", _scrollRectComponent);
    f("_scrollRectRect", _scrollRectRect);
    f("_container", _container);
    f("_horizontal", _horizontal);
    f("_pageCount", _pageCount);
    f("_currentPage", _currentPage);
    f("_lerp", _lerp);
    f("_lerpTo", _lerpTo);
    f("_pagePositions", _pagePositions);
    f("_dragging", _dragging);
    f("_timeStamp", _timeStamp);
    f("_startPosition", _startPosition);
    f("_showPageSelection", _showPageSelection);
    f("_previousPageSelectionIndex", _previousPageSelectionIndex);
    f("_pageSelectionImages", _pageSelectionImages);
}

}  // namespace crossbar
