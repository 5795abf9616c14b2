/*
 * Cuts the four characters of ".swf" and appends ".qml": "base.SWF" gives "base.qml".
 */
#include "core/movie_document.h"

QString movieDocument(const QString& moviePath) {
    if (moviePath.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        return moviePath.left(moviePath.size() - 4) + QStringLiteral(".qml");
    return moviePath;
}
