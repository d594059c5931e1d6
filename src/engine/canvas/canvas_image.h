#pragma once
// A new canvas: an RGB32 image, white. Large canvases are backed by memory
// the kernel may map with huge pages (huge_pages.h). A null image when there
// is no memory for it.
//
// RGB32, not ARGB: inverting the rubber band must restore every pixel
// exactly, which it does not on premultiplied or semi-transparent pixels.

#include <QImage>
#include <QSize>

QImage newCanvasImage(QSize size);

// canvas.fill(Qt::white), shared out among the cores for a large canvas:
// every run starts by whitening its canvas, 48 MB at 4000 x 3000.
void whitenCanvas(QImage& canvas);
