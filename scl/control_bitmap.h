#pragma once

#include "scl/image_list.h"

namespace Poker::scl
{

// The first base of every control interface: the control's one picture list (its state
// pictures or background) and the release and rebuild of all its cell pixmaps.
class CControlBitmap
{
public:
    virtual ~CControlBitmap();
    // Every cell, rows outer and columns inner.
    virtual void unloadImages();
    virtual void reloadImages();

    // The state pictures follow the control's size (see CImageList::fitToSize).
    void fitImagesToSize(const CPosition& position) { m_images.fitToSize(position); }

    CImageList& images() { return m_images; }
    const CImageList& images() const { return m_images; }

private:
    CImageList m_images;
};

}  // namespace Poker::scl
