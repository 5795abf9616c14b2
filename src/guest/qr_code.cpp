/*
 * Encodes the text with libqrencode and paints each dark module as a square of black pixels on a
 * white image.
 */
#include "guest/qr_code.h"

#include <qrencode.h>

#include <memory>

QImage qrCodeImage(const QString& text, int moduleSize) {
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code) return {};
    constexpr int kQuietZone = 4;
    // The quiet zone lies on both sides: 21 modules at 8 pixels give (21 + 8) * 8 = 232.
    const int side = (code->width + 2 * kQuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module's byte says dark; libqrencode uses the others for
            // its own marks.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                uchar* row = image.scanLine((y + kQuietZone) * moduleSize + dy);
                std::fill_n(row + (x + kQuietZone) * moduleSize, moduleSize, uchar{0});
            }
        }
    }
    return image;
}
