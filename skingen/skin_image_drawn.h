#pragma once

#include <QImage>
#include <QString>

#include <vector>

#include "skingen/skin_image_manifest.h"

namespace Poker::skingen
{

// The drawn kinds of the manifest (panels, button strips, chips, felt, card sheets, card backs):
// pictures with shapes and glyphs rather than flat bands. Every edge is drawn from fixed 4 x 4
// subsamples and glyphs from the font file's outlines without hinting, so the same line gives the
// same bytes whatever fonts the host has. Used by skin_image_manifest.cpp only.
bool isDrawnKind(ImageKind kind);
QImage renderDrawn(const ImageSpec& spec);
std::vector<SamplePoint> drawnSamplePoints(const ImageSpec& spec);

// Every character a card sheet draws: the ranks, the four suits and the joker's star.
QString cardSheetGlyphs();

}  // namespace Poker::skingen
