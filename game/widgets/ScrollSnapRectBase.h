#pragma once
// What the section pager and the language pager share: a scroll view whose
// content holds a row (or column) of equal pages becomes a paged control. The
// player drags the content freely; when the drag ends it glides to a page, and
// a quick short flick moves exactly one page. Optional previous and next
// buttons move one page; optional markers show the current page.
//
// The pager sits on the scroll view's own object, whose rectangle is the
// visible window; the scroll view's content holds the pages as its children.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/pictures/Picture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/PointerEvent.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollView;
}  // namespace engine

namespace crossbar {

class ScrollSnapRectBase : public engine::Behaviour, public engine::DragHandler {
public:
    // The screen's camera; its audio source plays the page sound.
    engine::GameObject* sonido = nullptr;

    std::int32_t startingPage = 0;
    // A flick ends within this time (seconds) after the drag started...
    float fastSwipeThresholdTime = 0.3f;
    // ...and moves the content by more than this (units).
    std::int32_t fastSwipeThresholdDistance = 100;
    // Speed of the glide toward the target page.
    float decelerationRate = 10;
    engine::GameObject* prevButton = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::PictureRef unselectedPage;
    engine::PictureRef selectedPage;
    // Its children, in order, are the markers of pages 0, 1, 2, ...
    engine::GameObject* pageSelectionIcons = nullptr;

    // Set-up when the screen starts; the glide on every frame.
    void Start() override;
    void Update() override;

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

    virtual void NextScreen();
    virtual void PreviousScreen();
    // Glides to a page (clamped); each pager adds its own work.
    virtual void LerpToPage(std::int32_t aPageIndex) = 0;
    // Jumps to a page (clamped) with no glide and no sound.
    void SetPage(std::int32_t aPageIndex);
    // The page nearest to the content's position; the current page when
    // there are none.
    std::int32_t GetNearestPage() const;

    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(std::int32_t aPageIndex);

    std::int32_t CurrentPage() const { return _currentPage; }
    bool Gliding() const { return _lerp; }

    void Fields(engine::FieldList& f) override;

protected:
    // The page shown when the screen starts.
    virtual std::int32_t StartPage() { return startingPage; }
    // The part of a glide both pagers share, over the first `count` pages:
    // returns the page it glides to, or -1 when there is none.
    std::int32_t GlideTo(std::int32_t aPageIndex, std::int32_t count);
    void PlayPageSound() const;
    // The button on `button`; null, with a warning, when it has none.
    engine::Button* ButtonOn(engine::GameObject* button) const;

    std::int32_t _fastSwipeThresholdMaxLimit = 0;
    engine::ScrollView* _scrollRectComponent = nullptr;
    engine::GameObject* _scrollRectRect = nullptr;
    engine::GameObject* _container = nullptr;
    bool _horizontal = true;
    std::int32_t _pageCount = 0;
    std::int32_t _currentPage = 0;
    bool _lerp = false;
    engine::Vec2 _lerpTo{};
    std::vector<engine::Vec2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    engine::Vec2 _startPosition{};
    bool _showPageSelection = false;
    std::int32_t _previousPageSelectionIndex = -1;
    std::vector<engine::Image*> _pageSelectionImages;
};

}  // namespace crossbar
