/*
 * Builds NumPy .npy files (format 1.0) in memory. npyHeader writes the magic, the version, a
 * little-endian 16-bit header length and a dict padded with blanks so the data starts on a 64-byte
 * boundary. countsNpy and binCountsNpy append their counts after it as little-endian unsigned
 * integers, one row after another.
 */
#include "render/counts_npy.h"

#include <QtEndian>

#include <cstring>
#include <new>
#include <string>

namespace {

// NumPy aligns the data to 64 bytes: the header dict is padded with blanks
// and ends in a newline.
constexpr int kDataAlignment = 64;
constexpr char kMagic[] = "\x93NUMPY";
constexpr int kPreambleBytes = 6 + 2 + 2;  // magic, version, header length

QByteArray npyHeader(const char* descr, int height, int width)
{
    std::string dict = "{'descr': '" + std::string(descr) + "', 'fortran_order': False, 'shape': (" +
                       std::to_string(height) + ", " + std::to_string(width) + "), }";
    // The preamble, the dict and the closing newline. Example: 10 + 70 + 1 = 81 bytes; 81 % 64 =
    // 17, so 47 blanks make 128. The outer % gives no blanks when the length is already a multiple
    // of 64.
    const std::size_t unpadded = kPreambleBytes + dict.size() + 1;
    dict.append((kDataAlignment - unpadded % kDataAlignment) % kDataAlignment, ' ');
    dict += '\n';

    QByteArray header(kMagic, 6);
    header += '\x01';  // version 1.0
    header += '\x00';
    const quint16 length = qToLittleEndian(static_cast<quint16>(dict.size()));
    header.append(reinterpret_cast<const char*>(&length), sizeof length);
    header.append(dict.data(), static_cast<qsizetype>(dict.size()));
    return header;
}

}  // namespace

QByteArray countsNpy(const PlotSurface& counts)
{
    // A surface without bits gives shape (0, 0): a file of the header alone, and no row is read.
    const int width = counts.bits ? counts.width : 0;
    const int height = counts.bits ? counts.height : 0;
    const QByteArray header = npyHeader("<u4", height, width);
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    QByteArray file;
    try {
        // The size can exceed memory; the empty array then tells the caller so.
        file.resize(header.size() + rowBytes * height);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::memcpy(file.data(), header.constData(), static_cast<std::size_t>(header.size()));
    char* data = file.data() + header.size();
    for (int row = 0; row < height; ++row) {
        // stride counts uint32 elements, not bytes; only the first width values of each row are
        // written.
        const std::uint32_t* source = counts.bits + row * counts.stride;
        qToLittleEndian<quint32>(source, width, data + row * rowBytes);
    }
    return file;
}

QByteArray binCountsNpy(const std::vector<std::uint64_t>& counts)
{
    const auto bins = static_cast<int>(counts.size());
    QByteArray file = npyHeader("<u8", 1, bins);
    const qsizetype headerBytes = file.size();
    file.resize(headerBytes + static_cast<qsizetype>(bins) * 8);
    qToLittleEndian<quint64>(counts.data(), bins, file.data() + headerBytes);
    return file;
}
