#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

/// The frame that the window system draws around `window`: as it stands once the window is
/// framed; before that, the title bar and thin borders that most window systems draw.
QMargins FrameMargins(const QWidget* window);

/// `frame` moved, and shrunk where it is wider or taller, so that it lies wholly within
/// `available`; unchanged when it does already.
QRect FitWithin(const QRect& frame, const QRect& available);

/// Puts `window`, frame and all, wholly onto the screen of `owner` (within its available
/// area, clear of panels), shrinking it where the screen is smaller. With `overOwner` it is
/// first centred over `owner`, else it keeps its place as far as the screen allows.
void PlaceOnScreenOf(QWidget* window, const QWidget* owner, bool overOwner);
