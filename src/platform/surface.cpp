#include "platform/surface.h"

void Surface::Reset(int w, int h, QRgb background)
{
    std::lock_guard lock(m_mutex);
    m_image = QImage(w > 0 ? w : 0, h > 0 ? h : 0, QImage::Format_RGB32);
    m_image.fill(background);
    m_bits = m_image.isNull() ? nullptr : reinterpret_cast<std::uint32_t*>(m_image.bits());
    MarkDirty();
}
