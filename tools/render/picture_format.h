#pragma once
// The picture format zarn-render writes, named by --out's extension: png,
// jpg (or jpeg), bmp, ppm or webp, each only where Qt's image writers can
// write it on this machine (webp and jpg come from plugins that may be
// missing). Any other extension, or none, is refused rather than writing
// one format under another's name.

#include <QByteArray>

#include <string>

// The QImageWriter format for path's extension, or empty when it names none
// that can be written here.
QByteArray pictureFormatFor(const std::string& path);

// The extensions that can be written here, for messages: "png, jpg, bmp, ppm".
std::string writablePictureExtensions();

// The refusal of an --out whose extension names no format written here.
std::string pictureFormatProblem(const std::string& path);
