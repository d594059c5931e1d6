/*
 * Maps the extension of --out to a Qt image writer format through a small table, asking at each
 * call whether this machine's Qt can write that format; the same table gives the list of writable
 * extensions used in the refusal message.
 */
#include "render/picture_format.h"

#include <QImageWriter>

#include <filesystem>

namespace {

struct PictureType {
    const char* extension;
    const char* format;  // QImageWriter's name
};

const PictureType kPictureTypes[] = {
    {"png", "png"}, {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"bmp", "bmp"}, {"ppm", "ppm"}, {"webp", "webp"},
};

bool canWrite(const char* format)
{
    return QImageWriter::supportedImageFormats().contains(QByteArray(format));
}

}  // namespace

QByteArray pictureFormatFor(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.empty())
        return {};
    // For "out.PNG" the extension is ".PNG": the dot is dropped and the letters lowered to "png",
    // so case never matters.
    extension.erase(0, 1);
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    for (const PictureType& type : kPictureTypes) {
        if (extension == type.extension)
            return canWrite(type.format) ? QByteArray(type.format) : QByteArray();
    }
    return {};
}

std::string writablePictureExtensions()
{
    std::string list;
    for (const PictureType& type : kPictureTypes) {
        // "jpeg" is left out so that the message names the jpg format once.
        if (std::string(type.extension) != "jpeg" && canWrite(type.format))
            list += std::string(list.empty() ? "" : ", ") + type.extension;
    }
    return list;
}

std::string pictureFormatProblem(const std::string& path)
{
    return "--out " + path + ": the extension names no picture format written here (" + writablePictureExtensions() +
           ")";
}
