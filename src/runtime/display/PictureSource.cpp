/*
 * Ties views to picture sources: a view enters itself in its source's list, leaves it on a change
 * of source or on destruction, and has the shown size worked out anew each time.
 */
#include "runtime/display/PictureSource.h"

#include "runtime/base/Number.h"

#include <algorithm>

namespace runtime {

void PictureSource::announcePicture()
{
    // The callbacks are copied first, since one of them may change the list of views.
    std::vector<Callback<>> viewers;
    for (const auto* view : _views)
        viewers.push_back(view->_onPicture);
    for (const auto& viewer : viewers)
        viewer();
}

void PictureSource::reviewShownSize()
{
    PixelSize largest;
    for (const auto* view : _views) {
        // Each side is taken by itself: views of 100 by 50 and 60 by 80 give 100 by 80.
        largest.width = std::max(largest.width, toInt32(view->area().width));
        largest.height = std::max(largest.height, toInt32(view->area().height));
    }
    if (std::exchange(_shownSize, largest) != largest)
        onShownSizeChanged();
}

PictureView::~PictureView()
{
    setSource(nullptr, {});
}

void PictureView::setSource(std::shared_ptr<PictureSource> source, Callback<> onPicture)
{
    _onPicture = std::move(onPicture);
    if (source == _source)
        return;
    // Holds the old source until its list is settled, as this view may have been its last owner.
    if (const auto previous = std::exchange(_source, source)) {
        std::erase(previous->_views, this);
        previous->reviewShownSize();
    }
    if (source) {
        source->_views.push_back(this);
        source->reviewShownSize();
    }
}

void PictureView::setArea(const Rectangle& box)
{
    const Rectangle area = box.empty() ? Rectangle() : box.rounded();
    _area = area.empty() ? Rectangle() : area;
    if (_source)
        _source->reviewShownSize();
}

Picture PictureView::picture() const
{
    return _source ? _source->picture() : Picture();
}

} // namespace runtime
