#pragma once

#include <QImage>
#include <QString>

/// `text` as a QR code (error correction M), black on white with the standard four-module
/// quiet zone, each module `moduleSize` pixels; a null image when the text does not fit.
QImage qrCodeImage(const QString& text, int moduleSize = 8);
